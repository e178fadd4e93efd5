#include "TestServer/StatementLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Orvex::TestServer {

namespace {

// The log's descriptor, opened on first use; -1 when there is no log.
int StatementLogFile() {
    static const int file = [] {
        const char* path = std::getenv("ORVEX_TEST_SERVER_STATEMENT_LOG");
        if (path == nullptr || path[0] == '\0') {
            return -1;
        }
        const int opened = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (opened < 0) {
            std::fprintf(stderr, "orvex-test-server: cannot open the statement log %s\n", path);
        }
        return opened;
    }();
    return file;
}

}  // namespace

std::string StatementLog::JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void StatementLog::Record(const std::string& text) {
    const int file = StatementLogFile();
    if (file < 0) {
        return;
    }
    const std::string line = "{\"text\": " + JsonString(text) + "}\n";
    // The file lock keeps other processes' lines apart; the threads of this one share the lock's open
    // file and need the mutex.
    static std::mutex threads;
    std::lock_guard<std::mutex> lock(threads);
    flock(file, LOCK_EX);
    for (size_t written = 0; written < line.size();) {
        const ssize_t n = write(file, line.data() + written, line.size() - written);
        if (n <= 0) {
            break;
        }
        written += static_cast<size_t>(n);
    }
    flock(file, LOCK_UN);
}

}  // namespace Orvex::TestServer
