// TypedDataFactoryProvider: makes the five process-wide type-system objects at driver start-up.
#pragma once

#include "Support/AutoPtr.h"

namespace Orvex::Support {

class SqlConverterFactory;
class SqlDataFactory;
class SqlDataTypeUtilities;
class SqlTypeMetadataFactory;
class SqlTypeUtilities;

// Stateless; a data source derives from it and replaces single creators to install its own
// subclasses. Each creator returns a new object that the caller owns.
class TypedDataFactoryProvider {
public:
    virtual ~TypedDataFactoryProvider();

    virtual AutoPtr<SqlConverterFactory> CreateSqlConverterFactory();
    virtual AutoPtr<SqlDataFactory> CreateSqlDataFactory();
    virtual AutoPtr<SqlDataTypeUtilities> CreateSqlDataTypeUtilities();
    virtual AutoPtr<SqlTypeMetadataFactory> CreateSqlTypeMetadataFactory();
    virtual AutoPtr<SqlTypeUtilities> CreateSqlTypeUtilities();
};

}  // namespace Orvex::Support
