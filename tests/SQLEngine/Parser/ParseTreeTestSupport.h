// Helpers shared by the parse-tree tests: text in UTF-8 for readable comparisons, checks of the engine's
// two refusals, and a tree in the printed form of the parse-tree log.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/Parser/PSParseTreeLogVisitor.h"
#include "Support/EncodingType.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine::Testing {

inline std::string Utf8(const Support::orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

// Runs action and checks that it throws the refusal with the key; for "InvalidOperation" the first
// parameter is the operation's name.
template <class Action>
void ExpectRefusal(Action action, const char* key, const char* operation = nullptr) {
    try {
        action();
        ADD_FAILURE() << "expected " << key;
    } catch (const Support::ErrorException& e) {
        EXPECT_EQ(Utf8(e.GetMessageKeyOrText()), key);
        EXPECT_EQ(e.GetDiagState(), Support::DIAG_GENERAL_ERROR);
        EXPECT_EQ(e.GetSourceComponentId(), Support::SUPPORT_COMPONENT_ID);
        const auto& params = e.GetMessageParams();
        if (operation != nullptr) {
            ASSERT_EQ(params.size(), 3u);
            EXPECT_EQ(Utf8(params[0]), operation);
        } else {
            EXPECT_EQ(params.size(), 2u);
        }
    }
}

template <class Action>
void ExpectInvalidOperation(Action action, const char* operation) {
    ExpectRefusal(action, "InvalidOperation", operation);
}

template <class Action>
void ExpectInvalidArgument(Action action) {
    ExpectRefusal(action, "InvalidArgument");
}

// A log that keeps the debug lines it is given, each followed by a line feed, in the form the parse-tree
// log writes them.
class CollectingLogger : public Support::ILogger {
public:
    std::string GetLocale() const override { return "en-US"; }
    Support::LogLevel GetLogLevel() const override { return Support::LOG_TRACE; }
    void SetLocale(const std::string&) override {}
    void SetLogLevel(Support::LogLevel) override {}
    void LogFunctionEntrance(const char*, const char*, const char*) override {}
    void LogFatal(const char*, const char*, const char*, const char*, ...) override {}
    void LogError(const char*, const char*, const char*, const char*, ...) override {}
    void LogErrorException(const char*, const char*, const char*, const Support::ErrorException&) override {}
    void LogWarning(const char*, const char*, const char*, const char*, ...) override {}
    void LogInfo(const char*, const char*, const char*, const char*, ...) override {}
    void LogTrace(const char*, const char*, const char*, const char*, ...) override {}
    void LogDebug(const char*, const char*, const char*, const char* format, ...) override {
        va_list args;
        va_start(args, format);
        va_list copy;
        va_copy(copy, args);
        const int length = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        std::string line(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(line.data(), line.size(), format, args);
        va_end(args);
        line.back() = '\n';
        text += line;
        ++lineCount;
    }

    std::string text;
    size_t lineCount = 0;
};

// The tree as the parse-tree log writes it: one line per node, pre-order, four blanks per ancestor.
inline std::string ParseTreeText(PSParseNode* root) {
    CollectingLogger log;
    PSParseTreeLogVisitor(log).LogParseTree(root);
    return log.text;
}

}  // namespace Orvex::SQLEngine::Testing
