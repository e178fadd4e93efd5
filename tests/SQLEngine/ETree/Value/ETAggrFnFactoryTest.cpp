#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAvgAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETSumAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETSumIntervalSecondAggrFn.h"
#include "SQLEngine/ETree/Value/ETAggrFnFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "tests/DSI/TemporaryTable/StorageFixture.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"
#include "tests/SQLEngine/ETree/Value/AggregateFunctions/AggregateTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::SharedPtr;

template <class N>
bool Is(const SharedPtr<ETAggregateFn>& node) {
    return dynamic_cast<N*>(node.Get()) != nullptr;
}

class ETAggrFnFactoryTest : public DSI::Testing::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        m_context.Make();
    }

    // The node for kind and quantifier over an operand of the type.
    SharedPtr<ETAggregateFn> Make(int32_t kind, int32_t quantifier, int16_t sqlType,
                                  bool isUnsigned = false) {
        SharedPtr<AEValueExpr> argument(new Testing::TypedValue(sqlType, 0, -1, -1, isUnsigned));
        argument->GetColumnMetadata()->m_length = 20;
        AEAggrFunction aggregate(kind, quantifier, argument);
        return ETAggrFnFactory::MakeNewAggrFn(
            aggregate, SharedPtr<ETValueExpr>(new Testing::ScriptedOperand()), &m_cancel, *m_context.get());
    }

    Testing::TestContext m_context;
    SECancelFlag m_cancel{false};
};

TEST_F(ETAggrFnFactoryTest, ChoosesTheClassByKindQuantifierAndType) {
    struct Case {
        const char* name;
        int32_t kind;
        int32_t quantifier;
        int16_t sqlType;
        bool isUnsigned;
        const char16_t* logString;
        uint32_t reportedKind;
    };
    const Case cases[] = {
        {"CountGuid", 1, 0, -11, false, u"ETCountAggrFn", 1},
        {"CountDistinctBinary", 1, 1, -2, false, u"ETCountDistinctAggrFn", 1},
        {"MaxDistinctIsMax", 3, 1, 4, false, u"ETMaxAggrFn", 3},
        {"MinDate", 4, 0, 91, false, u"ETMinAggrFn", 4},
        {"MinVarchar", 4, 0, 12, false, u"ETExtremeCharAggrFn", 4},
        {"MaxWideChar", 3, 0, -8, false, u"ETExtremeCharAggrFn", 3},
        {"MaxVarbinary", 3, 0, -3, false, u"ETExtremeBinaryAggrFn", 3},
        {"SumDecimal", 7, 0, 3, false, u"ETSumAggrFn", 7},
        {"SumDistinctBit", 7, 1, -7, false, u"ETSumDistinctAggrFn", 7},
        {"SumDayToSecond", 7, 0, 110, false, u"ETSumIntervalSecondAggrFn", 7},
        {"SumDayToMinute", 7, 0, 109, false, u"ETSumAggrFn", 7},
        {"AvgDistinctSecond", 0, 1, 106, false, u"ETAvgDistinctIntervalSecondAggrFn", 0},
        {"AvgReal", 0, 0, 7, false, u"ETAvgAggrFn", 0},
        {"StddevInteger", 5, 0, 4, false, u"ETStdDevtAggrFn - Sample", 8},
        {"StddevPopDouble", 6, 0, 8, false, u"ETStdDevAggrFn - Population", 9},
        {"VarDistinctDecimal", 8, 1, 2, false, u"ETVarDistinctExactNumAggrFn - Sample", 8},
        {"VarPopSmallint", 9, 0, 5, true, u"ETVarAggrFn - Population", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SharedPtr<ETAggregateFn> node = Make(c.kind, c.quantifier, c.sqlType, c.isUnsigned);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->GetLogString(), c.logString);
        EXPECT_EQ(node->GetAggrFunctionID(), c.reportedKind);
        // MIN and MAX have no DISTINCT form.
        const bool distinct = c.quantifier == 1 && c.kind != 3 && c.kind != 4;
        EXPECT_EQ(node->GetSetQuantifier(), distinct ? 1 : 0);
        EXPECT_EQ(node->GetNodeType(), distinct ? 22 : 16);
    }
    // The unsigned flag picks the value type; BIT is always unsigned.
    EXPECT_TRUE((Is<ETSumAggrFn<double, unsigned char>>(Make(7, 0, -6, true))));
    EXPECT_TRUE((Is<ETSumAggrFn<double, unsigned char>>(Make(7, 0, -7))));
    EXPECT_TRUE((Is<ETSumAggrFn<double, signed char>>(Make(7, 0, -6))));
    EXPECT_TRUE((Is<ETAvgAggrFn<double, unsigned long long>>(Make(0, 0, -5, true))));
    using DaySecondSum =
        ETSumIntervalSecondAggrFn<Support::TDWDaySecondInterval, Support::TDWDaySecondInterval>;
    EXPECT_TRUE((Is<DaySecondSum>(Make(7, 0, 110))));
}

TEST_F(ETAggrFnFactoryTest, RefusesWhatTheKindCannotTake) {
    // Valid SQL that no MIN or MAX node serves: an error naming the type and the function.
    Testing::ExpectError<SESqlErrorException>([&] { Make(4, 0, -10); }, "InvalidOperandTypeForSetFn");
    Testing::ExpectError<SESqlErrorException>([&] { Make(3, 0, -1); }, "InvalidOperandTypeForSetFn");
    Testing::ExpectError<SESqlErrorException>([&] { Make(4, 1, -11); }, "InvalidOperandTypeForSetFn");
    // A type the algebra tree should have refused, as only a faulty tree brings it.
    struct Case {
        int32_t kind;
        int32_t quantifier;
        const char* line;
    };
    const Case cases[] = {{0, 0, "825"}, {0, 1, "821"}, {7, 0, "903"}, {7, 1, "899"},
                          {5, 0, "872"}, {6, 1, "887"}, {8, 0, "922"}, {9, 1, "937"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SharedPtr<AEValueExpr> argument(new Testing::TypedValue(4));
        AEAggrFunction aggregate(c.kind, c.quantifier, argument);
        argument->GetMetadata()->SetSqlType(91);
        Testing::ExpectError<SEInvalidArgumentException>(
            [&] {
                ETAggrFnFactory::MakeNewAggrFn(aggregate,
                                               SharedPtr<ETValueExpr>(new Testing::ScriptedOperand()),
                                               &m_cancel, *m_context.get());
            },
            "InvalidArgument", {"ETree\\Value\\ETAggrFnFactory", c.line});
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
