#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/Value/ETParameter.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "SQLEngine/ETree/Value/ETVariableLiteral.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using namespace Testing;
using Support::orvex_wstring;
using Support::SharedPtr;

std::string ReadParameter(ETValueExpr& node, ETDataRequest& request) {
    ResetCell(request);
    // A piece is never asked of a parameter: it answers the whole value whatever the request says.
    request.SetOffset(3);
    request.SetMaxSize(1);
    EXPECT_FALSE(node.RetrieveData(request));
    return request.GetSqlData()->IsNull() ? "NULL" : Bytes(*request.GetSqlData());
}

TEST(ETParameter, HoldsTheLastValueSet) {
    ETParameter parameter(nullptr, 0, false, nullptr);
    ETDataRequest text = MakeRequest(12, false, 20);
    EXPECT_EQ(ReadParameter(parameter, text), "NULL");

    parameter.SetData("abc", 3);
    EXPECT_EQ(ReadParameter(parameter, text), "abc");
    parameter.SetData("", 0);
    EXPECT_EQ(ReadParameter(parameter, text), "");
    parameter.SetData("long value", 10);
    EXPECT_EQ(ReadParameter(parameter, text), "long value");
    parameter.SetData(nullptr, 0);
    EXPECT_EQ(ReadParameter(parameter, text), "NULL");

    parameter.SetDefault(true);
    EXPECT_TRUE(parameter.IsDefault());
    ExpectInvalidOperation([&] { parameter.RetrieveData(text); }, "RetrieveData");
    parameter.SetData("x", 1);
    EXPECT_FALSE(parameter.IsDefault());
    EXPECT_EQ(ReadParameter(parameter, text), "x");

    // Every occurrence of the marker holds the one node.
    SharedPtr<ETValueExpr> shared(new ETParameter("1", 1, false, nullptr));
    ETValueList list;
    list.AddNode(shared);
    list.AddNode(shared);
    shared->GetAsParameter()->SetData("22", 2);
    EXPECT_EQ(ReadParameter(*list.GetEntry(0), text), "22");
    EXPECT_EQ(ReadParameter(*list.GetEntry(1), text), "22");
    EXPECT_EQ(list.GetEntry(1)->GetAsParameter(), shared.Get());
    ExpectInvalidArgument([&] { shared->GetChild(0); });
}

// A fixed-size cell takes a value of exactly its size; any other length is refused, never copied past
// the cell.
TEST(ETParameter, FixedCellsTakeExactlyTheirSize) {
    const int32_t value = -7;
    ETParameter parameter(&value, sizeof(value), false, nullptr);
    ETDataRequest integer = MakeRequest(4);
    ResetCell(integer);
    EXPECT_FALSE(parameter.RetrieveData(integer));
    int32_t read = 0;
    std::memcpy(&read, integer.GetSqlData()->GetBuffer(), sizeof(read));
    EXPECT_EQ(read, -7);

    ETDataRequest smallInt = MakeRequest(5);
    EXPECT_EQ(ThrownKey([&] { parameter.RetrieveData(smallInt); }), "LogicError");
    const std::string tooLong(64, 'x');
    parameter.SetData(tooLong.data(), tooLong.size());
    EXPECT_EQ(ThrownKey([&] { parameter.RetrieveData(integer); }), "LogicError");
}

TEST(ETValueList, DrivesItsEntriesInOrder) {
    ETValueList empty;
    empty.Open();
    empty.Reset();
    empty.Update();
    empty.Close();
    EXPECT_EQ(empty.GetNumChildren(), 0u);

    ETValueList list;
    list.AddNode(SharedPtr<ETValueExpr>(new ETVariableLiteral(orvex_wstring(u"first"))));
    list.AddNode(SharedPtr<ETValueExpr>(new ETParameter("second", 6, false, nullptr)));
    ExpectInvalidArgument([&] { list.AddNode(SharedPtr<ETValueExpr>()); });
    EXPECT_EQ(list.GetNumChildren(), 2u);
    EXPECT_EQ(list.GetNodeType(), 39);
    ETDataRequest text = MakeRequest(12, false, 20);
    ResetCell(text);
    EXPECT_FALSE(list.RetrieveData(1, text));
    EXPECT_EQ(Bytes(*text.GetSqlData()), "second");
    EXPECT_TRUE(list.IsOpen(0));
}

}  // namespace
}  // namespace Orvex::SQLEngine
