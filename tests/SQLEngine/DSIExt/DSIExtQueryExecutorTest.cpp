#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/IResult.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "tests/SQLEngine/DSIExt/ExecutorTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ExecutorFixture;
using Testing::ExpectEngineError;
using Testing::FakeParameterSource;

constexpr int16_t kVarChar = 12;
constexpr int16_t kWVarChar = -9;
constexpr int16_t kInteger = 4;

void Push(Testing::RecordingExecutor& executor, uint64_t set, uint16_t parameter, int16_t type,
          const char* bytes) {
    FakeParameterSource source(parameter, type, bytes);
    executor.PushParamData(set, &source);
}

void RunSets(ExecutorFixture& f, uint64_t sets, Testing::StatusTable& statuses,
             Support::IWarningListener* listener) {
    Testing::FakeParameterSets inputs(sets);
    Testing::FakeParameterSets outputs(sets);
    f.executor->Execute(listener, &inputs, &outputs, &statuses);
}

// A value sent in pieces must equal the same value sent whole: no terminator is added or counted.
TEST(DSIExtQueryExecutor, PiecesOfOneValueAreJoinedWithoutATerminator) {
    ExecutorFixture f;
    Push(*f.executor, 1, 1, kVarChar, "ab");
    Push(*f.executor, 1, 1, kVarChar, "cde");
    Push(*f.executor, 1, 1, kVarChar, "fghi");
    Push(*f.executor, 1, 2, kInteger, "1234");
    f.executor->FinalizePushedParamData();
    Testing::StatusTable statuses;
    RunSets(f, 1, statuses, nullptr);
    EXPECT_EQ(f.log.pushedValues, (std::vector<std::string>{"abcdefghi", "1234"}));
}

TEST(DSIExtQueryExecutor, PiecesThatCannotBeJoinedAreRefused) {
    struct Case {
        int16_t firstType;
        int16_t secondType;
        const char* key;
    };
    const Case cases[] = {
        {kVarChar, kWVarChar, "InvalidPushedParamConversion"},
        {kInteger, kInteger, "CantPushFixedLengthDataInParts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ExecutorFixture f;
        Push(*f.executor, 1, 1, c.firstType, "12");
        Push(*f.executor, 1, 1, c.secondType, "34");
        ExpectEngineError([&] { f.executor->FinalizePushedParamData(); }, c.key);
    }
}

TEST(DSIExtQueryExecutor, ACancelDiscardsPushedDataAndRefusesUntilCleared) {
    ExecutorFixture f;
    Push(*f.executor, 1, 1, kVarChar, "ab");
    f.executor->CancelExecute();
    ExpectEngineError([&] { Push(*f.executor, 1, 1, kVarChar, "cd"); }, "OperationCanceled");
    f.executor->ClearCancel();
    Push(*f.executor, 1, 1, kVarChar, "ef");
    f.executor->FinalizePushedParamData();
    Testing::StatusTable statuses;
    RunSets(f, 1, statuses, nullptr);
    EXPECT_EQ(f.log.pushedValues, std::vector<std::string>{"ef"});
}

// The piece being pushed when the cancel arrives is still stored, and everything goes when the push
// ends.
TEST(DSIExtQueryExecutor, ACancelDuringAPushTakesEffectWhenThePushEnds) {
    ExecutorFixture f;
    Push(*f.executor, 1, 1, kVarChar, "ab");
    FakeParameterSource source(1, kVarChar, "cd");
    source.m_beforeRead = [&] { f.executor->CancelExecute(); };
    f.executor->PushParamData(1, &source);
    f.executor->ClearCancel();
    f.executor->FinalizePushedParamData();
    Testing::StatusTable statuses;
    RunSets(f, 1, statuses, nullptr);
    EXPECT_TRUE(f.log.pushedValues.empty());
}

TEST(DSIExtQueryExecutor, ALaterFailingSetEndsTheRunWithAWarning) {
    ExecutorFixture f;
    f.log.failingSet = 2;
    Testing::StatusTable statuses;
    Testing::WarningCollector warnings;
    RunSets(f, 3, statuses, &warnings);
    EXPECT_EQ(statuses.m_codes,
              (std::map<uint64_t, int32_t>{{1, DSI::PARAM_SET_SUCCESS}, {2, DSI::PARAM_SET_ERROR}}));
    EXPECT_EQ(f.log.executedSets, (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(f.log.preparedSetCount, 3u);
    ASSERT_EQ(warnings.m_warnings.size(), 1u);
    EXPECT_EQ(warnings.m_warnings[0].key, "DivisionByZero");
    EXPECT_EQ(warnings.m_warnings[0].row, 2);
    EXPECT_EQ(f.executor->GetResults()->GetCurrentResult()->GetRowCount(), 1);
    EXPECT_EQ(Testing::Utf8(f.executor->GetExecutionTreeLog()), "tree");
}

TEST(DSIExtQueryExecutor, AFailingFirstSetPropagates) {
    ExecutorFixture f;
    f.log.failingSet = 1;
    Testing::StatusTable statuses;
    ExpectEngineError([&] { RunSets(f, 3, statuses, nullptr); }, "DivisionByZero");
    EXPECT_EQ(statuses.m_codes, (std::map<uint64_t, int32_t>{{1, DSI::PARAM_SET_ERROR}}));
    // Still the results reported before execution.
    EXPECT_EQ(f.executor->GetResults()->GetCurrentResult()->GetRowCount(), -1);
    EXPECT_ANY_THROW(f.executor->GetExecutionTreeLog());
}

// A cancel seen between sets fails the execution; it never passes as a warning on a run that
// otherwise reports success.
TEST(DSIExtQueryExecutor, ACancelBetweenSetsFailsTheExecution) {
    ExecutorFixture f;
    f.log.duringSet = [&](uint64_t set) {
        if (set == 1) {
            f.executor->CancelExecute();
        }
    };
    Testing::StatusTable statuses;
    Testing::WarningCollector warnings;
    ExpectEngineError([&] { RunSets(f, 3, statuses, &warnings); }, "OperationCanceled");
    EXPECT_EQ(f.log.executedSets, std::vector<uint64_t>{1});
    EXPECT_EQ(statuses.m_codes[2], DSI::PARAM_SET_ERROR);
    EXPECT_TRUE(warnings.m_warnings.empty());
}

TEST(DSIExtQueryExecutor, CountsOnlyParametersWithoutDefaults) {
    ExecutorFixture f;
    DSIExtDataEngineContext* context = f.executor->GetExecutorContext()->GetDataEngineContext();
    AEParameter first(1, false, context);
    AEParameter defaulted(2, true, context);
    context->AddParameter(&first);
    context->AddParameter(&defaulted);
    EXPECT_EQ(f.executor->GetNumParams(), 1);
}

TEST(DSIExtExecutorContext, OneStatementAtATimeUnderMaterialization) {
    ExecutorFixture f;
    DSIExtExecutorContext* context = f.executor->GetExecutorContext();
    AEQuery first(Support::AutoPtr<AEQueryOperation>(Testing::MakeTableNode(u"t", {u"a"}).release()));
    AEQuery second(Support::AutoPtr<AEQueryOperation>(Testing::MakeTableNode(u"u", {u"a"}).release()));
    context->SetStatement(nullptr);
    context->SetStatement(&first);
    EXPECT_ANY_THROW(context->SetStatement(&second));
    EXPECT_EQ(context->GetStatement(), &first);
    context->SetStatement(nullptr);
    context->SetStatement(&second);
    EXPECT_EQ(context->GetStatement(), &second);
}

}  // namespace
}  // namespace Orvex::SQLEngine
