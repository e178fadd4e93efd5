#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtNameKey.h"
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

// Only the exact text "Y" turns a switch on.
TEST(DSIExtDataEngineContext, ASwitchIsOnOnlyForTheExactTextY) {
    struct SwitchCase {
        Support::AutoPtr<AttributeData> value;
        bool on;
    };
    SwitchCase cases[] = {
        {AttributeData::MakeNewWString(orvex_wstring(u"Y")), true},
        {AttributeData::MakeNewWString(orvex_wstring(u"y")), false},
        {AttributeData::MakeNewWString(orvex_wstring(u"YES")), false},
        {AttributeData::MakeNewWString(orvex_wstring(u"")), false},
        {AttributeData::MakeNewWString(orvex_wstring()), false},
        {AttributeData::MakeNewUInt32(1), false},
    };
    for (const SwitchCase& c : cases) {
        EXPECT_EQ(DSIExtDataEngineContext::IsExactlyYes(c.value.get()), c.on);
    }
}

// The first keys sit in the context itself and later ones in a list: both keep the first copy.
TEST(DSIExtDataEngineContext, ManyConnectionKeysAreEachReadOnce) {
    TestEngine test;
    auto context = test.MakeContext();
    const std::vector<int32_t> keys{16, 17, 22, 57, 65, 67, 89, 99, 62, 80, 76, 77};
    std::vector<const AttributeData*> first;
    for (int32_t key : keys) {
        first.push_back(context->GetConnectionProperty(key));
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(context->GetConnectionProperty(keys[i]), first[i]);
        EXPECT_EQ(test.Connection().properties.Reads(keys[i]), 1);
    }
    EXPECT_EQ(*first[7]->GetWStringValue(), orvex_wstring(u"schema"));
    EXPECT_EQ(first[10]->GetUInt16Value(), 128);
}

// Statements of one engine share their copies of the connection's values: a change between two
// Prepares reaches the later statement only, whether the value, the type or both changed.
TEST(DSIExtDataEngineContext, EachStatementKeepsTheConnectionValuesOfItsPrepare) {
    using Make = Support::AutoPtr<AttributeData> (*)();
    struct ContextPropertyCase {
        Make before;
        Make after;
        const char* shown;
        const char* shownAfter;
    };
    const auto show = [](const AttributeData* value) -> std::string {
        switch (value->GetType()) {
        case Support::ATTR_WSTRING:
            return value->GetWStringValue() == nullptr
                       ? "null"
                       : "'" + value->GetWStringValue()->GetAsEncodedString(Support::ENC_UTF8) + "'";
        case Support::ATTR_INT32:
            return "i32 " + std::to_string(value->GetInt32Value());
        case Support::ATTR_UINT32:
            return "u32 " + std::to_string(value->GetUInt32Value());
        case Support::ATTR_UINT16:
            return "u16 " + std::to_string(value->GetUInt16Value());
        default:
            return "other";
        }
    };
    const ContextPropertyCase cases[] = {
        {[] { return AttributeData::MakeNewInt32(0); }, [] { return AttributeData::MakeNewInt32(1); },
         "i32 0", "i32 1"},
        {[] { return AttributeData::MakeNewUInt32(5); }, [] { return AttributeData::MakeNewUInt16(5); },
         "u32 5", "u16 5"},
        {[] { return AttributeData::MakeNewWString(orvex_wstring(u"Y")); },
         [] { return AttributeData::MakeNewWString(orvex_wstring(u"N")); }, "'Y'", "'N'"},
        {[] { return AttributeData::MakeNewWString(orvex_wstring(u"ab")); },
         [] { return AttributeData::MakeNewWString(orvex_wstring(u"ab")); }, "'ab'", "'ab'"},
        {[] { return AttributeData::MakeNewWString(Support::AutoPtr<orvex_wstring>()); },
         [] { return AttributeData::MakeNewWString(orvex_wstring(u"")); }, "null", "''"},
    };
    constexpr int32_t kContextTestKey = 40;
    for (const ContextPropertyCase& c : cases) {
        TestEngine test;
        test.Set(kContextTestKey, c.before());
        auto first = test.MakeContext();
        EXPECT_EQ(show(first->GetConnectionProperty(kContextTestKey)), c.shown);
        auto second = test.MakeContext();
        EXPECT_EQ(show(second->GetConnectionProperty(kContextTestKey)), c.shown);
        test.Set(kContextTestKey, c.after());
        auto third = test.MakeContext();
        EXPECT_EQ(show(third->GetConnectionProperty(kContextTestKey)), c.shownAfter);
        EXPECT_EQ(show(first->GetConnectionProperty(kContextTestKey)), c.shown);
        second = Support::SharedPtr<DSIExtDataEngineContext>();
        first = Support::SharedPtr<DSIExtDataEngineContext>();
        EXPECT_EQ(show(third->GetConnectionProperty(kContextTestKey)), c.shownAfter);
    }
}

// A context that reads a key for the first time after another statement saw a changed value takes its
// copy from the engine's newer copies: it must keep those alive too, after the statements that made
// them are gone and the engine has moved on again.
TEST(DSIExtDataEngineContext, LaterFirstReadsKeepTheirCopiesAlive) {
    constexpr int32_t kFirstKey = 40;
    constexpr int32_t kLaterKey = 41;
    TestEngine test;
    test.Set(kFirstKey, AttributeData::MakeNewWString(orvex_wstring(u"first")));
    test.Set(kLaterKey, AttributeData::MakeNewUInt32(1));
    auto early = test.MakeContext();
    early->GetConnectionProperty(kFirstKey);
    test.Set(kFirstKey, AttributeData::MakeNewWString(orvex_wstring(u"second")));
    auto middle = test.MakeContext();
    EXPECT_EQ(*middle->GetConnectionProperty(kFirstKey)->GetWStringValue(), orvex_wstring(u"second"));
    EXPECT_EQ(early->GetConnectionProperty(kLaterKey)->GetUInt32Value(), 1u);
    test.Set(kLaterKey, AttributeData::MakeNewUInt32(2));
    auto late = test.MakeContext();
    EXPECT_EQ(late->GetConnectionProperty(kLaterKey)->GetUInt32Value(), 2u);
    middle = Support::SharedPtr<DSIExtDataEngineContext>();
    EXPECT_EQ(*early->GetConnectionProperty(kFirstKey)->GetWStringValue(), orvex_wstring(u"first"));
    EXPECT_EQ(early->GetConnectionProperty(kLaterKey)->GetUInt32Value(), 1u);
    EXPECT_EQ(*late->GetConnectionProperty(kFirstKey)->GetWStringValue(), orvex_wstring(u"second"));
    EXPECT_EQ(test.Connection().properties.Reads(kLaterKey), 2);
}

// Every marker and every query block reads these; the context reads each once, and a failed read is
// tried again at the next asking.
TEST(DSIExtDataEngineContext, MarkerFloorsAndIdentifierCaseAreReadOnce) {
    TestEngine test;
    test.Set(65, AttributeData::MakeNewUInt32(30));
    test.Set(67, AttributeData::MakeNewUInt32(40));
    test.Set(57, AttributeData::MakeNewUInt16(3));
    test.SetEngineSwitch(11, u"N");
    auto context = test.MakeContext();
    for (int i = 0; i < 3; ++i) {
        const DSIExtDataEngineContext::ParameterLengthFloors& floors = context->GetParameterLengthFloors();
        EXPECT_EQ(floors.binary, 30u);
        EXPECT_EQ(floors.character, 40u);
        EXPECT_FALSE(floors.apply);
        EXPECT_TRUE(context->AreIdentifiersCaseSensitive());
    }
    for (int32_t key : {57, 65, 67}) {
        EXPECT_EQ(test.Connection().properties.Reads(key), 1);
    }

    TestEngine other;
    other.Set(57, AttributeData::MakeNewUInt16(1));
    other.Engine().SetProperty(11, AttributeData::MakeNewWString(orvex_wstring(u"Y")));
    auto missing = other.MakeContext();
    EXPECT_FALSE(missing->AreIdentifiersCaseSensitive());
    other.Connection().properties.Remove(67);
    EXPECT_ANY_THROW(missing->GetParameterLengthFloors());
    other.Set(67, AttributeData::MakeNewUInt32(9));
    EXPECT_EQ(missing->GetParameterLengthFloors().character, 9u);
    EXPECT_TRUE(missing->GetParameterLengthFloors().apply);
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
        // The literal width is read at the first literal, not for a statement that has none.
        EXPECT_EQ(test.Connection().properties.Reads(17), 0);
        EXPECT_EQ(context->GetLiteralFlag(), c.literalFlag);
        EXPECT_EQ(context->GetLiteralFlag(), c.literalFlag);
        EXPECT_EQ(test.Connection().properties.Reads(17), 1);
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

// Short ASCII names are folded in place and others get a key made: every name sought, short or long,
// ASCII or not, a prefix of a listed name or beyond all of them, must find what the keys themselves say.
TEST(DSIExtDataEngineContext, TypeNameLookupAgreesWithTheNameKeys) {
    const std::vector<Testing::TestTypeName> listed{{u"CHAR", 1},
                                                    {u"CHARACTER VARYING", 12},
                                                    {u"INTERVAL DAY TO SECOND", 110},
                                                    {u"\u00c4RGER", 4},
                                                    {u"Z", 5},
                                                    {u"A VERY LONG TYPE NAME OF FORTY CHARACTERS", 7},
                                                    {u"", 9}};
    const char16_t* sought[] = {u"char",
                                u"CHA",
                                u"CHARACTER",
                                u"character varying",
                                u"Interval Day To Second",
                                u"\u00e4rger",
                                u"\u00c4rger",
                                u"z",
                                u"zz",
                                u"a very long type name of forty characters",
                                u"A VERY LONG TYPE NAME OF FORTY CHARACTERZ",
                                u"",
                                u"@",
                                u"\u00e9"};
    TestEngine test;
    test.Engine().SetTypeNames(listed);
    auto context = test.MakeContext();
    for (const char16_t* name : sought) {
        SCOPED_TRACE(orvex_wstring(name).GetAsEncodedString(Support::ENC_UTF8));
        const std::u16string key = DSIExtNameKey::Make(orvex_wstring(name), false);
        int16_t expected = 0;
        for (const Testing::TestTypeName& type : listed) {
            if (DSIExtNameKey::Make(orvex_wstring(type.name), false) == key) {
                expected = type.sqlType;
                break;
            }
        }
        EXPECT_EQ(context->GetSqlTypeForTypeName(orvex_wstring(name)), expected);
    }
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
// the parameters are reported by number whatever order they were built in. Markers registered in
// rising order share one list until the first that is not: each case checks the lists against the
// registrations themselves, including after the context forgets them.
TEST(DSIExtDataEngineContext, ParametersAreListedOncePerNumberInNumberOrder) {
    struct Marker {
        uint16_t number;
        bool useDefault;
    };
    struct ParameterCase {
        const char* name;
        std::vector<Marker> markers;
    };
    const ParameterCase cases[] = {
        {"BuiltOutOfOrderWithACopyAndADefault", {{2, false}, {1, false}, {1, false}, {3, true}}},
        {"Rising", {{1, false}, {2, false}, {3, false}}},
        {"RisingThenACopy", {{1, false}, {2, false}, {2, false}}},
        {"RisingThenALowerNumber", {{1, false}, {3, false}, {2, false}}},
        {"DefaultFirst", {{1, true}, {2, false}, {3, false}}},
        {"RisingThenADefault", {{1, false}, {2, false}, {3, true}, {4, false}}},
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        auto context = test.MakeContext();
        std::vector<std::unique_ptr<AEParameter>> markers;
        for (const Marker& marker : c.markers) {
            markers.push_back(std::make_unique<AEParameter>(marker.number, marker.useDefault, context.Get()));
        }
        for (int round = 0; round < 2; ++round) {
            std::vector<AEParameter*> all;
            std::map<uint16_t, AEParameter*> ordinary;
            std::map<uint16_t, AEParameter*> defaulted;
            for (const auto& marker : markers) {
                context->AddParameter(marker.get());
                all.push_back(marker.get());
                (marker->UseDefaultValue() ? defaulted : ordinary)
                    .emplace(marker->GetParameterIndex(), marker.get());
            }
            const auto values = [](const std::map<uint16_t, AEParameter*>& byNumber) {
                std::vector<AEParameter*> listed;
                for (const auto& [number, parameter] : byNumber) {
                    listed.push_back(parameter);
                }
                return listed;
            };
            EXPECT_EQ(context->GetAllParameters(), all);
            EXPECT_EQ(context->GetParameters(), values(ordinary));
            EXPECT_EQ(context->GetDefaultParameters(), values(defaulted));
            context->ForgetParameters();
            EXPECT_TRUE(context->GetAllParameters().empty());
            EXPECT_TRUE(context->GetParameters().empty());
            EXPECT_TRUE(context->GetDefaultParameters().empty());
        }
    }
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
