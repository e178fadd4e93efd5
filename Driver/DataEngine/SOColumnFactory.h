// SOColumnFactory: CREATE TABLE columns as the engine makes them, named by the server's type names, so
// that the table the driver writes for the server has Hive's types.
#pragma once

#include "SQLEngine/DSIExt/DSIExtColumnFactory.h"

namespace Orvex::SparkODBC {

class SOColumnFactory : public SQLEngine::DSIExtColumnFactory {
public:
    using SQLEngine::DSIExtColumnFactory::DSIExtColumnFactory;

    // The engine's column; a VARCHAR keeps its length on the server (type variant 1) where other
    // variable-length text becomes STRING. The type name and local type name are the Hive name.
    Support::AutoPtr<DSI::IColumn> CreateColumn(const Support::orvex_wstring& catalogName,
                                                const Support::orvex_wstring& schemaName,
                                                const Support::orvex_wstring& tableName,
                                                const Support::orvex_wstring& columnName,
                                                const Support::orvex_wstring& typeName,
                                                const std::vector<Support::orvex_wstring>& typeParameters,
                                                int16_t nullability) override;
};

}  // namespace Orvex::SparkODBC
