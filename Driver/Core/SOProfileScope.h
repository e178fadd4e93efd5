// SOProfileScope: the profile lines around one remote call of a thread-safe server client; the leave
// line is written even when the call throws.
#pragma once

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

class SOProfileScope {
public:
    // The texts are literals that outlive the scope.
    SOProfileScope(Support::ILogger& log, const char* className, const char* functionName);
    ~SOProfileScope();

    SOProfileScope(const SOProfileScope&) = delete;
    SOProfileScope& operator=(const SOProfileScope&) = delete;

private:
    Support::ILogger& m_log;
    const char* m_className;
    const char* m_functionName;
};

}  // namespace Orvex::SparkODBC
