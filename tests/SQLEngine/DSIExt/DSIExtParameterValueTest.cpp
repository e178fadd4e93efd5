#include "SQLEngine/DSIExt/DSIExtParameterValue.h"

#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/ETConvertFactory.h"
#include "SQLEngine/ETree/Value/ETFixedLiteral.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/ETree/Value/ETVariableLiteral.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;
using Support::orvex_wstring;
using Support::SharedPtr;

class NoWarnings : public Support::IWarningListener {
public:
    void PostWarning(Support::DiagState, int32_t, const orvex_wstring&, int64_t, int32_t) override {}
};

TEST(DSIExtParameterValue, GettersReadTheBoundArgumentOfTheirType) {
    ETDataRequest integer = MakeRequest(4);
    const int32_t seven = 7;
    SharedPtr<ETValueExpr> parameter(new ETParameter(&seven, sizeof(seven), false, nullptr));
    DSIExtParameterValue value(*integer.GetMetadata(), parameter.Get(), false);
    EXPECT_EQ(value.GetSInteger(), 7);
    EXPECT_FALSE(value.IsNull());
    ExpectInvalidOperation([&] { value.GetSBigInt(); }, "CheckType");
    ExpectInvalidOperation([&] { value.SetSBigInt(1); }, "CheckType");

    parameter->GetAsParameter()->SetData(nullptr, 0);
    EXPECT_EQ(value.GetSInteger(), 0);
    EXPECT_TRUE(value.WasNull());
    EXPECT_TRUE(value.IsNull());

    // The character types of every length share one getter.
    for (int16_t sqlType : {1, 12, -1}) {
        SCOPED_TRACE(sqlType);
        ETDataRequest text = MakeRequest(sqlType, false, 20);
        SharedPtr<ETValueExpr> literal(new ETVariableLiteral(orvex_wstring(u"abc")));
        DSIExtParameterValue character(*text.GetMetadata(), literal.Get(), false);
        EXPECT_EQ(character.GetChar(), "abc");
        EXPECT_FALSE(character.WasNull());
    }
    ETDataRequest wide = MakeRequest(-9, false, 20);
    SharedPtr<ETValueExpr> literal(new ETVariableLiteral(orvex_wstring(u"\u00e9t\u00e9")));
    EXPECT_EQ(Utf8(DSIExtParameterValue(*wide.GetMetadata(), literal.Get(), false).GetWChar()),
              "\u00e9t\u00e9");

    DSIExtParameterValue returned(*integer.GetMetadata(), nullptr, false);
    EXPECT_TRUE(returned.IsNull());
    EXPECT_EQ(returned.GetSInteger(), 0);
    EXPECT_TRUE(returned.WasNull());
}

TEST(DSIExtParameterValue, DefaultHasNoValueToRead) {
    ETDataRequest integer = MakeRequest(4);
    SharedPtr<ETValueExpr> parameter(new ETParameter(nullptr, 0, true, nullptr));
    DSIExtParameterValue value(*integer.GetMetadata(), parameter.Get(), true);
    EXPECT_TRUE(value.IsDefault());
    EXPECT_EQ(ThrownKey([&] { value.GetSInteger(); }), "CannotRetrieveDefaultParam");
}

// Output reaches the marker's cell, through a conversion between them too; an argument that is no
// marker takes nothing.
TEST(DSIExtParameterValue, SettersWriteTheOutputCell) {
    ETDataRequest output = MakeRequest(-5);
    SharedPtr<ETValueExpr> parameter(new ETParameter(nullptr, 0, false, output.GetSqlData()));
    NoWarnings warnings;
    ETDataRequest integer = MakeRequest(4);
    SharedPtr<ETValueExpr> converted =
        ETConvertFactory::MakeNewConvert(*output.GetMetadata(), parameter, &warnings);
    for (ETValueExpr* argument : {parameter.Get(), converted.Get()}) {
        output.GetSqlData()->SetNull(true);
        DSIExtParameterValue value(*output.GetMetadata(), argument, false);
        value.SetSBigInt(-42);
        EXPECT_FALSE(output.GetSqlData()->IsNull());
        int64_t written = 0;
        std::memcpy(&written, output.GetSqlData()->GetBuffer(), sizeof(written));
        EXPECT_EQ(written, -42);
        value.SetNull(true);
        EXPECT_TRUE(output.GetSqlData()->IsNull());
    }

    ETDataRequest text = MakeRequest(12, false, 20);
    SharedPtr<ETValueExpr> textParameter(new ETParameter(nullptr, 0, false, text.GetSqlData()));
    DSIExtParameterValue character(*text.GetMetadata(), textParameter.Get(), false);
    character.SetChar("written");
    EXPECT_EQ(Bytes(*text.GetSqlData()), "written");

    SharedPtr<ETValueExpr> literal(new ETFixedLiteral<int64_t>(orvex_wstring(u"5")));
    DSIExtParameterValue constant(*output.GetMetadata(), literal.Get(), false);
    std::memset(output.GetSqlData()->GetBuffer(), 0, sizeof(int64_t));
    constant.SetSBigInt(9);
    EXPECT_EQ(constant.GetSBigInt(), 5);

    // A cell of another size is never written past.
    DSIExtParameterValue mismatched(*integer.GetMetadata(), parameter.Get(), false);
    EXPECT_EQ(ThrownKey([&] { mismatched.SetSInteger(1); }), "LogicError");
}

}  // namespace
}  // namespace Orvex::SQLEngine
