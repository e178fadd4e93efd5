#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSICollation.h"
#include "DSI/DSIException.h"
#include "DSI/MemoryManager.h"
#include "SQLEngine/AETree/SESqlEngineException.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAvgDistinctAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETCountDistinctAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevDistinctAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETStdDevDistinctExactNumAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETSumDistinctAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarDistinctAggrFn.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETVarDistinctExactNumAggrFn.h"
#include "SQLEngine/ETree/Value/ETDistinctValueStore.h"
#include "SQLEngine/TemporaryTable/ETBinaryCellComparator.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "tests/DSI/TemporaryTable/StorageFixture.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"
#include "tests/SQLEngine/ETree/Value/AggregateFunctions/AggregateTestSupport.h"
#include "tests/SQLEngine/TemporaryTable/CancellingComparatorProvider.h"

namespace Orvex::SQLEngine {
namespace {

using Support::TDWExactNumericType;
using Support::TDWSingleFieldInterval;
using Testing::Cell;
using Testing::Cells;
using Testing::Fixture;
using Testing::ResultReader;
namespace AggrSql = Testing::AggrSql;

class ETDistinctAggrFnTest : public DSI::Testing::StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        m_context.Make();
    }

    DSIExtDataEngineContext& Context() { return *m_context.get(); }

    Testing::TestContext m_context;
    SECancelFlag m_cancel{false};
};

TEST_F(ETDistinctAggrFnTest, EachDistinctValueCountsOnce) {
    Fixture fixture(AggrSql::kInteger);
    Support::SqlTypeMetadata* type = fixture.type.get();
    ETSumDistinctAggrFn<double, int> sum(fixture.operand, type, 10, &m_cancel, Context());
    ETAvgDistinctAggrFn<double, int> avg(fixture.operand, type, 10, 0, &m_cancel, Context());
    ETVarDistinctAggrFn<double, int> varPop(fixture.operand, type, 10, 0, &m_cancel, Context(), true);
    ETStdDevDistinctAggrFn<double, int> stdDev(fixture.operand, type, 10, 0, &m_cancel, Context(), false);
    ETCountDistinctAggrFn count(fixture.operand, type, 10, &m_cancel, Context());
    struct Case {
        ETAggregateFn* aggregate;
        double expected;
    };
    const Case cases[] = {{&sum, 8.0}, {&avg, 4.0}, {&varPop, 1.0}, {&stdDev, 1.4142135623730951}};
    const std::vector<Cell> rows = Cells<int>({5, 3, 5, std::nullopt, 3, 5});
    ResultReader reader(AggrSql::kDouble);
    for (const Case& c : cases) {
        SCOPED_TRACE(Testing::Utf8(c.aggregate->GetLogString()));
        EXPECT_EQ(c.aggregate->GetNodeType(), 22);
        EXPECT_EQ(c.aggregate->GetSetQuantifier(), 1);
        // A group without values, one with, one of NULLs: each read twice through one request.
        for (int pass = 0; pass < 2; ++pass) {
            fixture.Feed(*c.aggregate, {});
            EXPECT_EQ(reader.Read<double>(*c.aggregate), std::nullopt);
            fixture.Feed(*c.aggregate, rows);
            EXPECT_EQ(reader.Read<double>(*c.aggregate), c.expected);
            EXPECT_EQ(reader.Read<double>(*c.aggregate), c.expected);
            fixture.Feed(*c.aggregate, {Cell(), Cell()});
            EXPECT_EQ(reader.Read<double>(*c.aggregate), std::nullopt);
        }
    }
    EXPECT_EQ(sum.GetAggrFunctionID(), static_cast<uint32_t>(AGGR_SUM));
    EXPECT_EQ(avg.GetAggrFunctionID(), static_cast<uint32_t>(AGGR_AVG));
    EXPECT_EQ(varPop.GetAggrFunctionID(), static_cast<uint32_t>(AGGR_VAR_POP));
    EXPECT_EQ(stdDev.GetAggrFunctionID(), static_cast<uint32_t>(AGGR_VAR));
    ResultReader countReader(AggrSql::kBigInt, true);
    fixture.Feed(count, {});
    EXPECT_EQ(countReader.Read<uint64_t>(count), 0u);
    fixture.Feed(count, rows);
    EXPECT_EQ(countReader.Read<uint64_t>(count), 2u);
    EXPECT_EQ(count.GetAggrFunctionID(), static_cast<uint32_t>(AGGR_COUNT));
    fixture.Feed(count, {Cell()});
    EXPECT_EQ(countReader.Read<uint64_t>(count), 0u);
}

TEST_F(ETDistinctAggrFnTest, ValuesCompareUnderTheirOwnTypeAndCollation) {
    // Unsigned values above 127 are distinct from the rest and add as unsigned.
    Fixture tiny(AggrSql::kTinyInt, true);
    ETSumDistinctAggrFn<double, unsigned char> sum(tiny.operand, tiny.type.get(), 3, &m_cancel, Context());
    tiny.Feed(sum, Cells<unsigned char>({200, 100, 200}));
    EXPECT_EQ(ResultReader(AggrSql::kDouble).Read<double>(sum), 300.0);

    DSI::DSICollation caseless;
    caseless.m_collationKind = 1;
    caseless.m_isCaseSensitive = false;
    const std::vector<Cell> words = {std::string("b"), std::string("A"), std::string("a"), std::string("B ")};
    struct Case {
        DSI::DSICollation collation;
        uint64_t expected;
    };
    // Trailing blanks carry no weight, as in "=": caselessly "B " is "b".
    const Case cases[] = {{DSI::DSICollation(), 4}, {caseless, 2}};
    for (const Case& c : cases) {
        Fixture text(AggrSql::kVarChar, false, true);
        ETCountDistinctAggrFn count(text.operand, text.type.get(), 10, &m_cancel, Context(), c.collation);
        text.Feed(count, words);
        EXPECT_EQ(ResultReader(AggrSql::kBigInt, true).Read<uint64_t>(count), c.expected);
    }
}

TEST_F(ETDistinctAggrFnTest, LongValuesCompareWhole) {
    DSI::DSICollation caseless;
    caseless.m_collationKind = 1;
    caseless.m_isCaseSensitive = false;
    const std::string prefix(300, 'x');
    const std::vector<Cell> rows = {prefix + "1", prefix + "2",        Cell(), prefix + "1", prefix + "A",
                                    prefix + "a", std::string("short")};
    struct Case {
        int16_t sqlType;
        DSI::DSICollation collation;
        uint64_t expected;
    };
    const Case cases[] = {{AggrSql::kLongVarChar, DSI::DSICollation(), 5},
                          {AggrSql::kLongVarChar, caseless, 4},
                          {AggrSql::kLongVarBinary, DSI::DSICollation(), 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Fixture fixture(c.sqlType, false, true);
        ETCountDistinctAggrFn count(fixture.operand, fixture.type.get(), 1000000, &m_cancel, Context(),
                                    c.collation);
        ResultReader reader(AggrSql::kBigInt, true);
        for (int pass = 0; pass < 2; ++pass) {
            fixture.Feed(count, rows);
            EXPECT_EQ(reader.Read<uint64_t>(count), c.expected);
            fixture.Feed(count, {});
            EXPECT_EQ(reader.Read<uint64_t>(count), 0u);
        }
    }
}

TEST_F(ETDistinctAggrFnTest, ExactAndIntervalFormsKeepTheirRules) {
    Fixture decimals(AggrSql::kDecimal);
    ETAvgDistinctAggrFn<TDWExactNumericType, TDWExactNumericType> avg(decimals.operand, decimals.type.get(),
                                                                      7, 11, &m_cancel, Context());
    ETStdDevDistinctExactNumAggrFn stdDev(decimals.operand, decimals.type.get(), 7, 13, &m_cancel, Context(),
                                          false);
    ETVarDistinctExactNumAggrFn var(decimals.operand, decimals.type.get(), 7, 13, &m_cancel, Context(),
                                    false);
    ResultReader reader(AggrSql::kDecimal);
    decimals.Feed(avg,
                  Cells<TDWExactNumericType>({TDWExactNumericType("2", true), TDWExactNumericType("0", true),
                                              TDWExactNumericType("0", true)}));
    EXPECT_EQ(reader.Read<TDWExactNumericType>(avg)->ToString(true), "1.00000000000");
    const std::vector<Cell> rows =
        Cells<TDWExactNumericType>({TDWExactNumericType("1.00", true), TDWExactNumericType("2.00", true),
                                    TDWExactNumericType("4.00", true), TDWExactNumericType("3.00", true),
                                    TDWExactNumericType("1.0", true)});
    decimals.Feed(var, rows);
    EXPECT_EQ(reader.Read<TDWExactNumericType>(var)->ToString(true), "1.6666666666667");
    decimals.Feed(stdDev, rows);
    EXPECT_EQ(reader.Read<TDWExactNumericType>(stdDev)->ToString(true), "1.2909944487358");

    // SUM(DISTINCT) holds its interval total against the result's leading precision as SUM does.
    Fixture days(AggrSql::kDay);
    days.type->SetLengthOrIntervalPrecision(2);
    ETSumDistinctAggrFn<TDWSingleFieldInterval, TDWSingleFieldInterval> sum(days.operand, days.type.get(), 2,
                                                                            &m_cancel, Context());
    days.Feed(sum, Cells<TDWSingleFieldInterval>({TDWSingleFieldInterval(60u, false),
                                                  TDWSingleFieldInterval(50u, false),
                                                  TDWSingleFieldInterval(60u, false)}));
    ResultReader dayReader(days.type.get());
    Testing::ExpectError<SESqlErrorException>([&] { dayReader.Read<TDWSingleFieldInterval>(sum); },
                                              "LeadingPrecisionExceeded", {"2"});
}

TEST_F(ETDistinctAggrFnTest, GroupsLargerThanMemorySwapAndStillCountOnce) {
    // Room for the sort's merge, far less than the group's rows take.
    UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, 12 * (16384 + 48));
    Fixture fixture(AggrSql::kBigInt);
    std::vector<Cell> rows;
    for (long long i = 0; i < 30000; ++i) {
        rows.push_back(Testing::Bytes((i * 7919) % 6000));
    }
    {
        ETCountDistinctAggrFn count(fixture.operand, fixture.type.get(), 19, &m_cancel, Context());
        fixture.Feed(count, rows);
        EXPECT_FALSE(SwapFiles().empty());
        EXPECT_EQ(ResultReader(AggrSql::kBigInt, true).Read<uint64_t>(count), 6000u);
    }
    ETSumDistinctAggrFn<double, long long> sum(fixture.operand, fixture.type.get(), 19, &m_cancel, Context());
    fixture.Feed(sum, rows);
    EXPECT_EQ(ResultReader(AggrSql::kDouble).Read<double>(sum), 5999.0 * 6000.0 / 2);
}

TEST_F(ETDistinctAggrFnTest, ACancelWhileReadingBackFailsTheReadAndLeavesTheGroup) {
    Fixture fixture(AggrSql::kInteger);
    ETCountDistinctAggrFn count(fixture.operand, fixture.type.get(), 10, &m_cancel, Context());
    fixture.Feed(count, Cells<int>({1, 2, 2, 3}));
    ResultReader reader(AggrSql::kBigInt, true);
    m_cancel = true;
    Testing::ExpectError<SESqlEngineException>([&] { reader.Read<uint64_t>(count); }, "OperationCanceled");
    m_cancel = false;
    count.Reset();
    fixture.Feed(count, Cells<int>({4, 4}));
    EXPECT_EQ(reader.Read<uint64_t>(count), 1u);
}

// Long binary values: 40 distinct ones of about 4 KiB that agree in their first 300 bytes, each 15
// times, in an order that is not sorted; 2.5 MB, more than one merge of sorted stretches takes.
std::vector<Cell> LargeLongGroup() {
    std::vector<Cell> rows;
    for (int i = 0; i < 600; ++i) {
        const int distinct = (i * 17) % 40;
        rows.push_back(std::string(300, 'x') + std::to_string(distinct) + std::string(3800, 'y'));
    }
    return rows;
}

// Whole long values live in a file under the budget's rules, not in the process outside it: under a
// budget far smaller than the group, the group still counts right from a swap file that goes with the
// group; when temporary data must stay in memory, the same group is refused by the budget.
TEST_F(ETDistinctAggrFnTest, LongGroupsLargerThanTheBudgetKeepTheirValuesInItsStorage) {
    const std::vector<Cell> rows = LargeLongGroup();
    constexpr uint64_t kSmallLongBudget = 12 * (16384 + 48);
    {
        UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, kSmallLongBudget);
        Fixture fixture(AggrSql::kLongVarBinary, false, true);
        ETCountDistinctAggrFn count(fixture.operand, fixture.type.get(), 1000000, &m_cancel, Context());
        ResultReader reader(AggrSql::kBigInt, true);
        for (int pass = 0; pass < 2; ++pass) {
            fixture.Feed(count, rows);
            EXPECT_EQ(SwapFiles().size(), 1u);
            EXPECT_EQ(reader.Read<uint64_t>(count), 40u);
        }
        count.Reset();
        EXPECT_TRUE(SwapFiles().empty());
        fixture.Feed(count, rows);
    }
    EXPECT_TRUE(SwapFiles().empty());

    DSI::MemoryManager& budget = UseBudget(DSI::MEMORY_STRATEGY_IN_MEMORY, kSmallLongBudget);
    Fixture fixture(AggrSql::kLongVarBinary, false, true);
    ETCountDistinctAggrFn count(fixture.operand, fixture.type.get(), 1000000, &m_cancel, Context());
    Testing::ExpectError<DSI::DSIException>([&] { fixture.Feed(count, rows); }, "DSIMemAllocErr");
    // A group that fits stays in memory, and its blocks go back with it.
    fixture.Feed(count, std::vector<Cell>(rows.begin(), rows.begin() + 20));
    EXPECT_EQ(ResultReader(AggrSql::kBigInt, true).Read<uint64_t>(count), 20u);
    EXPECT_GT(budget.GetUsedBytes(), 0u);
    count.Reset();
    EXPECT_EQ(budget.GetUsedBytes(), 0u);
    EXPECT_TRUE(SwapFiles().empty());
}

using LongCancellingProvider = Testing::CancellingComparatorProvider<ETBinaryCellComparator>;

// A context whose behaviour hooks raise the cancel flag at a chosen comparison.
class LongCancellingContext : public DSIExtDataEngineContext {
public:
    LongCancellingContext(Testing::TestEngine& engine, SECancelFlag& flag, int64_t comparisonsBeforeCancel)
        : DSIExtDataEngineContext(&engine.Statement(), &engine.Engine()),
          m_provider(flag, comparisonsBeforeCancel) {}
    DSIExtCustomBehaviorProvider* GetCustomBehaviorProvider() override { return &m_provider; }
    LongCancellingProvider m_provider;
};

// Wherever a cancel lands while a large long group is read (sorting stretches, merging them, walking
// the sorted values, near the end), the read stops at the next comparison with the cancel error; the
// group can then be dropped and the next one counted.
TEST_F(ETDistinctAggrFnTest, ACancelWhileReadingLongValuesStopsAtTheNextComparison) {
    UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, 12 * (16384 + 48));
    const std::vector<Cell> rows = LargeLongGroup();
    Fixture fixture(AggrSql::kLongVarBinary, false, true);
    ResultReader reader(AggrSql::kBigInt, true);
    int64_t total = 0;
    {
        Support::SharedPtr<LongCancellingContext> counter(
            new LongCancellingContext(m_context.Engine(), m_cancel, 0));
        ETCountDistinctAggrFn count(fixture.operand, fixture.type.get(), 1000000, &m_cancel, *counter);
        fixture.Feed(count, rows);
        EXPECT_EQ(reader.Read<uint64_t>(count), 40u);
        total = counter->m_provider.GetComparisons();
    }
    for (const int64_t comparisons : {int64_t{1}, int64_t{500}, total / 2, total - 1}) {
        SCOPED_TRACE(comparisons);
        Support::SharedPtr<LongCancellingContext> context(
            new LongCancellingContext(m_context.Engine(), m_cancel, comparisons));
        ETCountDistinctAggrFn count(fixture.operand, fixture.type.get(), 1000000, &m_cancel, *context);
        fixture.Feed(count, rows);
        Testing::ExpectError<SESqlEngineException>([&] { reader.Read<uint64_t>(count); },
                                                   "OperationCanceled");
        EXPECT_EQ(context->m_provider.GetComparisons(), comparisons);
        m_cancel = false;
        count.Reset();
        EXPECT_TRUE(SwapFiles().empty());
        fixture.Feed(count, rows);
        EXPECT_EQ(reader.Read<uint64_t>(count), 40u);
    }
    EXPECT_TRUE(SwapFiles().empty());
}

// The store gives back each distinct long value whole from its file, or piece by piece, NULL apart.
TEST_F(ETDistinctAggrFnTest, LongValuesReadBackWholeAndInPieces) {
    UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, 12 * (16384 + 48));
    Support::AutoPtr<Support::SqlTypeMetadata> type = Testing::MakeOperandType(AggrSql::kLongVarBinary);
    ETDistinctValueStore store(*type, DSI::DSICollation(), 1000000, 2, 16384, 8, &m_cancel, Context());
    Support::AutoPtr<Support::SqlData> value =
        Support::SqlDataFactory::GetInstance().CreateNewSqlData(type.get());
    const std::string a = std::string(1000, 'a') + "2";
    const std::string b = std::string(1000, 'a') + "1";
    auto write = [&](const std::string& bytes, uint64_t offset) {
        value->SetNull(false);
        value->SetLength(static_cast<uint32_t>(bytes.size()));
        std::memcpy(value->GetBuffer(), bytes.data(), bytes.size());
        store.WriteData(value.get(), offset);
    };
    store.BeginWrite();
    write(a, 0);
    store.BeginWrite();
    value->SetNull(true);
    store.WriteData(value.get(), 0);
    // b in two pieces after a first piece that is written over.
    store.BeginWrite();
    write("zzzz", 0);
    write(b.substr(0, 600), 0);
    write(b.substr(600), 600);
    store.BeginWrite();
    write(a, 0);
    Testing::ExpectInvalidArgument([&] { write("gap", 5000); });

    ETDataRequest request(type.get(), true);
    std::vector<std::optional<std::string>> whole;
    while (store.MoveNext()) {
        request.SetOffset(0);
        request.SetMaxSize(-1);
        EXPECT_FALSE(store.RetrieveValue(request));
        Support::SqlData* data = request.GetSqlData();
        whole.push_back(data->IsNull()
                            ? std::nullopt
                            : std::optional<std::string>(std::string(
                                  static_cast<const char*>(data->GetBuffer()), data->GetLength())));
    }
    EXPECT_EQ(whole, (std::vector<std::optional<std::string>>{std::nullopt, b, a}));

    store.Reset();
    EXPECT_TRUE(SwapFiles().empty());
    store.BeginWrite();
    write(a, 0);
    ASSERT_TRUE(store.MoveNext());
    std::string pieces;
    bool more = true;
    while (more) {
        request.SetOffset(static_cast<int64_t>(pieces.size()));
        request.SetMaxSize(400);
        more = store.RetrieveValue(request);
        pieces.append(static_cast<const char*>(request.GetSqlData()->GetBuffer()),
                      request.GetSqlData()->GetLength());
    }
    EXPECT_EQ(pieces, a);
    EXPECT_FALSE(store.MoveNext());
}

// Fixed-seed random long values against a set: short and empty values, values longer than a whole
// sorted stretch, values that agree but for their last byte, NULLs, each drawn many times, in groups that
// make one stretch, a merge of a few and merges over several passes.
TEST_F(ETDistinctAggrFnTest, LongValuesComeBackAsTheOrderedSetOfWhatWasWritten) {
    UseBudget(DSI::MEMORY_STRATEGY_SWAP_CAPPED, 12 * (16384 + 48));
    Support::AutoPtr<Support::SqlTypeMetadata> type = Testing::MakeOperandType(AggrSql::kLongVarBinary);
    Support::AutoPtr<Support::SqlData> value =
        Support::SqlDataFactory::GetInstance().CreateNewSqlData(type.get());
    std::mt19937 random(20261218);
    std::vector<std::optional<std::string>> pool{std::nullopt, std::string()};
    for (int i = 0; i < 400; ++i) {
        const size_t length = i % 50 == 0 ? 300000 : random() % 6000;
        std::string bytes(length, 'p');
        for (char& byte : bytes) {
            byte = static_cast<char>(random() % 3 == 0 ? random() % 256 : 'p');
        }
        pool.push_back(bytes);
        if (!bytes.empty()) {
            bytes.back() = static_cast<char>(bytes.back() + 1);
            pool.push_back(bytes);
        }
    }
    ETDistinctValueStore store(*type, DSI::DSICollation(), 1000000, 2, 16384, 8, &m_cancel, Context());
    ETDataRequest request(type.get(), true);
    for (const size_t count : {size_t{30}, size_t{200}, size_t{3000}}) {
        SCOPED_TRACE(count);
        std::set<std::string> expected;
        bool expectNull = false;
        for (size_t i = 0; i < count; ++i) {
            const std::optional<std::string>& drawn = pool[random() % pool.size()];
            store.BeginWrite();
            value->SetNull(!drawn);
            if (drawn) {
                expected.insert(*drawn);
                value->SetLength(static_cast<uint32_t>(drawn->size()));
                std::memcpy(value->GetBuffer(), drawn->data(), drawn->size());
            } else {
                expectNull = true;
            }
            store.WriteData(value.get(), 0);
        }
        std::vector<std::optional<std::string>> read;
        while (store.MoveNext()) {
            request.SetOffset(0);
            request.SetMaxSize(-1);
            store.RetrieveValue(request);
            Support::SqlData* data = request.GetSqlData();
            read.push_back(data->IsNull()
                               ? std::nullopt
                               : std::optional<std::string>(std::string(
                                     static_cast<const char*>(data->GetBuffer()), data->GetLength())));
        }
        std::vector<std::optional<std::string>> wanted;
        if (expectNull) {
            wanted.push_back(std::nullopt);
        }
        wanted.insert(wanted.end(), expected.begin(), expected.end());
        ASSERT_EQ(read.size(), wanted.size());
        EXPECT_TRUE(read == wanted);
        store.Reset();
    }
}

// Reads a distinct value before the first move, or after the last one.
class EagerReader : public ETDistinctAggregateFn<double, int> {
public:
    using ETDistinctAggregateFn::ETDistinctAggregateFn;
    Support::orvex_wstring GetLogString() const override { return u"EagerReader"; }
    bool m_readAfterEnd = false;

protected:
    bool CalculateValue(double& result) override {
        int value = 7;
        if (m_readAfterEnd) {
            while (MoveToNextDistinctValue()) {
            }
        }
        GetDistinctValue(value);
        result = value;
        return false;
    }
};

TEST_F(ETDistinctAggrFnTest, StoreRefusesCallsOutOfOrder) {
    Fixture fixture(AggrSql::kInteger);
    EagerReader eager(fixture.operand, fixture.type.get(), 10, AGGR_SUM, &m_cancel, Context(),
                      DSI::DSICollation());
    for (const bool afterEnd : {false, true}) {
        eager.m_readAfterEnd = afterEnd;
        fixture.Feed(eager, Cells<int>({1, 2}));
        Testing::ExpectInvalidOperation([&] { ResultReader(AggrSql::kDouble).Read<double>(eager); },
                                        "GetDistinctValue");
    }
    Support::AutoPtr<Support::SqlTypeMetadata> type = Testing::MakeOperandType(AggrSql::kInteger);
    ETDistinctValueStore store(*type, DSI::DSICollation(), 10, 2, 16384, 8, &m_cancel, Context());
    Support::AutoPtr<Support::SqlData> value =
        Support::SqlDataFactory::GetInstance().CreateNewSqlData(type.get());
    ETDataRequest request(type.get(), true);
    Testing::ExpectInvalidOperation([&] { store.WriteData(value.get(), 0); }, "WriteData");
    Testing::ExpectInvalidOperation([&] { store.RetrieveValue(request); }, "RetrieveValue");
    for (const int32_t v : {5, 3, 5}) {
        store.BeginWrite();
        value->SetNull(false);
        *static_cast<int32_t*>(value->GetBuffer()) = v;
        store.WriteData(value.get(), 0);
    }
    std::vector<int32_t> read;
    while (store.MoveNext()) {
        store.RetrieveValue(request);
        read.push_back(*static_cast<int32_t*>(request.GetSqlData()->GetBuffer()));
    }
    EXPECT_EQ(read, (std::vector<int32_t>{3, 5}));
    EXPECT_FALSE(store.MoveNext());
    Testing::ExpectInvalidOperation([&] { store.WriteData(value.get(), 0); }, "WriteData");
    store.Reset();
    EXPECT_FALSE(store.MoveNext());
}

}  // namespace
}  // namespace Orvex::SQLEngine
