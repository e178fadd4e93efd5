// IColumnFactory: turns one column definition of CREATE TABLE into the column the data source will
// create.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
class IColumn;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class IColumnFactory {
public:
    virtual ~IColumnFactory() = default;

    // typeParameters are the texts written in the definition's parentheses; nullability is an ODBC
    // nullability code (0 no nulls, 1 nullable, 2 unknown). The column is owned by the caller.
    virtual Support::AutoPtr<DSI::IColumn> CreateColumn(
        const Support::orvex_wstring& catalogName, const Support::orvex_wstring& schemaName,
        const Support::orvex_wstring& tableName, const Support::orvex_wstring& columnName,
        const Support::orvex_wstring& typeName, const std::vector<Support::orvex_wstring>& typeParameters,
        int16_t nullability) = 0;
};

}  // namespace Orvex::SQLEngine
