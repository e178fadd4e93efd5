#include "SQLEngine/ETree/Value/ETScalarFnFactory.h"

#include <sqlext.h>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Value/AEScalarFnId.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/ETree/Value/ScalarFnTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using namespace Testing;

// A call whose result and argument types are given outright, as a data source's coercion may give
// them, over arguments that are never read.
struct RawCall {
    RawCall(int32_t id, int16_t resultType, std::vector<int16_t> argumentTypes, bool resultUnsigned = false) {
        AutoPtr<AEValueList> aeArgs(new AEValueList());
        AEScalarFn::TypeList types;
        for (int16_t type : argumentTypes) {
            aeArgs->AddNode(SharedPtr<AEValueExpr>(new TypedValue(type, 5)));
            types.push_back(MakeType(type, 5));
            arguments->AddNode(SharedPtr<ETValueExpr>(new ScriptedArgument(std::nullopt)));
        }
        call.reset(new AEScalarFn(u"fn", id, MakeType(resultType, 5, -1, -1, resultUnsigned), nullptr,
                                  std::move(aeArgs), std::move(types)));
        context = engine.MakeContext();
    }
    SharedPtr<ETValueExpr> Make() {
        return ETScalarFnFactory::MakeNewScalarFn(*call, *context, std::move(arguments));
    }

    TestEngine engine;
    SharedPtr<DSIExtDataEngineContext> context;
    AutoPtr<AEScalarFn> call;
    AutoPtr<ETValueList> arguments{new ETValueList()};
};

TEST(ETScalarFnFactory, PicksTheFormByTheTypeTheRuleTests) {
    struct Case {
        int32_t id;
        int16_t result;
        std::vector<int16_t> arguments;
        const char* logString;
    };
    const Case cases[] = {
        {FN_ABS, SQL_FLOAT, {SQL_FLOAT}, "ETAbsFn"},
        {FN_CEILING, SQL_REAL, {SQL_REAL}, "ETCeilingFn"},
        {FN_MOD, SQL_DECIMAL, {SQL_DECIMAL, SQL_DECIMAL}, "ETModFn"},
        {FN_ROUND, SQL_BIGINT, {SQL_BIGINT, SQL_INTEGER}, "ETRoundFn"},
        {FN_SIGN, SQL_DOUBLE, {SQL_DOUBLE}, "ETSignFn"},
        {FN_ATAN2, SQL_DOUBLE, {SQL_DOUBLE, SQL_DOUBLE}, "ETATan2Fn"},
        {FN_PI, SQL_DOUBLE, {SQL_INTEGER}, "ETPiFn"},
        {FN_IFNULL, SQL_INTEGER, {SQL_INTEGER, SQL_INTEGER}, "ETIfNullFn"},
        {FN_CURRENT_DATE, SQL_TYPE_DATE, {}, "ETCurDateFn"},
        {FN_CURTIME, SQL_TYPE_TIME, {}, "ETCurTimeFn"},
        {FN_LOWER, SQL_WVARCHAR, {SQL_WVARCHAR}, "ETLCaseFn"},
        {FN_UPPER, SQL_VARCHAR, {SQL_VARCHAR}, "ETUCaseFn"},
        // The character flag never refuses: a type without it reads as wide.
        {FN_LENGTH, SQL_INTEGER, {SQL_BINARY}, "ETLengthFn"},
        {FN_INSERT, SQL_BINARY, {SQL_BINARY, SQL_INTEGER, SQL_INTEGER, SQL_BINARY}, "ETInsertFn"},
        {FN_SPACE, SQL_VARCHAR, {SQL_INTEGER}, "ETSpaceFn"},
        {FN_TIMESTAMPDIFF,
         SQL_BIGINT,
         {SQL_CHAR, SQL_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP},
         "ETTimestampDiffFn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logString);
        RawCall call(c.id, c.result, c.arguments);
        SharedPtr<ETValueExpr> node = call.Make();
        EXPECT_EQ(Utf8(node->GetLogString()), c.logString);
        EXPECT_EQ(node->GetNodeType(), 32);
        // A function without arguments drops a list it was handed.
        EXPECT_EQ(node->GetNumChildren(), c.id == FN_PI ? 0u : c.arguments.size());
    }
}

TEST(ETScalarFnFactory, RefusesTypesWithoutAForm) {
    struct Case {
        int32_t id;
        int16_t result;
        std::vector<int16_t> arguments;
        const char* typeName;
    };
    const Case cases[] = {
        {FN_ABS, SQL_BIT, {SQL_BIT}, "SQL_BIT"},
        {FN_FLOOR, SQL_VARCHAR, {SQL_VARCHAR}, "SQL_VARCHAR"},
        {FN_ROUND, SQL_TYPE_DATE, {SQL_TYPE_DATE, SQL_INTEGER}, "SQL_TYPE_DATE"},
        {FN_SIGN, SQL_BIT, {SQL_BIT}, "SQL_BIT"},
        {FN_TRUNCATE, SQL_INTERVAL_DAY, {SQL_INTERVAL_DAY, SQL_INTEGER}, "SQL_INTERVAL_DAY"},
        // Rule A tests the first argument's type, the others the result's.
        {FN_ASCII, SQL_INTEGER, {SQL_BINARY}, "SQL_BINARY"},
        {FN_LOCATE2, SQL_INTEGER, {SQL_BINARY, SQL_VARCHAR}, "SQL_BINARY"},
        {FN_SOUNDEX, SQL_CHAR, {SQL_BINARY}, "SQL_BINARY"},
        {FN_LEFT, SQL_BINARY, {SQL_VARCHAR, SQL_INTEGER}, "SQL_BINARY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeName);
        RawCall call(c.id, c.result, c.arguments);
        try {
            call.Make();
            ADD_FAILURE() << "built";
        } catch (const SESqlErrorException& e) {
            EXPECT_EQ(Utf8(e.GetMessageKeyOrText()), "InvalidSqlDataType");
            ASSERT_EQ(e.GetMessageParams().size(), 3u);
            EXPECT_EQ(Utf8(e.GetMessageParams()[0]), c.typeName);
            EXPECT_EQ(Utf8(e.GetMessageParams()[1]), "ETree\\Value\\ETScalarFnFactory");
        }
    }
}

TEST(ETScalarFnFactory, RefusesConversionsAndUnknownIds) {
    EXPECT_EQ(ThrownKey([] { RawCall(FN_CAST, SQL_INTEGER, {SQL_VARCHAR}).Make(); }), "LogicError");
    EXPECT_EQ(ThrownKey([] { RawCall(FN_CONVERT, SQL_INTEGER, {SQL_VARCHAR}).Make(); }), "LogicError");
    EXPECT_EQ(ThrownKey([] { RawCall(75, SQL_INTEGER, {}).Make(); }), "InvalidArgument");
    EXPECT_EQ(ThrownKey([] { RawCall(-1, SQL_INTEGER, {}).Make(); }), "InvalidArgument");
    // Fewer arguments than the function reads could never be evaluated.
    EXPECT_EQ(ThrownKey([] { RawCall(FN_ATAN2, SQL_DOUBLE, {SQL_DOUBLE}).Make(); }), "InvalidArgument");
}

TEST(ETScalarFnFactory, ArgumentNodesFollowTheProtocol) {
    FnCall atan2(FN_ATAN2, {Fixed(SQL_DOUBLE, 1.0), Fixed(SQL_DOUBLE, 1.0)});
    ETValueExpr& node = atan2.Node();
    EXPECT_EQ(node.GetChild(1), &atan2.Value(1));
    EXPECT_EQ(ThrownKey([&] { node.GetChild(2); }), "InvalidArgument");
    EXPECT_TRUE(node.IsOpen());
    atan2.Value(0).Close();
    EXPECT_FALSE(node.IsOpen());
    node.Close();
    EXPECT_FALSE(atan2.Value(1).IsOpen());
    // Reopened, the node serves values again through the requests it made at construction.
    node.Open();
    EXPECT_DOUBLE_EQ(atan2.Fixed<double>(), 0.78539816339744828);
    EXPECT_EQ(atan2.Value(0).m_retrievals, 1);

    FnCall pi(FN_PI, {});
    EXPECT_EQ(ThrownKey([&] { pi.Node().GetChild(0); }), "InvalidOperation");
}

}  // namespace
}  // namespace Orvex::SQLEngine
