#include "SQLEngine/Parser/PSLimitChecker.h"

#include <vector>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "Support/AsciiCase.h"
#include "Support/AttributeData.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

using Support::NumberConverter;
using Support::orvex_wstring;

namespace {

// ASCII letters only, so that "insert" never slips past a reserved "INSERT" under a Turkish locale.
orvex_wstring FoldAsciiUpper(const orvex_wstring& text) {
    std::u16string folded(text.GetConstBuffer() == nullptr ? u"" : text.GetConstBuffer(),
                          static_cast<size_t>(text.GetLength()));
    Support::ToUpperAsciiInPlace(folded);
    return orvex_wstring(folded.data(), static_cast<int32_t>(folded.size()));
}

// The connection properties that answer the ODBC information types of the same names.
enum ConnectionProperty : int32_t {
    PROP_KEYWORDS = 62,
    PROP_MAX_BINARY_LITERAL_LEN = 65,
    PROP_MAX_CATALOG_NAME_LEN = 66,
    PROP_MAX_CHAR_LITERAL_LEN = 67,
    PROP_MAX_COLUMN_NAME_LEN = 68,
    PROP_MAX_COLUMNS_IN_GROUP_BY = 69,
    PROP_MAX_COLUMNS_IN_INDEX = 70,
    PROP_MAX_COLUMNS_IN_ORDER_BY = 71,
    PROP_MAX_COLUMNS_IN_SELECT = 72,
    PROP_MAX_COLUMNS_IN_TABLE = 73,
    PROP_MAX_CURSOR_NAME_LEN = 75,
    PROP_MAX_IDENTIFIER_LEN = 76,
    PROP_MAX_INDEX_SIZE = 77,
    PROP_MAX_PROCEDURE_NAME_LEN = 78,
    PROP_MAX_ROW_SIZE = 79,
    PROP_MAX_ROW_SIZE_INCLUDES_LONG = 80,
    PROP_MAX_SCHEMA_NAME_LEN = 81,
    PROP_MAX_STATEMENT_LEN = 82,
    PROP_MAX_TABLE_NAME_LEN = 83,
    PROP_MAX_TABLES_IN_SELECT = 84,
    PROP_MAX_USER_NAME_LEN = 85,
};

[[noreturn]] void ThrowLimitError(SESqlErrorId error, const std::vector<orvex_wstring>& params) {
    throw SESqlErrorException(SESqlError(error), params);
}

}  // namespace

PSLimitChecker::PSLimitChecker(const PropertyLookup& connection, bool lexerFlag, bool disabled)
    : m_connection(connection), m_lexerFlag(lexerFlag), m_disabled(disabled) {
    LoadLimits(disabled);
    if (!disabled) {
        LoadReservedWords();
    }
}

PSLimitChecker::~PSLimitChecker() = default;

void PSLimitChecker::LoadLimits(bool disabled) {
    // A string property without a value reads as the empty string.
    const auto stringOf = [this](int32_t key) {
        const orvex_wstring* value = m_connection(key).GetWStringValue();
        return value != nullptr ? *value : orvex_wstring(u"");
    };
    const auto uint32Of = [this](int32_t key) { return m_connection(key).GetUInt32Value(); };
    const auto uint16Of = [this](int32_t key) { return m_connection(key).GetUInt16Value(); };
    if (!disabled) {
        m_limits.keywords = stringOf(PROP_KEYWORDS);
        m_limits.maxRowSizeIncludesLong = stringOf(PROP_MAX_ROW_SIZE_INCLUDES_LONG);
        m_limits.maxBinaryLiteralLength = uint32Of(PROP_MAX_BINARY_LITERAL_LEN);
        m_limits.maxCharLiteralLength = uint32Of(PROP_MAX_CHAR_LITERAL_LEN);
        m_limits.maxIndexSize = uint32Of(PROP_MAX_INDEX_SIZE);
        m_limits.maxRowSize = uint32Of(PROP_MAX_ROW_SIZE);
        m_limits.maxStatementLength = uint32Of(PROP_MAX_STATEMENT_LEN);
        m_limits.maxCatalogNameLength = uint16Of(PROP_MAX_CATALOG_NAME_LEN);
        m_limits.maxColumnNameLength = uint16Of(PROP_MAX_COLUMN_NAME_LEN);
        m_limits.maxColumnsInGroupBy = uint16Of(PROP_MAX_COLUMNS_IN_GROUP_BY);
        m_limits.maxColumnsInIndex = uint16Of(PROP_MAX_COLUMNS_IN_INDEX);
        m_limits.maxColumnsInOrderBy = uint16Of(PROP_MAX_COLUMNS_IN_ORDER_BY);
        m_limits.maxColumnsInSelect = uint16Of(PROP_MAX_COLUMNS_IN_SELECT);
        m_limits.maxColumnsInTable = uint16Of(PROP_MAX_COLUMNS_IN_TABLE);
        m_limits.maxCursorNameLength = uint16Of(PROP_MAX_CURSOR_NAME_LEN);
        m_limits.maxProcedureNameLength = uint16Of(PROP_MAX_PROCEDURE_NAME_LEN);
        m_limits.maxSchemaNameLength = uint16Of(PROP_MAX_SCHEMA_NAME_LEN);
        m_limits.maxTableNameLength = uint16Of(PROP_MAX_TABLE_NAME_LEN);
        m_limits.maxTablesInSelect = uint16Of(PROP_MAX_TABLES_IN_SELECT);
        m_limits.maxUserNameLength = uint16Of(PROP_MAX_USER_NAME_LEN);
    }
    m_limits.maxIdentifierLength = uint16Of(PROP_MAX_IDENTIFIER_LEN);
}

void PSLimitChecker::LoadReservedWords() {
    if (m_limits.keywords.GetLength() == 0) {
        return;
    }
    // Pieces are not trimmed: a blank after a comma stays part of the next word, which then never
    // matches an identifier.
    const orvex_wstring comma(u",");
    int32_t position = 0;
    while (position != -1) {
        m_reservedWords.insert(FoldAsciiUpper(m_limits.keywords.Tokenize(position, comma)));
    }
}

void PSLimitChecker::ResetCounts() {
    m_selectColumns = 0;
    m_orderByColumns = 0;
    m_groupByColumns = 0;
    m_tableColumns = 0;
    m_selectTables = 0;
}

void PSLimitChecker::CheckLength(const orvex_wstring& text, uint16_t limit, SESqlErrorId error) const {
    CheckLength(text, static_cast<uint32_t>(limit), error);
}

void PSLimitChecker::CheckLength(const orvex_wstring& text, uint32_t limit, SESqlErrorId error) const {
    if (static_cast<uint32_t>(text.GetLength()) > limit) {
        ThrowLimitError(error, {text, NumberConverter::ConvertUInt32ToWString(limit)});
    }
}

void PSLimitChecker::CheckCount(uint16_t value, uint16_t limit, SESqlErrorId error) const {
    CheckCount(static_cast<uint32_t>(value), static_cast<uint32_t>(limit), error);
}

void PSLimitChecker::CheckCount(uint32_t value, uint32_t limit, SESqlErrorId error) const {
    if (value > limit) {
        ThrowLimitError(error, {NumberConverter::ConvertUInt32ToWString(limit)});
    }
}

void PSLimitChecker::CheckBinaryLiteralLength(const orvex_wstring& text) const {
    CheckLengthUnlessSkipped(text, m_limits.maxBinaryLiteralLength,
                             SESqlErrorId::MaxBinaryLiteralLenExceeded);
}

void PSLimitChecker::CheckCharLiteralLength(const orvex_wstring& text) const {
    CheckLengthUnlessSkipped(text, m_limits.maxCharLiteralLength, SESqlErrorId::MaxCharLiteralLenExceeded);
}

void PSLimitChecker::CheckIndexSize(uint32_t size) const {
    CheckCountUnlessSkipped(size, m_limits.maxIndexSize, SESqlErrorId::MaxIndexSizeExceeded);
}

void PSLimitChecker::CheckRowSize(uint32_t size) const {
    CheckCountUnlessSkipped(size, m_limits.maxRowSize, SESqlErrorId::MaxRowSizeExceeded);
}

void PSLimitChecker::CheckStatementLength(uint32_t length) const {
    CheckCountUnlessSkipped(length, m_limits.maxStatementLength, SESqlErrorId::MaxStatementLenExceeded);
}

void PSLimitChecker::CheckCatalogNameLength(const orvex_wstring& text) const {
    CheckLengthUnlessSkipped(text, m_limits.maxCatalogNameLength, SESqlErrorId::MaxCatalogNameLenExceeded);
}

void PSLimitChecker::CheckColumnNameLength(const orvex_wstring& text) const {
    CheckLengthUnlessSkipped(text, m_limits.maxColumnNameLength, SESqlErrorId::MaxColumnNameLenExceeded);
}

void PSLimitChecker::CheckCursorNameLength(const orvex_wstring& text) const {
    CheckLengthUnlessSkipped(text, m_limits.maxCursorNameLength, SESqlErrorId::MaxCursorNameLenExceeded);
}

void PSLimitChecker::CheckProcedureNameLength(const orvex_wstring& text) const {
    CheckLengthUnlessSkipped(text, m_limits.maxProcedureNameLength,
                             SESqlErrorId::MaxProcedureNameLenExceeded);
}

void PSLimitChecker::CheckSchemaNameLength(const orvex_wstring& text) const {
    CheckLengthUnlessSkipped(text, m_limits.maxSchemaNameLength, SESqlErrorId::MaxSchemaNameLenExceeded);
}

void PSLimitChecker::CheckTableNameLength(const orvex_wstring& text) const {
    CheckLengthUnlessSkipped(text, m_limits.maxTableNameLength, SESqlErrorId::MaxTableNameLenExceeded);
}

void PSLimitChecker::CheckUserNameLength(const orvex_wstring& text) const {
    CheckLengthUnlessSkipped(text, m_limits.maxUserNameLength, SESqlErrorId::MaxUserNameLenExceeded);
}

void PSLimitChecker::CheckColumnsInGroupBy(uint16_t count) const {
    CheckCountUnlessSkipped(count, m_limits.maxColumnsInGroupBy, SESqlErrorId::MaxColumnsInGroupByExceeded);
}

void PSLimitChecker::CheckColumnsInOrderBy(uint16_t count) const {
    CheckCountUnlessSkipped(count, m_limits.maxColumnsInOrderBy, SESqlErrorId::MaxColumnsInOrderByExceeded);
}

void PSLimitChecker::CheckColumnsInSelect(uint16_t count) const {
    CheckCountUnlessSkipped(count, m_limits.maxColumnsInSelect, SESqlErrorId::MaxColumnsInSelectExceeded);
}

void PSLimitChecker::CheckColumnsInTable(uint16_t count) const {
    CheckCountUnlessSkipped(count, m_limits.maxColumnsInTable, SESqlErrorId::MaxColumnsInTableExceeded);
}

void PSLimitChecker::CheckTablesInSelect(uint16_t count) const {
    CheckCountUnlessSkipped(count, m_limits.maxTablesInSelect, SESqlErrorId::MaxTablesInSelectExceeded);
}

void PSLimitChecker::CheckIdentifierLength(const orvex_wstring& text) const {
    CheckLength(text, m_limits.maxIdentifierLength, SESqlErrorId::MaxIdentifierLenExceeded);
}

void PSLimitChecker::CheckReservedKeyword(const orvex_wstring& text) const {
    if (m_reservedWords.empty()) {
        return;
    }
    if (m_reservedWords.count(FoldAsciiUpper(text)) != 0) {
        ThrowLimitError(SESqlErrorId::ReservedKeywordUsed, {text});
    }
}

void PSLimitChecker::CheckLengthUnlessSkipped(const orvex_wstring& text, uint32_t limit,
                                              SESqlErrorId error) const {
    if (!Skips(limit)) {
        CheckLength(text, limit, error);
    }
}

void PSLimitChecker::CheckCountUnlessSkipped(uint32_t value, uint32_t limit, SESqlErrorId error) const {
    if (!Skips(limit)) {
        CheckCount(value, limit, error);
    }
}

void PSLimitChecker::AddOne(uint32_t& counter, uint16_t limit, SESqlErrorId error) {
    ++counter;
    CheckCountUnlessSkipped(counter, limit, error);
}

void PSLimitChecker::AddSelectColumn() {
    AddOne(m_selectColumns, m_limits.maxColumnsInSelect, SESqlErrorId::MaxColumnsInSelectExceeded);
}

void PSLimitChecker::AddOrderByColumn() {
    AddOne(m_orderByColumns, m_limits.maxColumnsInOrderBy, SESqlErrorId::MaxColumnsInOrderByExceeded);
}

void PSLimitChecker::AddGroupByColumn() {
    AddOne(m_groupByColumns, m_limits.maxColumnsInGroupBy, SESqlErrorId::MaxColumnsInGroupByExceeded);
}

void PSLimitChecker::AddTableColumn() {
    AddOne(m_tableColumns, m_limits.maxColumnsInTable, SESqlErrorId::MaxColumnsInTableExceeded);
}

void PSLimitChecker::AddSelectTable() {
    AddOne(m_selectTables, m_limits.maxTablesInSelect, SESqlErrorId::MaxTablesInSelectExceeded);
}

}  // namespace Orvex::SQLEngine
