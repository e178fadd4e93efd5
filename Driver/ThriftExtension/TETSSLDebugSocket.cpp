#include "Driver/ThriftExtension/TETSSLDebugSocket.h"

#include "Support/ILogger.h"

namespace Orvex::ThriftExtension {

namespace {

constexpr const char* kTETSSLDebugSocketNamespace = "Orvex::ThriftExtension";
constexpr const char* kTETSSLDebugSocketClass = "TETSSLDebugSocket";

bool LogsAt(Support::ILogger* logger, Support::LogLevel level) {
    return logger->GetLogLevel() >= level;
}

}  // namespace

TETSSLDebugSocket::TETSSLDebugSocket(std::shared_ptr<TETSSLContext> context, const std::string& host,
                                     int port, const TESettings* settings, Support::ILogger* logger)
    : TETSSLSocket(std::move(context), host, port, settings, logger) {
    Enter("TETSSLDebugSocket");
}

TETSSLDebugSocket::~TETSSLDebugSocket() {
    Enter("~TETSSLDebugSocket");
}

void TETSSLDebugSocket::Enter(const char* functionName) const {
    if (LogsAt(GetLogger(), Support::LOG_TRACE)) {
        GetLogger()->LogFunctionEntrance(kTETSSLDebugSocketNamespace, kTETSSLDebugSocketClass, functionName);
    }
}

bool TETSSLDebugSocket::isOpen() const {
    Enter("isOpen");
    const bool open = TETSSLSocket::isOpen();
    if (LogsAt(GetLogger(), Support::LOG_DEBUG)) {
        GetLogger()->LogDebug(kTETSSLDebugSocketNamespace, kTETSSLDebugSocketClass, "isOpen",
                              "TETSSLSocket::isOpen() returns %s", open ? "true" : "false");
    }
    return open;
}

bool TETSSLDebugSocket::peek() {
    Enter("peek");
    const bool more = TETSSLSocket::peek();
    if (LogsAt(GetLogger(), Support::LOG_DEBUG)) {
        GetLogger()->LogDebug(kTETSSLDebugSocketNamespace, kTETSSLDebugSocketClass, "peek",
                              "TETSSLSocket::peek() returns %s", more ? "true" : "false");
    }
    return more;
}

void TETSSLDebugSocket::open() {
    Enter("open");
    TETSSLSocket::open();
}

void TETSSLDebugSocket::close() {
    Enter("close");
    TETSSLSocket::close();
}

uint32_t TETSSLDebugSocket::read(uint8_t* buffer, uint32_t length) {
    Enter("read");
    const uint32_t count = TETSSLSocket::read(buffer, length);
    if (LogsAt(GetLogger(), Support::LOG_DEBUG)) {
        GetLogger()->LogDebug(kTETSSLDebugSocketNamespace, kTETSSLDebugSocketClass, "read",
                              "Read %u bytes of data.", count);
    }
    return count;
}

void TETSSLDebugSocket::write(const uint8_t* buffer, uint32_t length) {
    Enter("write");
    TETSSLSocket::write(buffer, length);
    if (LogsAt(GetLogger(), Support::LOG_DEBUG)) {
        GetLogger()->LogDebug(kTETSSLDebugSocketNamespace, kTETSSLDebugSocketClass, "write",
                              "Written %u bytes of data.", length);
    }
}

void TETSSLDebugSocket::flush() {
    Enter("flush");
    TETSSLSocket::flush();
}

}  // namespace Orvex::ThriftExtension
