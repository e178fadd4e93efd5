#include "SQLEngine/Parser/PSParseTreeBuilder.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLexer.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSParserException.h"
#include "SQLEngine/Parser/PSParserLogicException.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSScalarFnParseNode.h"
#include "SQLEngine/Parser/PSSqlGrammar.hpp"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

constexpr std::size_t kTokenTextBlockSize = 4096;
constexpr int32_t kDefaultPrecision = 9;
constexpr uint16_t kDefaultParameterNumber = UINT16_MAX;
constexpr char kErrorMarker[] = "<<< ??? >>>";

// Where the marker goes: behind the byte errorColumn - 1 counts, kept inside the text and off the
// middle of a UTF-8 sequence, so that the marked text still decodes.
std::size_t MarkerOffset(const std::string& text, int32_t errorColumn) {
    std::size_t offset = errorColumn > 1 ? static_cast<std::size_t>(errorColumn - 1) : 0;
    offset = std::min(offset, text.size());
    while (offset > 0 && offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) {
        --offset;
    }
    return offset;
}

bool IsLeadSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsTrailSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

void PSParseTreeBuilder::CheckStatementText(const orvex_wstring& statement) {
    if (statement.IsNull()) {
        return;
    }
    const char16_t* text = statement.GetConstBuffer();
    const int32_t length = statement.GetLength();
    for (int32_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        if (IsLeadSurrogate(unit) && i + 1 < length && IsTrailSurrogate(text[i + 1])) {
            ++i;
            continue;
        }
        if (!IsLeadSurrogate(unit) && !IsTrailSurrogate(unit)) {
            continue;
        }
        static constexpr char kHex[] = "0123456789ABCDEF";
        const std::string name = std::string("unpaired UTF-16 surrogate U+") + kHex[(unit >> 12) & 0xF] +
                                 kHex[(unit >> 8) & 0xF] + kHex[(unit >> 4) & 0xF] + kHex[unit & 0xF];
        // The text is shown up to the unit, which has no UTF-8 form of its own.
        const std::string before = orvex_wstring(text, i).GetAsEncodedString(Support::ENC_UTF8);
        PSParseErrorRecord record;
        record.failed = true;
        record.hasParserMessage = true;
        const std::string marked = before + kErrorMarker;
        record.parserMessage =
            orvex_wstring(name.data(), static_cast<int32_t>(name.size()), Support::ENC_UTF8);
        record.errorColumn = static_cast<int32_t>(before.size()) + 1;
        throw PSParserException(
            record, u"ParsingFailure",
            {record.parserMessage,
             orvex_wstring(marked.data(), static_cast<int32_t>(marked.size()), Support::ENC_UTF8)});
    }
}

PSParseTreeBuilder::PSParseTreeBuilder(PSLimitChecker* limitChecker, const orvex_wstring& statement)
    : m_limitChecker(limitChecker) {
    if (limitChecker == nullptr) {
        ThrowSEInvalidArgument("PSParseTreeBuilder", __LINE__);
    }
    CheckStatementText(statement);
    m_statement = statement.GetAsEncodedString(Support::ENC_UTF8);
    limitChecker->CheckStatementLength(static_cast<uint32_t>(statement.IsNull() ? 0 : statement.GetLength()));
    m_lexer = std::make_unique<PSLexer>();
}

PSParseTreeBuilder::~PSParseTreeBuilder() {
    for (PSParseNode* node : m_nodes) {
        delete node;
    }
}

Support::AutoPtr<PSRootParseNode> PSParseTreeBuilder::Parse() {
    try {
        m_lexer->Initialize(m_statement);
    } catch (...) {
        throw PSParserLogicException(u"LexerScannerInitFail");
    }
    m_nextParameterNumber = 1;
    const int result = ps_yyparse(this);
    FreeTokenTexts();
    if (m_errorRecord.failed) {
        std::string marked = m_statement;
        marked.insert(MarkerOffset(m_statement, m_errorRecord.errorColumn), kErrorMarker);
        throw PSParserException(
            m_errorRecord, u"ParsingFailure",
            {m_errorRecord.parserMessage,
             orvex_wstring(marked.data(), static_cast<int32_t>(marked.size()), Support::ENC_UTF8)});
    }
    if (result != 0) {
        throw PSParserLogicException(u"UknownParsingFailure");
    }
    return TakeParseTree();
}

Support::AutoPtr<PSRootParseNode> PSParseTreeBuilder::TakeParseTree() {
    if (m_root == nullptr) {
        return nullptr;
    }
    auto tree = std::make_unique<PSRootParseNode>();
    tree->SetRoot(m_root);
    tree->SetNodeList(std::move(m_nodes));
    m_nodes.clear();
    m_root = nullptr;
    return tree;
}

char* PSParseTreeBuilder::AllocateTokenText(std::size_t size) {
    if (size > kTokenTextBlockSize / 4) {
        // A long text gets a block of its own at the front, so the current block stays the last one.
        m_tokenTextBlocks.insert(m_tokenTextBlocks.begin(), std::unique_ptr<char[]>(new char[size]()));
        return m_tokenTextBlocks.front().get();
    }
    if (m_tokenTextBlockSize - m_tokenTextBlockUsed < size) {
        // Every token text is a piece of the statement and its NUL, so a first block of twice the
        // statement holds them all; a short statement's block then stays small, and asking the
        // allocator for a small block spares it sorting every chunk the last statement freed.
        const std::size_t blockSize = m_tokenTextBlockSize == 0
                                          ? std::clamp(2 * m_statement.size() + 1, size, kTokenTextBlockSize)
                                          : kTokenTextBlockSize;
        m_tokenTextBlocks.push_back(std::unique_ptr<char[]>(new char[blockSize]()));
        m_tokenTextBlockSize = blockSize;
        m_tokenTextBlockUsed = 0;
    }
    char* text = m_tokenTextBlocks.back().get() + m_tokenTextBlockUsed;
    m_tokenTextBlockUsed += size;
    return text;
}

void PSParseTreeBuilder::FreeTokenTexts() {
    m_tokenTextBlocks.clear();
    m_tokenTextBlockSize = 0;
    m_tokenTextBlockUsed = 0;
}

void* PSParseTreeBuilder::AllocateParserStack(std::size_t size) noexcept {
    try {
        m_parserStacks.push_back(std::unique_ptr<char[]>(new char[size]));
        return m_parserStacks.back().get();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void PSParseTreeBuilder::DeleteNode(PSParseNode* node) {
    // Searched from the back: the grammar deletes nodes it has just made.
    const auto found = std::find(m_nodes.rbegin(), m_nodes.rend(), node);
    if (found == m_nodes.rend()) {
        return;
    }
    delete *found;
    m_nodes.erase(std::next(found).base());
}

void PSParseTreeBuilder::ReportParseError(int32_t lastColumn, const char* message) {
    m_errorRecord.parserMessage =
        orvex_wstring(message, static_cast<int32_t>(std::strlen(message)), Support::ENC_UTF8);
    m_errorRecord.hasParserMessage = true;
    m_errorRecord.errorColumn = lastColumn;
    m_errorRecord.failed = true;
    m_root = nullptr;
}

template <class Node, class... Args>
PSParseNode* PSParseTreeBuilder::Register(Args&&... args) {
    try {
        // Room first, so that a node is never made without its place in the list.
        if (m_nodes.size() == m_nodes.capacity()) {
            m_nodes.reserve(std::max<std::size_t>(64, m_nodes.capacity() * 2));
        }
        PSParseNode* node = new Node(std::forward<Args>(args)...);
        m_nodes.push_back(node);
        return node;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

const orvex_wstring& PSParseTreeBuilder::ConvertTokenText(const char* text) {
    m_tokenText = orvex_wstring(text, static_cast<int32_t>(std::strlen(text)), Support::ENC_UTF8);
    return m_tokenText;
}

PSParseNode* PSParseTreeBuilder::MakeNonTerminalNode(PSNonTerminalType type) {
    return Register<PSNonTerminalParseNode>(type);
}

PSParseNode* PSParseTreeBuilder::MakeNonTerminalNode1(PSNonTerminalType type, PSParseNode* child) {
    PSParseNode* node = MakeNonTerminalNode(type);
    return node == nullptr ? nullptr : node->AddChild(child);
}

PSParseNode* PSParseTreeBuilder::MakeNonTerminalNode2(PSNonTerminalType type, PSParseNode* first,
                                                      PSParseNode* second) {
    PSParseNode* node = MakeNonTerminalNode(type);
    return node == nullptr ? nullptr : node->AddChild(first)->AddChild(second);
}

PSParseNode* PSParseTreeBuilder::MakeIdentifierNode(const char* text) {
    return Register<PSIdentifierParseNode>(ConvertTokenText(text));
}

PSParseNode* PSParseTreeBuilder::MakeLiteralNode(const char* text, PSLiteralType literalType) {
    return Register<PSLiteralParseNode>(ConvertTokenText(text), literalType);
}

PSParseNode* PSParseTreeBuilder::MakeScalarFnNode(const char* name) {
    return Register<PSScalarFnParseNode>(ConvertTokenText(name));
}

PSParseNode* PSParseTreeBuilder::MakeParameterNode(uint16_t number) {
    return Register<PSParameterParseNode>(number, false);
}

PSParseNode* PSParseTreeBuilder::MakeNextParameterNode() {
    PSParseNode* node = Register<PSParameterParseNode>(m_nextParameterNumber, false);
    if (node != nullptr) {
        ++m_nextParameterNumber;
    }
    return node;
}

PSParseNode* PSParseTreeBuilder::MakeDefaultParameterNode() {
    return Register<PSParameterParseNode>(kDefaultParameterNumber, true);
}

PSParseNode* PSParseTreeBuilder::MakeFlagNode(PSNonTerminalType type, PSFlagType value) {
    return Register<PSFlagParseNode>(type, value);
}

PSParseNode* PSParseTreeBuilder::MakeNullNode() {
    return Register<PSNullParseNode>();
}

int32_t PSParseTreeBuilder::ReadPrecision(PSParseNode* precision) const {
    if (precision == nullptr || precision->GetDataType() != PS_DT_LITERAL) {
        return kDefaultPrecision;
    }
    const std::string digits = precision->GetStringValue().GetAsEncodedString(Support::ENC_UTF8);
    return static_cast<int32_t>(Support::NumberConverter::ConvertCharsToUInt32(digits.c_str(), true));
}

void PSParseTreeBuilder::CheckPrecisions(int32_t leading, int32_t fractional) const {
    // Read as unsigned: a precision past 2^31 - 1 wraps negative and is refused as out of range too.
    if (leading < 1 || leading > 9) {
        throw PSParserException(m_errorRecord, u"LeadingPrecisionRangeError");
    }
    if (fractional < 0 || fractional > 9) {
        throw PSParserException(m_errorRecord, u"FractionalPrecisionRangeError");
    }
}

PSParseNode* PSParseTreeBuilder::MakeIntervalDataTypeNode(int32_t intervalKind, PSParseNode* leadingPrecision,
                                                          PSParseNode* fractionalPrecision) {
    PSParseNode* dataType = MakeNonTerminalNode(PS_NT_DATA_TYPE);
    if (dataType == nullptr) {
        return nullptr;
    }
    const int32_t leading = ReadPrecision(leadingPrecision);
    const int32_t fractional = ReadPrecision(fractionalPrecision);
    CheckPrecisions(leading, fractional);
    PSParseNode* interval = Register<PSIntervalDataTypeParseNode>(intervalKind, leading, fractional);
    return interval == nullptr ? nullptr : dataType->AddChild(interval);
}

PSParseNode* PSParseTreeBuilder::MakeIntervalLiteralNode(PSLiteralType literalType, PSParseNode* sign,
                                                         PSParseNode* value, PSParseNode* leadingPrecision,
                                                         PSParseNode* fractionalPrecision) {
    const orvex_wstring& quoted = value->GetStringValue();
    orvex_wstring text = quoted;
    if (quoted.GetLength() > 1) {
        text = quoted.Substr(1, quoted.GetLength() - 2);
        text.Trim();
        if (sign != nullptr && sign->GetDataType() == PS_DT_LITERAL) {
            text = sign->GetStringValue() + text;
        }
    }
    const int32_t leading = ReadPrecision(leadingPrecision);
    const int32_t fractional = ReadPrecision(fractionalPrecision);
    CheckPrecisions(leading, fractional);
    return Register<PSIntervalLiteralParseNode>(literalType, text, leading, fractional);
}

}  // namespace Orvex::SQLEngine
