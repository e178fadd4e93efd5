// Helpers for the grammar's tables: a connection whose SQL limits a test sets, and the parse of one
// statement as the one-line form of its parse-tree log, or as the error it raised.
#pragma once

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/orvex_wstring.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine::Testing {

// The connection properties the limit checker reads: every limit 0 (none) except the identifier
// length 128, no reserved words. Set changes one property by its number.
class LimitProperties {
public:
    LimitProperties() {
        for (int32_t key : {65, 67, 77, 79, 82}) {
            SetUInt32(key, 0);
        }
        for (int32_t key : {66, 68, 69, 70, 71, 72, 73, 75, 78, 81, 83, 84, 85}) {
            Set(key, 0);
        }
        Set(76, 128);
        SetKeywords(u"");
        m_values[80] = Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"N"));
    }

    void Set(int32_t key, uint16_t value) { m_values[key] = Support::AttributeData::MakeNewUInt16(value); }
    void SetUInt32(int32_t key, uint32_t value) {
        m_values[key] = Support::AttributeData::MakeNewUInt32(value);
    }
    void SetKeywords(const char16_t* list) {
        m_values[62] = Support::AttributeData::MakeNewWString(Support::orvex_wstring(list));
    }

    PSLimitChecker::PropertyLookup Lookup() const {
        return [this](int32_t key) -> const Support::AttributeData& { return *m_values.at(key); };
    }

private:
    std::map<int32_t, Support::AutoPtr<Support::AttributeData>> m_values;
};

// Lines indented four spaces per level made one line: a node's children follow it in parentheses,
// separated by commas; shorten rewrites the text of each node.
template <class Shorten>
std::string NestIndentedLines(const std::string& text, Shorten shorten) {
    std::istringstream lines(text);
    std::string line;
    std::string out;
    std::size_t depth = 0;
    bool first = true;
    while (std::getline(lines, line)) {
        const std::size_t blanks = line.find_first_not_of(' ');
        const std::size_t lineDepth = blanks / 4;
        if (!first) {
            out += lineDepth > depth ? "(" : std::string(depth - lineDepth, ')') + ", ";
        }
        out += shorten(line.substr(blanks));
        depth = lineDepth;
        first = false;
    }
    return out + std::string(depth, ')');
}

// The parse-tree log made one line (NestIndentedLines); the PS_NT_ prefix is dropped, an identifier
// shows as its text, a literal as lit:text, a null node as "-", a parameter as ?number, a flag as
// flag:keyword and a scalar function as fn:name.
inline std::string CompactTreeText(PSParseNode* root) {
    static const std::pair<const char*, const char*> kShortForms[] = {
        {"PS_NT_", ""},
        {"PS_DT_IDENTIFIER: ", ""},
        {"PS_DT_LITERAL: ", "lit:"},
        {"PS_DT_NULL", "-"},
        {"PS_DT_PARAMETER: ", "?"},
        {"PS_DT_FLAG: ", "flag:"},
        {"PS_DT_SCALARFN: ", "fn:"},
        {"PS_DT_", ""},
    };
    return NestIndentedLines(ParseTreeText(root), [](std::string text) {
        for (const auto& [prefix, shortForm] : kShortForms) {
            if (text.rfind(prefix, 0) == 0) {
                return shortForm + text.substr(std::string(prefix).size());
            }
        }
        return text;
    });
}

// The error as "key | parameter | parameter ...".
inline std::string ErrorText(const Support::ErrorException& e) {
    std::string text = Utf8(e.GetMessageKeyOrText());
    for (const Support::orvex_wstring& param : e.GetMessageParams()) {
        text += " | " + Utf8(param);
    }
    return text;
}

// The statement's parse tree; parse errors propagate.
inline Support::AutoPtr<PSRootParseNode> ParseStatement(const std::string& sql,
                                                        const LimitProperties& properties = LimitProperties(),
                                                        bool disabled = false) {
    PSLimitChecker checker(properties.Lookup(), true, disabled);
    PSParseTreeBuilder builder(
        &checker, Support::orvex_wstring(sql.data(), static_cast<int32_t>(sql.size()), Support::ENC_UTF8));
    return builder.Parse();
}

// The statement's tree in the compact form, or its error as ErrorText gives it.
inline std::string ParseToText(const std::string& sql, const LimitProperties& properties = LimitProperties(),
                               bool disabled = false) {
    try {
        Support::AutoPtr<PSRootParseNode> tree = ParseStatement(sql, properties, disabled);
        return CompactTreeText(tree->GetRoot());
    } catch (const Support::ErrorException& e) {
        return ErrorText(e);
    }
}

// One row of a grammar table: a statement and its expected tree (or error).
struct GrammarCase {
    const char* sql;
    const char* expected;
};

template <std::size_t N>
void ExpectTrees(const GrammarCase (&cases)[N]) {
    for (const GrammarCase& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(ParseToText(c.sql), c.expected);
    }
}

}  // namespace Orvex::SQLEngine::Testing
