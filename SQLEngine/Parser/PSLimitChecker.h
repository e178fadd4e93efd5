// PSLimitChecker: enforces, while one statement is parsed, the connection's size limits and reserved
// words; a statement over a limit fails with an SESqlErrorException naming the limit.
#pragma once

#include <cstdint>
#include <functional>
#include <set>

#include "SQLEngine/AETree/SESqlErrorId.h"
#include "SQLEngine/Parser/PSLimits.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class AttributeData;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// One checker serves one parse on one thread. A disabled checker still loads and enforces the identifier
// limit; every other check, and the reserved words, are then skipped. Lengths are UTF-16 code units.
class PSLimitChecker {
public:
    // The connection's property lookup: the value of the connection property with that number, owned by
    // the connection. It throws as the connection does for a key it does not have.
    using PropertyLookup = std::function<const Support::AttributeData&(int32_t key)>;

    // Reads the limits (and, unless disabled, the reserved words) once, now: a later change of the
    // connection's properties takes effect with the next statement. The lexer flag lets the scanner
    // accept the ODBC escape openings.
    PSLimitChecker(const PropertyLookup& connection, bool lexerFlag, bool disabled);
    ~PSLimitChecker();

    PSLimitChecker(const PSLimitChecker&) = delete;
    PSLimitChecker& operator=(const PSLimitChecker&) = delete;

    const PSLimits& GetLimits() const { return m_limits; }
    bool GetLexerFlag() const { return m_lexerFlag; }
    // Called once when a parse starts: the counters run over the whole statement, subqueries and every
    // member of a set operation included.
    void ResetCounts();

    // Throw for the error id with the parameters (text, limit) when the text is longer than the limit,
    // a limit of 0 included.
    void CheckLength(const Support::orvex_wstring& text, uint16_t limit, SESqlErrorId error) const;
    void CheckLength(const Support::orvex_wstring& text, uint32_t limit, SESqlErrorId error) const;
    // Throw for the error id with the parameter (limit) when the value is above the limit.
    void CheckCount(uint16_t value, uint16_t limit, SESqlErrorId error) const;
    void CheckCount(uint32_t value, uint32_t limit, SESqlErrorId error) const;

    // Each does nothing when the checker is disabled or its limit is 0.
    void CheckBinaryLiteralLength(const Support::orvex_wstring& text) const;
    void CheckCharLiteralLength(const Support::orvex_wstring& text) const;
    void CheckIndexSize(uint32_t size) const;
    void CheckRowSize(uint32_t size) const;
    void CheckStatementLength(uint32_t length) const;
    void CheckCatalogNameLength(const Support::orvex_wstring& text) const;
    void CheckColumnNameLength(const Support::orvex_wstring& text) const;
    void CheckCursorNameLength(const Support::orvex_wstring& text) const;
    void CheckProcedureNameLength(const Support::orvex_wstring& text) const;
    void CheckSchemaNameLength(const Support::orvex_wstring& text) const;
    void CheckTableNameLength(const Support::orvex_wstring& text) const;
    void CheckUserNameLength(const Support::orvex_wstring& text) const;
    void CheckColumnsInGroupBy(uint16_t count) const;
    void CheckColumnsInOrderBy(uint16_t count) const;
    void CheckColumnsInSelect(uint16_t count) const;
    void CheckColumnsInTable(uint16_t count) const;
    void CheckTablesInSelect(uint16_t count) const;

    // Never skipped, whatever the limit.
    void CheckIdentifierLength(const Support::orvex_wstring& text) const;
    // Compares the upper-cased text with the reserved words; the error carries the text as written.
    void CheckReservedKeyword(const Support::orvex_wstring& text) const;

    // Count one more item, then check the running total unless the check is skipped.
    void AddSelectColumn();
    void AddOrderByColumn();
    void AddGroupByColumn();
    void AddTableColumn();
    void AddSelectTable();

private:
    void LoadLimits(bool disabled);
    void LoadReservedWords();
    bool Skips(uint32_t limit) const { return m_disabled || limit == 0; }
    void CheckLengthUnlessSkipped(const Support::orvex_wstring& text, uint32_t limit,
                                  SESqlErrorId error) const;
    void CheckCountUnlessSkipped(uint32_t value, uint32_t limit, SESqlErrorId error) const;
    void AddOne(uint32_t& counter, uint16_t limit, SESqlErrorId error);

    PSLimits m_limits;
    std::set<Support::orvex_wstring> m_reservedWords;
    PropertyLookup m_connection;
    // Wider than any limit, so that a count never wraps back below a limit of 65535.
    uint32_t m_selectColumns = 0;
    uint32_t m_orderByColumns = 0;
    uint32_t m_groupByColumns = 0;
    uint32_t m_tableColumns = 0;
    uint32_t m_selectTables = 0;
    bool m_lexerFlag;
    bool m_disabled;
};

}  // namespace Orvex::SQLEngine
