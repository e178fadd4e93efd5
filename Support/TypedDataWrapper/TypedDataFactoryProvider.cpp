#include "Support/TypedDataWrapper/TypedDataFactoryProvider.h"

#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeUtilities.h"

namespace Orvex::Support {

TypedDataFactoryProvider::~TypedDataFactoryProvider() = default;

AutoPtr<SqlConverterFactory> TypedDataFactoryProvider::CreateSqlConverterFactory() {
    return AutoPtr<SqlConverterFactory>(new SqlConverterFactory());
}

AutoPtr<SqlDataFactory> TypedDataFactoryProvider::CreateSqlDataFactory() {
    return AutoPtr<SqlDataFactory>(new SqlDataFactory());
}

AutoPtr<SqlDataTypeUtilities> TypedDataFactoryProvider::CreateSqlDataTypeUtilities() {
    return AutoPtr<SqlDataTypeUtilities>(new SqlDataTypeUtilities());
}

AutoPtr<SqlTypeMetadataFactory> TypedDataFactoryProvider::CreateSqlTypeMetadataFactory() {
    return AutoPtr<SqlTypeMetadataFactory>(new SqlTypeMetadataFactory());
}

AutoPtr<SqlTypeUtilities> TypedDataFactoryProvider::CreateSqlTypeUtilities() {
    return AutoPtr<SqlTypeUtilities>(new SqlTypeUtilities());
}

}  // namespace Orvex::Support
