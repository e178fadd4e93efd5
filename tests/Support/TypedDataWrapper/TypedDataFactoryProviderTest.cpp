#include "Support/TypedDataWrapper/TypedDataFactoryProvider.h"

#include <gtest/gtest.h>
#include <sql.h>

#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeUtilities.h"

namespace Orvex::Support {
namespace {

// A data source replaces single creators; the others keep making the standard objects.
TEST(TypedDataFactoryProvider, MakesFreshObjectsAndLetsASubclassReplaceOne) {
    struct WideIntegers : SqlDataTypeUtilities {
        bool IsIntegerType(int16_t in_sqlType) const override {
            return in_sqlType == SQL_DECIMAL || SqlDataTypeUtilities::IsIntegerType(in_sqlType);
        }
    };
    struct CustomProvider : TypedDataFactoryProvider {
        AutoPtr<SqlDataTypeUtilities> CreateSqlDataTypeUtilities() override {
            return AutoPtr<SqlDataTypeUtilities>(new WideIntegers());
        }
    };
    TypedDataFactoryProvider standard;
    CustomProvider custom;
    for (TypedDataFactoryProvider* provider : {&standard, static_cast<TypedDataFactoryProvider*>(&custom)}) {
        AutoPtr<SqlConverterFactory> converters = provider->CreateSqlConverterFactory();
        AutoPtr<SqlDataFactory> cells = provider->CreateSqlDataFactory();
        AutoPtr<SqlDataTypeUtilities> utilities = provider->CreateSqlDataTypeUtilities();
        AutoPtr<SqlTypeMetadataFactory> descriptions = provider->CreateSqlTypeMetadataFactory();
        AutoPtr<SqlTypeUtilities> cUtilities = provider->CreateSqlTypeUtilities();
        ASSERT_TRUE(converters && cells && utilities && descriptions && cUtilities);
        EXPECT_NE(converters.get(), provider->CreateSqlConverterFactory().get());
        EXPECT_EQ(utilities->IsIntegerType(SQL_DECIMAL), provider == &custom);
        EXPECT_TRUE(utilities->IsIntegerType(SQL_INTEGER));
    }
}

}  // namespace
}  // namespace Orvex::Support
