// What the tests of the credential classes share: a log that keeps its lines, a realm with its own
// KDC, and helpers to run an exchange and to check the exceptions of this layer.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Kerberos/TestKdc.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Security/CredentialFactoryProvider.h"
#include "Support/Security/ICredentialFactory.h"
#include "Support/Security/ICredentials.h"
#include "Support/Security/ISecurityContext.h"
#include "tests/Support/TypedDataWrapper/ErrorExpectations.h"

namespace Orvex::Support::SecurityTest {

using Orvex::Test::TestKdc;

const orvex_wstring kServiceTarget(u"orvex/service.orvex.test@ORVEX.TEST");

struct LogLine {
    std::string level;
    std::string className;
    std::string function;
    std::string text;

    bool operator==(const LogLine& other) const {
        return level == other.level && className == other.className && function == other.function &&
               text == other.text;
    }
};

inline std::ostream& operator<<(std::ostream& out, const LogLine& line) {
    return out << line.level << " " << line.className << "::" << line.function << " \"" << line.text << "\"";
}

// Keeps every line at trace level; lines outside the Support namespace fail the test.
class RecordingLogger : public ILogger {
public:
    LogLevel GetLogLevel() const override { return LOG_TRACE; }

    void LogFunctionEntrance(const char* nameSpace, const char* className,
                             const char* functionName) override {
        Add("TRACE", nameSpace, className, functionName, "+++++ enter +++++");
    }

    void LogError(const char* nameSpace, const char* className, const char* functionName, const char* format,
                  ...) override __attribute__((format(printf, 5, 6))) {
        va_list arguments;
        va_start(arguments, format);
        Add("ERROR", nameSpace, className, functionName, Format(format, arguments));
        va_end(arguments);
    }

    void LogInfo(const char* nameSpace, const char* className, const char* functionName, const char* format,
                 ...) override __attribute__((format(printf, 5, 6))) {
        va_list arguments;
        va_start(arguments, format);
        Add("INFO", nameSpace, className, functionName, Format(format, arguments));
        va_end(arguments);
    }

    void LogDebug(const char* nameSpace, const char* className, const char* functionName, const char* format,
                  ...) override __attribute__((format(printf, 5, 6))) {
        va_list arguments;
        va_start(arguments, format);
        Add("DEBUG", nameSpace, className, functionName, Format(format, arguments));
        va_end(arguments);
    }

    // The Support code logs through the calls above only; the rest record what they are given.
    std::string GetLocale() const override { return "en-US"; }
    void LogErrorException(const char* nameSpace, const char* className, const char* functionName,
                           const ErrorException& exception) override {
        Add("ERROR", nameSpace, className, functionName,
            exception.GetMessageKeyOrText().GetAsEncodedString(ENC_UTF8));
    }
    void LogFatal(const char* nameSpace, const char* className, const char* functionName, const char* format,
                  ...) override __attribute__((format(printf, 5, 6))) {
        va_list arguments;
        va_start(arguments, format);
        Add("FATAL", nameSpace, className, functionName, Format(format, arguments));
        va_end(arguments);
    }
    void LogTrace(const char* nameSpace, const char* className, const char* functionName, const char* format,
                  ...) override __attribute__((format(printf, 5, 6))) {
        va_list arguments;
        va_start(arguments, format);
        Add("TRACE", nameSpace, className, functionName, Format(format, arguments));
        va_end(arguments);
    }
    void LogWarning(const char* nameSpace, const char* className, const char* functionName,
                    const char* format, ...) override __attribute__((format(printf, 5, 6))) {
        va_list arguments;
        va_start(arguments, format);
        Add("WARN", nameSpace, className, functionName, Format(format, arguments));
        va_end(arguments);
    }
    void SetLocale(const std::string&) override {}
    void SetLogLevel(LogLevel) override {}

    // Everything but the entry traces.
    std::vector<LogLine> Messages() const {
        std::vector<LogLine> messages;
        for (const LogLine& line : m_lines) {
            if (line.level != "TRACE") {
                messages.push_back(line);
            }
        }
        return messages;
    }

    bool Traced(const std::string& className, const std::string& function) const {
        for (const LogLine& line : m_lines) {
            if (line.level == "TRACE" && line.className == className && line.function == function) {
                return true;
            }
        }
        return false;
    }

    void Clear() { m_lines.clear(); }

private:
    static std::string Format(const char* format, va_list arguments) {
        va_list copy;
        va_copy(copy, arguments);
        int length = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
        return text;
    }

    void Add(const char* level, const char* nameSpace, const char* className, const char* function,
             std::string text) {
        EXPECT_STREQ(nameSpace, "Orvex::Support");
        m_lines.push_back({level, className, function, std::move(text)});
    }

    std::vector<LogLine> m_lines;
};

// Checks key, component, state and, when given, the one parameter's beginning.
inline void ExpectSupportError(const ErrorException& error, const char* key,
                               const std::string& parameterStart = "") {
    EXPECT_EQ(Narrow(error.GetMessageKeyOrText()), key);
    EXPECT_EQ(error.GetSourceComponentId(), SUPPORT_COMPONENT_ID);
    EXPECT_EQ(error.GetDiagState(), DIAG_GENERAL_ERROR);
    if (!parameterStart.empty()) {
        ASSERT_EQ(error.GetMessageParams().size(), 1u);
        EXPECT_EQ(Narrow(error.GetMessageParams()[0]).rfind(parameterStart, 0), 0u)
            << Narrow(error.GetMessageParams()[0]);
    }
}

class KerberosTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            m_kdc = std::make_unique<TestKdc>();
        } catch (const std::exception& error) {
            FAIL() << "The test KDC could not be started: " << error.what();
        }
    }

    // Runs the exchange between a client context and a service's factory to its end and returns the
    // client's credentials as the service sees them.
    AutoPtr<ICredentials> Exchange(ISecurityContext& client, ICredentialFactory& service) {
        AutoArrayPtr<uint8_t> toService = client.GetToken();
        for (int round = 0; round < 4 && !toService.IsNull(); ++round) {
            AutoArrayPtr<uint8_t> toClient;
            AutoPtr<ICredentials> authenticated =
                service.GetAuthenticatedCredentials(std::move(toService), toClient);
            toService = toClient.IsNull() ? AutoArrayPtr<uint8_t>() : client.UpdateToken(std::move(toClient));
            if (authenticated != nullptr) {
                EXPECT_TRUE(toService.IsNull()) << "the client still had something to say";
                return authenticated;
            }
        }
        ADD_FAILURE() << "the exchange did not finish";
        return nullptr;
    }

    std::unique_ptr<TestKdc> m_kdc;
    RecordingLogger m_log;
    CredentialFactoryProvider m_provider;
};

}  // namespace Orvex::Support::SecurityTest
