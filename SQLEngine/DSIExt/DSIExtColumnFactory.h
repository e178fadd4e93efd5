// DSIExtColumnFactory: makes CREATE TABLE columns from the data source's type names, with a hook
// through which the data source makes some columns itself.
#pragma once

#include "SQLEngine/DSIExt/IColumnFactory.h"

namespace Orvex::SQLEngine {

class DSIExtSqlDataEngine;

class DSIExtColumnFactory : public IColumnFactory {
public:
    // The engine is borrowed; its current context resolves type names.
    explicit DSIExtColumnFactory(DSIExtSqlDataEngine* dataEngine) : m_dataEngine(dataEngine) {}

    // The hook's column when it gives one. Otherwise an unknown type name raises SQL error 94
    // "InvalidSqlDataTypeSpecified", and a parameter count or kind the type does not take raises 122
    // "InvalidNumberTypeParameters", both with the type name; parameters that are no numbers, or out of
    // the type's range, raise the conversion and precision errors.
    Support::AutoPtr<DSI::IColumn> CreateColumn(const Support::orvex_wstring& catalogName,
                                                const Support::orvex_wstring& schemaName,
                                                const Support::orvex_wstring& tableName,
                                                const Support::orvex_wstring& columnName,
                                                const Support::orvex_wstring& typeName,
                                                const std::vector<Support::orvex_wstring>& typeParameters,
                                                int16_t nullability) override;

protected:
    // Null lets the factory make the column from the type name.
    virtual Support::AutoPtr<DSI::IColumn> CreateCustomColumn(
        const Support::orvex_wstring& catalogName, const Support::orvex_wstring& schemaName,
        const Support::orvex_wstring& tableName, const Support::orvex_wstring& columnName,
        const Support::orvex_wstring& typeName, const std::vector<Support::orvex_wstring>& typeParameters,
        int16_t nullability);

    DSIExtSqlDataEngine* GetDataEngine() const { return m_dataEngine; }

private:
    DSIExtSqlDataEngine* m_dataEngine;
};

}  // namespace Orvex::SQLEngine
