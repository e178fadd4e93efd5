#include "SQLEngine/Parser/PSGrammarSupport.h"

#include <cstring>
#include <iterator>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "Support/AsciiCase.h"

namespace Orvex::SQLEngine {

namespace {

struct EscapeLiteral {
    const char* letter;
    PSNonTerminalType nodeType;
    PSLiteralType literalType;
};

constexpr EscapeLiteral kEscapeLiterals[] = {
    {"d", PS_NT_DATE_LITERAL_STR, PS_LT_DATE},
    {"t", PS_NT_TIME_LITERAL, PS_LT_TIME},
    {"ts", PS_NT_TIMESTAMP_LITERAL, PS_LT_TIMESTAMP},
    {"guid", PS_NT_GUID_LITERAL, PS_LT_GUID},
};
static_assert(std::size(kEscapeLiterals) == 4, "one row per escape literal letter");

bool IsNullNode(const PSParseNode* node) {
    return node->GetDataType() == PS_DT_NULL;
}

}  // namespace

PSParseNode* PSGrammarSupport::Make(PSParseTreeBuilder* builder, PSNonTerminalType type) {
    return builder->MakeNonTerminalNode(type);
}

PSParseNode* PSGrammarSupport::Make(PSParseTreeBuilder* builder, PSNonTerminalType type,
                                    std::initializer_list<PSParseNode*> children) {
    for (PSParseNode* child : children) {
        if (child == nullptr) {
            return nullptr;
        }
    }
    PSParseNode* node = builder->MakeNonTerminalNode(type);
    if (node != nullptr) {
        for (PSParseNode* child : children) {
            node->AddChild(child);
        }
    }
    return node;
}

PSParseNode* PSGrammarSupport::Append(PSParseNode* list, PSParseNode* child) {
    return child == nullptr ? nullptr : list->AddChild(child);
}

PSParseNode* PSGrammarSupport::ChildAt(PSParseNode* node, int index) {
    return node->GetChild(static_cast<uint64_t>(index));
}

void PSGrammarSupport::CheckName(PSParseTreeBuilder* builder, NameCheck check, const char* text) {
    const Support::orvex_wstring name(text, static_cast<int32_t>(std::strlen(text)), Support::ENC_UTF8);
    (builder->GetLimitChecker()->*check)(name);
}

PSGrammarSupport::Outcome PSGrammarSupport::FoldLimit(PSParseTreeBuilder* builder, PSParseNode* query,
                                                      PSParseNode* limit) {
    if (IsNullNode(limit)) {
        return Outcome::Done;
    }
    if (query->GetDataType() != PS_DT_NONTERMINAL || query->GetNonTerminalType() != PS_NT_SELECT_STATEMENT) {
        return Outcome::SyntaxError;
    }
    if (!IsNullNode(query->GetChild(1))) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::TopAndLimit));
    }
    PSParseNode* value = limit->GetChild(0);
    const PSDataType kind = value->GetDataType();
    if (kind != PS_DT_LITERAL && kind != PS_DT_PARAMETER) {
        return Outcome::SyntaxError;
    }
    PSParseNode* top = Make(builder, PS_NT_SELECT_LIMIT, {value, builder->MakeNullNode()});
    if (top == nullptr) {
        return Outcome::Abandon;
    }
    builder->DeleteNode(query->GetChild(1));
    query->SetChild(1, top);
    builder->DeleteNode(limit);
    return Outcome::Done;
}

bool PSGrammarSupport::IsLimitValue(PSParseNode* limit) {
    const PSParseNode* value = limit->GetChild(0);
    switch (value->GetDataType()) {
    case PS_DT_LITERAL:
        return value->GetLiteralType() == PS_LT_UNSIGNED_INTEGER;
    case PS_DT_PARAMETER:
        return true;
    default:
        return false;
    }
}

bool PSGrammarSupport::IsWord(const char* text, const char* word) {
    for (; *text != 0 && *word != 0; ++text, ++word) {
        if (Support::ToLowerAscii(*text) != *word) {
            return false;
        }
    }
    return *text == 0 && *word == 0;
}

bool PSGrammarSupport::IsVendorHeader(const char* vendorKeyword, const char* vendorName,
                                      const char* productKeyword, const char* productName) {
    // The words the ODBC standard fixes for its long escape form.
    return IsWord(vendorKeyword, "vendor") && IsWord(vendorName, "microsoft") &&
           IsWord(productKeyword, "product") && IsWord(productName, "odbc");
}

bool PSGrammarSupport::FindEscapeLiteral(const char* letter, PSNonTerminalType& nodeType,
                                         PSLiteralType& literalType) {
    for (const EscapeLiteral& entry : kEscapeLiterals) {
        if (IsWord(letter, entry.letter)) {
            nodeType = entry.nodeType;
            literalType = entry.literalType;
            return true;
        }
    }
    return false;
}

}  // namespace Orvex::SQLEngine
