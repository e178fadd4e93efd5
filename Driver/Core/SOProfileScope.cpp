#include "Driver/Core/SOProfileScope.h"

#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {
constexpr const char* SO_PROFILE_SCOPE_NAMESPACE = "Orvex::SparkODBC";
}  // namespace

SOProfileScope::SOProfileScope(Support::ILogger& log, const char* className, const char* functionName)
    : m_log(log), m_className(className), m_functionName(functionName) {
    m_log.LogTrace(SO_PROFILE_SCOPE_NAMESPACE, m_className, m_functionName, "+++++ profile enter +++++");
}

SOProfileScope::~SOProfileScope() {
    // Runs while a failed call unwinds: a logging failure must not end the process.
    try {
        m_log.LogTrace(SO_PROFILE_SCOPE_NAMESPACE, m_className, m_functionName, "+++++ profile leave +++++");
    } catch (...) {
    }
}

}  // namespace Orvex::SparkODBC
