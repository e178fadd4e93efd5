// Every message key the code raises has an English text in messages/en-US.
//
// Keys are found by reading the source tree: a string literal shaped like a key (a capital letter,
// then letters and digits with at least one lower-case letter) counts when, within its statement, it
// follows "throw", a call of something named ...Exception(, ...Error( or ...Result( (but not a Log
// call), a call of a ...Throw...( helper or PostWarning(, or when it opens a row of a key table
// ({"Key", DiagState...}). Literals that name a function of the tree are operation names passed as
// parameters, not keys. The component is the one the statement names (ODBC_, DSI_ or
// SUPPORT_COMPONENT_ID, or DSI for a DSIException), else the layer's own. Each key is then looked up through
// the real message source, so a key without text, or with text in the wrong component's package, fails here.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIMessageSource.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TemporaryRegistry.h"
#include "Support/orvex_wstring.h"
#include "tests/SourceTree.h"

namespace Orvex::DSI {
namespace {

namespace fs = std::filesystem;
using Orvex::Testing::SourceRoot;
using Support::orvex_wstring;

struct Literal {
    size_t position;  // of the opening quote in the blanked code
    std::string text;
};

// The code with comments removed and every string literal's contents blanked, and the literals.
struct Lexed {
    std::string code;
    std::vector<Literal> literals;
};

Lexed Lex(const std::string& source) {
    Lexed out;
    out.code.reserve(source.size());
    for (size_t i = 0; i < source.size();) {
        const char c = source[i];
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i < source.size() && source[i] != '\n') {
                ++i;
            }
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            const size_t end = source.find("*/", i + 2);
            i = end == std::string::npos ? source.size() : end + 2;
        } else if (c == '\'') {
            // A character literal; its contents never matter here.
            out.code += ' ';
            for (++i; i < source.size() && source[i] != '\''; ++i) {
                if (source[i] == '\\') {
                    ++i;
                }
            }
            ++i;
        } else if (c == '"') {
            Literal literal{out.code.size(), std::string()};
            out.code += '"';
            for (++i; i < source.size() && source[i] != '"' && source[i] != '\n'; ++i) {
                if (source[i] == '\\' && i + 1 < source.size()) {
                    literal.text += source[i];
                    ++i;
                }
                literal.text += source[i];
                out.code += ' ';
            }
            out.code += '"';
            ++i;
            out.literals.push_back(literal);
        } else {
            out.code += c;
            ++i;
        }
    }
    return out;
}

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsKeyShaped(const std::string& text) {
    if (text.size() < 3 || text[0] < 'A' || text[0] > 'Z') {
        return false;
    }
    bool lower = false;
    for (char c : text) {
        if (!IsIdentifierChar(c)) {
            return false;
        }
        lower = lower || (c >= 'a' && c <= 'z');
    }
    return lower;
}

// Names followed by "(": the functions the tree declares or calls.
void CollectCalls(const std::string& code, std::set<std::string>& calls,
                  std::vector<std::pair<size_t, std::string>>* found) {
    for (size_t i = 0; i < code.size(); ++i) {
        if (!IsIdentifierChar(code[i]) || (i > 0 && IsIdentifierChar(code[i - 1]))) {
            continue;
        }
        size_t end = i;
        while (end < code.size() && IsIdentifierChar(code[end])) {
            ++end;
        }
        size_t next = end;
        while (next < code.size() && (code[next] == ' ' || code[next] == '\n')) {
            ++next;
        }
        const std::string name = code.substr(i, end - i);
        if (next < code.size() && code[next] == '(') {
            calls.insert(name);
            if (found != nullptr) {
                found->emplace_back(i, name);
            }
        } else if (found != nullptr && name == "throw") {
            found->emplace_back(i, name);
        }
        i = end - 1;
    }
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A Support exception raised outside Support keeps Support's messages; only ErrorException takes the
// component it is raised for.
bool RaisesSupportException(const std::string& statement) {
    const std::string prefix = "Support::";
    for (size_t at = statement.find(prefix); at != std::string::npos; at = statement.find(prefix, at + 1)) {
        const size_t nameStart = at + prefix.size();
        const size_t open = statement.find('(', nameStart);
        if (open == std::string::npos) {
            break;
        }
        const std::string name = statement.substr(nameStart, open - nameStart);
        const std::string suffix = "Exception";
        if (name != "ErrorException" && name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            name.find_first_of(" \n:") == std::string::npos) {
            return true;
        }
    }
    return false;
}

bool IsKeyContext(const std::string& word) {
    if (word == "throw" || word == "PostWarning" || word.find("Throw") != std::string::npos) {
        return true;
    }
    if (word.compare(0, 3, "Log") == 0) {
        return false;
    }
    return EndsWith(word, "Exception") || EndsWith(word, "Error") || EndsWith(word, "Result");
}

struct SourceFile {
    std::string layer;
    int32_t defaultComponent;
    Lexed lexed;
};

std::map<std::pair<int32_t, std::string>, std::string> FindMessageKeys(const std::string& root) {
    const std::pair<const char*, int32_t> layers[] = {
        {"Platform", 3},
        {"Support", 3},
        {"DSI", 2},
        {"SQLEngine", 4},
        {"ODBC", 1},
        {"Driver/Core", 100},
        {"Driver/ThriftExtension", 200},
    };
    std::vector<SourceFile> files;
    std::set<std::string> functions;
    for (const auto& [layer, component] : layers) {
        const fs::path directory = fs::path(root) / layer;
        if (!fs::exists(directory)) {
            continue;
        }
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
                continue;
            }
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            files.push_back({entry.path().string(), component, Lex(text)});
            CollectCalls(files.back().lexed.code, functions, nullptr);
        }
    }

    std::map<std::pair<int32_t, std::string>, std::string> keys;
    for (const SourceFile& file : files) {
        const std::string& code = file.lexed.code;
        for (const Literal& literal : file.lexed.literals) {
            if (!IsKeyShaped(literal.text) || functions.count(literal.text) != 0) {
                continue;
            }
            const size_t boundary = code.find_last_of(";{}", literal.position);
            const size_t start = boundary == std::string::npos ? 0 : boundary + 1;
            size_t end = code.find_first_of(";}", literal.position);
            end = end == std::string::npos ? code.size() : end;
            const std::string statement = code.substr(start, end - start);
            const std::string before = code.substr(start, literal.position - start);

            std::set<std::string> ignored;
            std::vector<std::pair<size_t, std::string>> words;
            CollectCalls(before, ignored, &words);
            bool context = false;
            for (const auto& word : words) {
                context = context || IsKeyContext(word.second);
            }
            // A key table row: {"Key", DiagState(...)}.
            const bool tableRow = boundary != std::string::npos && code[boundary] == '{' &&
                                  before.find_first_not_of(" \n") == std::string::npos &&
                                  statement.find("DiagState") != std::string::npos;
            if (!context && !tableRow) {
                continue;
            }
            int32_t component = file.defaultComponent;
            if (statement.find("ODBC_COMPONENT_ID") != std::string::npos) {
                component = 1;
            } else if (statement.find("DSI_COMPONENT_ID") != std::string::npos ||
                       statement.find("DSIException(") != std::string::npos) {
                component = 2;
            } else if (statement.find("SUPPORT_COMPONENT_ID") != std::string::npos ||
                       RaisesSupportException(statement)) {
                component = 3;
            }
            keys.emplace(std::make_pair(component, literal.text), file.layer);
        }
    }
    return keys;
}

class MessageFiles : public testing::Test {
protected:
    void SetUp() override {
        Support::OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
        Support::OrvexSettingReader::SetSetting("ERRORMESSAGESPATH", SourceRoot().string() + "/messages");
    }
    void TearDown() override { Support::OrvexSettingReader::Destroy(); }

    Support::TemporaryRegistry m_registry;
};

TEST_F(MessageFiles, EveryKeyTheCodeRaisesHasText) {
    const auto keys = FindMessageKeys(SourceRoot());
    // The scan itself must keep working: these are raised today in three ways (a throw, a key table
    // and a throwing helper).
    EXPECT_EQ(keys.count({2, "DSIHexToBinaryConversionOddLengthError"}), 1u);
    EXPECT_EQ(keys.count({3, "NumericValOutOfRange"}), 1u);
    EXPECT_EQ(keys.count({3, "StrToNumConvFailed"}), 1u);
    EXPECT_EQ(keys.count({3, "GetInt32Value"}), 0u);

    DSIMessageSource source(false);
    // The driver core registers its own files at start-up.
    source.RegisterMessageFile("OrvexSparkODBCMessages", 100);
    source.RegisterMessageFile("ThriftExtensionMessages", 200);
    for (const auto& [key, file] : keys) {
        orvex_wstring text;
        int32_t code = 0;
        source.LoadMessage("en-US", orvex_wstring(key.second), key.first, text, code);
        EXPECT_NE(code, -1) << "component " << key.first << " key " << key.second << " (" << file
                            << "): " << text.GetAsEncodedString(Support::ENC_UTF8);
    }
}

// A native error code tells an application which message it got: one code, one key. The same key may
// stand in several packages, with its one code.
TEST_F(MessageFiles, EachNativeCodeNamesOneKey) {
    std::map<std::string, std::string> keyOfCode;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(SourceRoot()) / "messages/en-US")) {
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string keyMark = "<Error Key=\"";
        const std::string codeMark = "\" NativeErrorCode=\"";
        for (size_t at = text.find(keyMark); at != std::string::npos; at = text.find(keyMark, at + 1)) {
            const size_t keyStart = at + keyMark.size();
            const size_t keyEnd = text.find(codeMark, keyStart);
            ASSERT_NE(keyEnd, std::string::npos) << entry.path().filename() << " at " << at;
            const size_t codeStart = keyEnd + codeMark.size();
            const std::string key = text.substr(keyStart, keyEnd - keyStart);
            const std::string code = text.substr(codeStart, text.find('"', codeStart) - codeStart);
            const auto [known, added] = keyOfCode.emplace(code, key);
            EXPECT_TRUE(added || known->second == key) << entry.path().filename() << ": code " << code
                                                       << " names " << known->second << " and " << key;
        }
    }
    EXPECT_GT(keyOfCode.size(), 100u);
}

}  // namespace
}  // namespace Orvex::DSI
