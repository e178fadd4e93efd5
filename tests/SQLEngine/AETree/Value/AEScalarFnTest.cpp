#include "SQLEngine/AETree/Value/AEScalarFn.h"

#include <sqlext.h>

#include <gtest/gtest.h>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEScalarFnMetadataFactory.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::TypedValue;

// A call typed as the builder types it: factory first, then the node.
AutoPtr<AEScalarFn> Call(const char16_t* name, int32_t id, std::vector<SharedPtr<AEValueExpr>> values) {
    AutoPtr<AEValueList> args(new AEValueList());
    for (auto& v : values) {
        args->AddNode(v);
    }
    AutoPtr<Support::SqlTypeMetadata> result;
    AutoPtr<DSI::DSIColumnMetadata> column;
    AEScalarFnMetadataFactory::TypeList types;
    AEScalarFnMetadataFactory::MakeResultMetadata(nullptr, name, id, args.get(), result, column, types);
    AutoPtr<AEScalarFn> call(
        new AEScalarFn(name, id, std::move(result), std::move(column), std::move(args), std::move(types)));
    AEScalarFnMetadataFactory::CheckArgumentTypes(nullptr, name, id, call->GetArguments());
    return call;
}

TEST(AEScalarFn, HoldsTheTypedCall) {
    SharedPtr<AEValueExpr> text(new TypedValue(SQL_VARCHAR, 40));
    AutoPtr<AEScalarFn> call = Call(u"lcase", 4, {text});
    EXPECT_EQ(Testing::Utf8(call->GetLogString()), "AEScalarFn: LCASE");
    EXPECT_EQ(call->GetMetadata()->GetSqlType(), SQL_CHAR);
    EXPECT_EQ(call->GetColumnMetadata()->m_length, 40u);
    EXPECT_TRUE(call->GetColumnMetadata()->m_isUnnamed);
    ASSERT_EQ(call->GetArgumentMetadata().size(), 1u);
    EXPECT_EQ(call->GetNumChildren(), 1u);
    EXPECT_EQ(call->GetArguments()->GetParent(), call.get());
    Testing::ExpectInvalidOperation([&] { call->SetArguments(AutoPtr<AEValueList>(new AEValueList())); },
                                    "SetArguments");

    AutoPtr<AEScalarFn> copy(call->Clone());
    EXPECT_TRUE(copy->IsEqual(call.get()));
    EXPECT_NE(copy->GetArgumentMetadata()[0].get(), call->GetArgumentMetadata()[0].get());
    EXPECT_NE(copy->GetArguments(), call->GetArguments());
}

TEST(AEScalarFn, RetypesOnlyWhenTheResultChanges) {
    SharedPtr<AEValueExpr> text(new TypedValue(SQL_VARCHAR, 40));
    AutoPtr<AEScalarFn> call = Call(u"UCASE", 18, {text});
    EXPECT_FALSE(call->UpdateMetadata(nullptr));
    text->GetMetadata()->SetLengthOrIntervalPrecision(500);
    EXPECT_TRUE(call->UpdateMetadata(nullptr));
    EXPECT_EQ(call->GetMetadata()->GetSqlType(), SQL_VARCHAR);
    EXPECT_EQ(call->GetColumnMetadata()->m_length, 500u);
    EXPECT_EQ(call->GetArgumentMetadata()[0]->GetLength(), 500u);
}

TEST(AEScalarFn, RetypesWhenOnlyPrecisionOrScaleChange) {
    SharedPtr<AEValueExpr> number(new TypedValue(SQL_DECIMAL, 0, 10, 2));
    AutoPtr<AEScalarFn> call = Call(u"ABS", 42, {number});
    ASSERT_EQ(call->GetMetadata()->GetSqlType(), SQL_DECIMAL);
    EXPECT_FALSE(call->UpdateMetadata(nullptr));
    number->GetMetadata()->SetScale(6);
    EXPECT_TRUE(call->UpdateMetadata(nullptr));
    EXPECT_EQ(call->GetMetadata()->GetScale(), 6);
    number->GetMetadata()->SetPrecision(18);
    EXPECT_TRUE(call->UpdateMetadata(nullptr));
    EXPECT_EQ(call->GetMetadata()->GetPrecision(), 18);
    EXPECT_EQ(call->GetArgumentMetadata()[0]->GetPrecision(), 18);
}

TEST(AEScalarFn, UnknownFunctionsCompareByName) {
    const auto unknown = [](const char16_t* name) {
        return AutoPtr<AEScalarFn>(
            new AEScalarFn(name, 75, Testing::MakeType(SQL_INTEGER), nullptr, nullptr, {}));
    };
    EXPECT_TRUE(unknown(u"myfn")->IsEqualIgnoringChildren(unknown(u"MYFN").get()));
    EXPECT_FALSE(unknown(u"myfn")->IsEqualIgnoringChildren(unknown(u"other").get()));
    EXPECT_EQ(unknown(u"myfn")->GetNumChildren(), 0u);
    Testing::ExpectInvalidArgument([] { AEScalarFn(u"PI", 56, nullptr, nullptr, nullptr, {}); });
}

TEST(AEValueSubQuery, TypedAsTheSubquerysFirstColumn) {
    AEValueSubQuery value(AutoPtr<AERelationalExpr>(Testing::MakeTableNode(u"t", {u"a", u"b"}).release()),
                          true);
    EXPECT_TRUE(value.IsCorrelated());
    EXPECT_EQ(value.GetMetadata()->GetSqlType(), SQL_INTEGER);
    EXPECT_EQ(value.GetNumChildren(), 1u);
    AutoPtr<AEValueSubQuery> copy(value.Clone());
    EXPECT_TRUE(copy->IsCorrelated());
    EXPECT_NE(copy->GetOperand(), value.GetOperand());
    EXPECT_EQ(copy->GetOperand()->GetParent(), copy.get());
}

}  // namespace
}  // namespace Orvex::SQLEngine
