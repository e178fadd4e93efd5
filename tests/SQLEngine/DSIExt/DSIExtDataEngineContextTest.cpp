#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/ICellComparatorFactory.h"
#include "SQLEngine/DSIExt/ICollatorFactory.h"
#include "SQLEngine/DSIExt/IColumnFactory.h"
#include "SQLEngine/DSIExt/IFunctorFactory.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AttributeData;
using Support::orvex_wstring;
using Testing::TestEngine;

TEST(DSIExtDataEngineContext, CurrentCatalogIsReadOnlyWhenCatalogsAreSupported) {
    for (const char16_t* support : {u"Y", u"N", u"y"}) {
        TestEngine test;
        test.Set(9, AttributeData::MakeNewWString(orvex_wstring(support)));
        auto context = test.MakeContext();
        EXPECT_EQ(test.Connection().properties.Reads(22),
                  orvex_wstring(support) == orvex_wstring(u"Y") ? 1 : 0);
        // Cached: a second read does not reach the connection.
        context->GetConnectionProperty(9);
        EXPECT_EQ(test.Connection().properties.Reads(9), 1);
    }
}

TEST(DSIExtDataEngineContext, FlagsComeFromTheConnectionAndTheFrozenProperties) {
    struct Case {
        int32_t ansiApp;
        const char16_t* caseSwitch;
        bool literalFlag;
        bool caseInsensitive;
    };
    const Case cases[] = {{0, u"N", true, false},      {1, u"y", false, true}, {1, u"Y", false, true},
                          {2, u"x", false, false},     {1, u"", false, false}, {1, u"yy", false, false},
                          {1, u"\u1e8e", false, false}};
    for (const Case& c : cases) {
        TestEngine test;
        test.Set(17, AttributeData::MakeNewInt32(c.ansiApp));
        test.SetEngineSwitch(0, c.caseSwitch);
        auto context = test.MakeContext();
        EXPECT_EQ(context->GetLiteralFlag(), c.literalFlag);
        EXPECT_EQ(context->GetCaseInsensitiveFlag(), c.caseInsensitive);
    }
}

TEST(DSIExtDataEngineContext, RefusesANullStatementAndUnknownProperties) {
    TestEngine test;
    EXPECT_ANY_THROW(DSIExtDataEngineContext(nullptr, &test.Engine()));
    auto context = test.MakeContext();
    EXPECT_EQ(Testing::EngineErrorParams([&] { context->GetProperty(12); }, "InvalidDataEngineProp"),
              std::vector<std::string>{"12"});
}

TEST(DSIExtDataEngineContext, TypeNamesMatchWithoutCaseAndAreReadOnce) {
    TestEngine test;
    // Of two names that differ in case, the first in the sorted type information (by type code) stays.
    test.Engine().SetTypeNames({{u"VARCHAR", 12}, {u"varchar", -9}, {u"STRING", -1}, {u"\u00c4RGER", 4}});
    auto context = test.MakeContext();
    EXPECT_EQ(context->GetSqlTypeForTypeName(orvex_wstring(u"Varchar")), -9);
    EXPECT_EQ(context->GetSqlTypeForTypeName(orvex_wstring(u"String")), -1);
    EXPECT_EQ(context->GetSqlTypeForTypeName(orvex_wstring(u"\u00e4rger")), 4);
    EXPECT_EQ(context->GetSqlTypeForTypeName(orvex_wstring(u"BLOB")), 0);
    EXPECT_EQ(test.Engine().m_typeInfoReads, 1);
}

// Each Prepare makes a fresh context; the type names read for one statement serve the next.
TEST(DSIExtDataEngineContext, TypeNamesAreReadOncePerDataEngine) {
    TestEngine test;
    test.Engine().SetTypeNames({{u"VARCHAR", 12}});
    test.Engine().m_onStatements = [](Support::AutoPtr<AEStatements>) {};
    for (int i = 0; i < 3; ++i) {
        test.Engine().Prepare(orvex_wstring(u"SELECT CAST(1 AS VARCHAR)"));
    }
    EXPECT_EQ(test.Engine().m_typeInfoReads, 1);
}

TEST(DSIExtDataEngineContext, NameAfterANullRowIsStillRead) {
    TestEngine test;
    test.Engine().SetTypeNames({{nullptr, 1}, {u"VARCHAR", 12}});
    EXPECT_EQ(test.MakeContext()->GetSqlTypeForTypeName(orvex_wstring(u"varchar")), 12);
}

// A marker that the builders make twice (BETWEEN, COALESCE) is one parameter to the application, and
// the parameters are reported by number whatever order they were built in.
TEST(DSIExtDataEngineContext, ParametersAreListedOncePerNumberInNumberOrder) {
    TestEngine test;
    auto context = test.MakeContext();
    AEParameter second(2, false, context.Get());
    AEParameter first(1, false, context.Get());
    AEParameter firstAgain(1, false, context.Get());
    AEParameter defaulted(3, true, context.Get());
    for (AEParameter* parameter : {&second, &first, &firstAgain, &defaulted}) {
        context->AddParameter(parameter);
    }
    EXPECT_EQ(context->GetAllParameters(),
              (std::vector<AEParameter*>{&second, &first, &firstAgain, &defaulted}));
    EXPECT_EQ(context->GetParameters(), (std::vector<AEParameter*>{&first, &second}));
    EXPECT_EQ(context->GetDefaultParameters(), (std::vector<AEParameter*>{&defaulted}));
}

TEST(DSIExtDataEngineContext, MakesEveryBehaviourHookThroughTheEngine) {
    TestEngine test;
    auto context = test.MakeContext();
    auto* provider = static_cast<Testing::RecordingBehaviorProvider*>(context->GetCustomBehaviorProvider());
    ASSERT_NE(provider, nullptr);
    EXPECT_NE(provider->GetRecordingHandler(), nullptr);
    EXPECT_NE(provider->GetCellComparatorFactory(), nullptr);
    EXPECT_NE(provider->GetFunctorFactory(), nullptr);
    EXPECT_NE(provider->GetCollatorFactory(), nullptr);
    EXPECT_NE(provider->GetColumnFactory(), nullptr);
    Support::AutoPtr<Support::SqlTypeMetadata> integer =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(4, false, 0);
    EXPECT_EQ(provider->GetCellComparatorFactory()->CreateCellComparator(*integer), nullptr);
    EXPECT_EQ(provider->GetFunctorFactory()->CreateComparisonFunctor(0, *integer, nullptr, nullptr), nullptr);
    EXPECT_EQ(provider->GetFunctorFactory()->CreateBinaryArithmeticFunctor(0, *integer), nullptr);
    EXPECT_EQ(provider->GetFunctorFactory()->CreateUnaryFunctor(*integer), nullptr);
}

}  // namespace
}  // namespace Orvex::SQLEngine
