// The servers taken from ZooKeeper entries on arbitrary names (one per line, the first line is
// the lookup key): a name yields a valid host and port or is skipped, and nothing else happens.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Driver/Core/SOZooKeeperClient.h"
#include "Support/ErrorException.h"

using Orvex::SparkODBC::SOZooKeeperClient;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    SOZooKeeperClient::Settings settings;
    settings.uriLookupKey = lines.front();
    lines.erase(lines.begin());
    try {
        for (const SOZooKeeperClient::Instance& instance :
             SOZooKeeperClient::SelectServerInstances(lines, settings, nullptr)) {
            if (!SOZooKeeperClient::IsValidHostAndPort(instance.host + ":" + std::to_string(instance.port))) {
                __builtin_trap();
            }
        }
    } catch (const Orvex::Support::ErrorException&) {
    }
    return 0;
}
