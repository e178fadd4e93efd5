// DSIResultSetColumns: the column collection of a result set; it owns its columns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DSI/IColumns.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class orvex_wstring;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class DSIResultSetColumns : public IColumns {
public:
    DSIResultSetColumns();
    ~DSIResultSetColumns() override;

    DSIResultSetColumns(const DSIResultSetColumns&) = delete;
    DSIResultSetColumns& operator=(const DSIResultSetColumns&) = delete;

    // Throws BadColumnException "InvalidColumnNum" with the index for an index at or past the count.
    IColumn* GetColumn(uint16_t in_index) override;
    uint16_t GetColumnCount() override;
    void LogColumns(Support::ILogger* in_logger) override;

    // The first column whose name equals the given one, case-sensitively; the label is not looked
    // at. Throws BadColumnException "InvalidColumnName" with the name when none has it. The narrow
    // form reads the name in the ANSI encoding.
    virtual IColumn* FindColumn(const Support::orvex_wstring& in_name);
    virtual IColumn* FindColumn(const std::string& in_name);

    void AddColumn(Support::AutoPtr<IColumn> in_column);
    // Before the column at the index; an index at or past the count appends.
    void InsertColumn(Support::AutoPtr<IColumn> in_column, uint16_t in_index);

    // Takes the column out without destroying it; the lookups fail as GetColumn and FindColumn do,
    // before anything is removed.
    Support::AutoPtr<IColumn> DetachColumn(uint16_t in_index);
    Support::AutoPtr<IColumn> DetachColumn(const Support::orvex_wstring& in_name);
    Support::AutoPtr<IColumn> DetachColumn(const std::string& in_name);

private:
    // The position of the named column; throws as FindColumn.
    size_t FindPosition(const Support::orvex_wstring& in_name);
    Support::AutoPtr<IColumn> DetachAt(size_t in_position);

    std::vector<Support::AutoPtr<IColumn>> m_columns;
};

}  // namespace Orvex::DSI
