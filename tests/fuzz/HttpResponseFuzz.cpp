// The HTTP client's response reader on arbitrary peer bytes: status lines, headers, plain and chunked
// bodies. It returns body bytes or throws a transport or authentication error, and keeps no more than
// its line and chunk limits allow, whatever lengths the peer announces.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <thrift/transport/TBufferTransports.h>

#include "Driver/ThriftExtension/TESettings.h"
#include "Driver/ThriftExtension/TETHttpClient.h"
#include "Support/ErrorException.h"

using namespace Orvex::ThriftExtension;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    TESettings settings;
    settings.m_httpPath = "/cliservice";
    // Room beyond the input for what the client writes: an empty memory buffer has no storage at all.
    auto peer =
        std::make_shared<apache::thrift::transport::TMemoryBuffer>(static_cast<uint32_t>(size) + 4096);
    peer->write(data, static_cast<uint32_t>(size));
    TETHttpClient client(peer, "fuzz.test", "10001", &settings, nullptr, nullptr);
    try {
        for (int request = 0; request < 3; ++request) {
            client.flush();
            uint8_t buffer[700];
            for (int i = 0; i < 1000 && client.read(buffer, sizeof buffer) > 0; ++i) {
            }
            client.readEnd();
        }
    } catch (const apache::thrift::transport::TTransportException&) {
    } catch (const Orvex::Support::ErrorException&) {
    }
    return 0;
}
