#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Driver/Core/QuarnUtils.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {
namespace {

constexpr int32_t BINARY = TRANSPORT_BINARY;
constexpr int32_t SASL = TRANSPORT_SASL;
constexpr int32_t HTTP = TRANSPORT_HTTP;

TEST(QuarnUtils, NormalizeAuthSettingsFollowsTheMechanismTable) {
    const struct {
        int32_t mechanism;
        int32_t transport;
        bool tls;
        int32_t mechanismAfter;
        int32_t transportAfter;
        bool tlsAfter;
    } cases[] = {
        {0, SASL, true, 0, BINARY, true},   {0, HTTP, false, 0, HTTP, false},
        {1, BINARY, true, 1, SASL, true},   {1, HTTP, false, 1, HTTP, false},
        {2, HTTP, true, 2, SASL, false},    {3, BINARY, false, 3, BINARY, false},
        {3, HTTP, true, 3, HTTP, true},     {4, HTTP, false, 3, SASL, true},
        {5, SASL, true, 5, HTTP, false},    {6, BINARY, false, 6, HTTP, true},
        {7, SASL, true, 3, HTTP, false},    {8, BINARY, false, 3, HTTP, true},
        {9, BINARY, true, 1, HTTP, false},  {10, SASL, false, 1, HTTP, true},
        {11, SASL, false, 11, SASL, false}, {-1, BINARY, true, -1, BINARY, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mechanism " << c.mechanism << ", transport " << c.transport);
        auto mechanism = static_cast<SOAuthMech>(c.mechanism);
        auto transport = static_cast<SOThriftTransport>(c.transport);
        bool tls = c.tls;
        QuarnUtils::NormalizeAuthSettings(mechanism, transport, tls);
        EXPECT_EQ(c.mechanismAfter, mechanism);
        EXPECT_EQ(c.transportAfter, transport);
        EXPECT_EQ(c.tlsAfter, tls);
    }
}

TEST(QuarnUtils, AllowedTransportsPerMechanism) {
    const char* const allowed[] = {"101", "011", "010", "111", "010", "001",
                                   "001", "001", "001", "001", "001", "000"};
    for (int32_t mechanism = 0; mechanism <= 11; ++mechanism) {
        for (int32_t transport = BINARY; transport <= HTTP; ++transport) {
            EXPECT_EQ(allowed[mechanism][transport] == '1',
                      QuarnUtils::IsTransportAllowedForAuthMech(static_cast<SOAuthMech>(mechanism),
                                                                static_cast<SOThriftTransport>(transport)))
                << mechanism << "/" << transport;
        }
        EXPECT_FALSE(QuarnUtils::IsTransportAllowedForAuthMech(static_cast<SOAuthMech>(mechanism),
                                                               static_cast<SOThriftTransport>(3)));
    }
}

TEST(QuarnUtils, TextHelpers) {
    std::string hex = "kept";
    QuarnUtils::BinaryToHex("", hex);
    EXPECT_EQ("kept", hex);
    QuarnUtils::BinaryToHex(std::string("\x0A\xFF\x00", 3), hex);
    EXPECT_EQ("0aff00", hex);

    const struct {
        const char* name;
        const char* quoted;
    } names[] = {{"db", "`db`"}, {"my-db", "`my-db`"}, {"a`b", "`a``b`"}, {"``", "``````"}, {"", "``"}};
    for (const auto& c : names) {
        std::string name = c.name;
        QuarnUtils::BacktickQuote(name);
        EXPECT_EQ(c.quoted, name);
    }

    const struct {
        const char* path;
        const char* part;
        const char* joined;
    } paths[] = {{"a", "b", "a/b"},  {"a/", "/b", "a//b"}, {"", "b", "/b"},
                 {"a/", "b", "a/b"}, {"a", "/b", "a/b"},   {"a", "", "a/"}};
    for (const auto& c : paths) {
        std::string path = c.path;
        QuarnUtils::AppendWithSeparator(path, c.part, '/');
        EXPECT_EQ(c.joined, path) << c.path << " + " << c.part;
    }

    EXPECT_TRUE(QuarnUtils::IsEqualBuffer("abc", 3, "abc", 3));
    EXPECT_FALSE(QuarnUtils::IsEqualBuffer("abc", 3, "abd", 3));
    EXPECT_FALSE(QuarnUtils::IsEqualBuffer("abc", 3, "abc", 2));
    EXPECT_FALSE(QuarnUtils::IsEqualBuffer("", 0, "", 0));
    EXPECT_FALSE(QuarnUtils::IsEqualBuffer(nullptr, 3, "abc", 3));

    const struct {
        const char* text;
        bool hs2;
    } serverTypes[] = {{"2", true},   {"3", true},   {"1", false},     {"03", true},
                       {" 3", false}, {"3x", false}, {"65539", false}, {"", false}};
    for (const auto& c : serverTypes) {
        EXPECT_EQ(c.hs2, QuarnUtils::IsHS2ServerTypeText(c.text)) << '"' << c.text << '"';
    }
    EXPECT_TRUE(QuarnUtils::IsHS2ServerType(2));
    EXPECT_TRUE(QuarnUtils::IsHS2ServerType(3));
    EXPECT_FALSE(QuarnUtils::IsHS2ServerType(1));
}

TEST(QuarnUtils, NextTokenWalksDelimitedText) {
    const std::string text = "a,,bc";
    const char* cursor = text.data();
    const char* last = text.data() + text.size() - 1;
    std::vector<std::string> tokens;
    const char* start = nullptr;
    size_t length = 0;
    while (cursor <= last) {
        QuarnUtils::NextToken(cursor, last, start, length, ',');
        tokens.emplace_back(start, length);
    }
    EXPECT_EQ((std::vector<std::string>{"a", "", "bc"}), tokens);
    EXPECT_EQ(last + 1, cursor);

    length = 42;
    EXPECT_EQ(0u, QuarnUtils::NextToken(cursor, last, start, length, ','));
    EXPECT_EQ(42u, length);
}

// Keeps each line with its level; a message passed as a format rather than as data fails.
class LineLogger : public Support::ILogger {
public:
    struct Line {
        int level;
        std::string text;
    };

    std::string GetLocale() const override { return "en-US"; }
    Support::LogLevel GetLogLevel() const override { return Support::LOG_TRACE; }
    void SetLocale(const std::string&) override {}
    void SetLogLevel(Support::LogLevel) override {}
    void LogFunctionEntrance(const char*, const char*, const char*) override {}
    void LogErrorException(const char*, const char*, const char*, const Support::ErrorException&) override {}
#define ORVEX_KEEP_LINE(method, level)                                                     \
    void method(const char*, const char*, const char*, const char* format, ...) override { \
        va_list args;                                                                      \
        va_start(args, format);                                                            \
        EXPECT_STREQ("%s", format);                                                        \
        lines.push_back({level, va_arg(args, const char*)});                               \
        va_end(args);                                                                      \
    }
    ORVEX_KEEP_LINE(LogFatal, Support::LOG_FATAL)
    ORVEX_KEEP_LINE(LogError, Support::LOG_ERROR)
    ORVEX_KEEP_LINE(LogWarning, Support::LOG_WARNING)
    ORVEX_KEEP_LINE(LogInfo, Support::LOG_INFO)
    ORVEX_KEEP_LINE(LogDebug, Support::LOG_DEBUG)
    ORVEX_KEEP_LINE(LogTrace, Support::LOG_TRACE)
#undef ORVEX_KEEP_LINE

    std::vector<Line> lines;
};

TEST(QuarnUtils, LogAtLevelPassesTheMessageAsData) {
    LineLogger log;
    for (int level = 0; level <= 7; ++level) {
        QuarnUtils::LogAtLevel(log, "ns", "Class", "Fn", "100%s done", level);
    }
    ASSERT_EQ(6u, log.lines.size());
    for (int level = 1; level <= 6; ++level) {
        EXPECT_EQ(level, log.lines[level - 1].level);
        EXPECT_EQ("100%s done", log.lines[level - 1].text);
    }
}

// Names of 76 characters in all leave 300 characters per piece.
const std::string NS(30, 'n');
const std::string CLASS(30, 'c');
const std::string FUNCTION(16, 'f');

std::vector<std::string> LongTextLines(const std::string& text, char split, bool keepSplit,
                                       const std::string& function = FUNCTION) {
    LineLogger log;
    QuarnUtils::LogLongText(log, NS.c_str(), CLASS.c_str(), function.c_str(), text, Support::LOG_INFO, split,
                            keepSplit);
    std::vector<std::string> lines;
    for (const auto& line : log.lines) {
        EXPECT_EQ(Support::LOG_INFO, line.level);
        lines.push_back(line.text);
    }
    return lines;
}

TEST(QuarnUtils, LogLongTextCutsIntoNumberedPieces) {
    const std::string text(1000, 'x');
    const std::vector<std::string> lines = LongTextLines(text, ' ', false);
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("001/004\t" + std::string(300, 'x'), lines[0]);
    EXPECT_EQ("003/004\t" + std::string(300, 'x'), lines[2]);
    EXPECT_EQ("004/004\t" + std::string(100, 'x'), lines[3]);

    EXPECT_TRUE(LongTextLines("", ' ', false).empty());
    EXPECT_EQ(std::vector<std::string>{"001/001\tshort"}, LongTextLines("short", ' ', false));
    // No room left for pieces: the whole text on one line.
    EXPECT_EQ(std::vector<std::string>{"001/001\t" + text},
              LongTextLines(text, ' ', false, std::string(400, 'f')));
}

TEST(QuarnUtils, LogLongTextCutsAtTheSplitCharacter) {
    const std::string text = std::string(250, 'a') + "<" + std::string(100, 'b') + "<" + std::string(10, 'c');
    EXPECT_EQ((std::vector<std::string>{"001/002\t" + std::string(250, 'a'),
                                        "002/002\t" + std::string(100, 'b') + "<" + std::string(10, 'c')}),
              LongTextLines(text, '<', false));
    EXPECT_EQ((std::vector<std::string>{"001/002\t" + std::string(250, 'a'),
                                        "002/002\t<" + std::string(100, 'b') + "<" + std::string(10, 'c')}),
              LongTextLines(text, '<', true));
}

TEST(QuarnUtils, LogLongTextNumbersStopAt999) {
    const std::vector<std::string> lines = LongTextLines(std::string(300 * 1001, 'x'), ' ', false);
    ASSERT_EQ(1001u, lines.size());
    EXPECT_EQ("998/999\t", lines[997].substr(0, 8));
    EXPECT_EQ("999/999\t", lines[998].substr(0, 8));
    EXPECT_EQ("999/999\t", lines[1000].substr(0, 8));
}

}  // namespace
}  // namespace Orvex::SparkODBC
