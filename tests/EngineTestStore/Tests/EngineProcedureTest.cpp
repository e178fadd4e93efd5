// The engine-backed test store's two procedures as the engine calls them: found by name, described,
// run with argument values, and their results read.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "SQLEngine/DSIExt/DSIExtParameterValue.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/ETree/Value/ETParameter.h"
#include "tests/EngineTestStore/Tests/EngineStoreSession.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::EngineTestStore::Testing {
namespace {

using SQLEngine::DSIExtParameterValue;
using SQLEngine::DSIExtProcedure;
using SQLEngine::ETDataRequest;
using SQLEngine::ETParameter;
using SQLEngine::ETValueExpr;
using SQLEngine::Testing::MakeRequest;

class EngineProcedureTest : public EngineStoreSession {
protected:
    void SetUp() override {
        EngineStoreSession::SetUp();
        Connect();
    }
    Support::SharedPtr<DSIExtProcedure> OpenProcedure(const char16_t* name) {
        return m_engine->OpenProcedure(Support::orvex_wstring(), Support::orvex_wstring(),
                                       Support::orvex_wstring(name));
    }
};

TEST_F(EngineProcedureTest, RowsProcedureHandsBackTheRowsAsked) {
    EXPECT_FALSE(OpenProcedure(u"ENGINE_NONE"));
    Support::SharedPtr<DSIExtProcedure> procedure = OpenProcedure(u"engine_rows");
    ASSERT_TRUE(procedure);
    ASSERT_EQ(procedure->GetParameters()->size(), 1u);
    EXPECT_FALSE(procedure->HasReturnValue());

    ETDataRequest integer = MakeRequest(4);
    for (const int32_t count : {3, 0, -2}) {
        SCOPED_TRACE(count);
        Support::SharedPtr<ETValueExpr> argument(new ETParameter(&count, sizeof(count), false, nullptr));
        DSIExtParameterValue value(*integer.GetMetadata(), argument.Get(), false);
        procedure->Execute({&value});
        DSI::IResults* results = procedure->GetResults();
        ASSERT_EQ(results->GetResultCount(), 1u);
        DSI::IResult* rows = results->GetCurrentResult();
        ASSERT_EQ(rows->GetResultType(), DSI::RESULT_TYPE_ROW_SET);
        std::vector<std::string> read;
        ETDataRequest number = MakeRequest(4);
        ETDataRequest label = MakeRequest(12, false, 20);
        while (rows->Move(DSI::FETCH_NEXT, 1)) {
            rows->RetrieveData(0, number.GetSqlData(), 0, -1);
            rows->RetrieveData(1, label.GetSqlData(), 0, -1);
            int32_t n = 0;
            std::memcpy(&n, number.GetSqlData()->GetBuffer(), sizeof(n));
            read.push_back(std::to_string(n) + "=" + SQLEngine::Testing::Bytes(*label.GetSqlData()));
        }
        const std::vector<std::string> expected =
            count == 3 ? std::vector<std::string>{"1=row 1", "2=row 2", "3=row 3"}
                       : std::vector<std::string>{};
        EXPECT_EQ(read, expected);
    }
}

// ? = CALL ENGINE_COUNT(n, ?): the return value, the output parameter and the row count.
TEST_F(EngineProcedureTest, CountProcedureSetsItsOutputsAndRowCount) {
    Support::SharedPtr<DSIExtProcedure> procedure = OpenProcedure(u"ENGINE_COUNT");
    ASSERT_TRUE(procedure);
    EXPECT_TRUE(procedure->HasReturnValue());
    const auto& parameters = *procedure->GetParameters();
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[2]->m_kind, 4);

    struct CountCase {
        int32_t n;
        int32_t status;
        int64_t doubled;
        int64_t rowCount;
    };
    for (const CountCase& expected :
         {CountCase{21, 0, 42, 21}, CountCase{INT32_MAX, 0, int64_t{2} * INT32_MAX, INT32_MAX},
          CountCase{-4, -1, 0, 0}}) {
        SCOPED_TRACE(expected.n);
        ETDataRequest status = MakeRequest(4);
        ETDataRequest doubled = MakeRequest(-5);
        Support::SharedPtr<ETValueExpr> statusMarker(new ETParameter(nullptr, 0, false, status.GetSqlData()));
        Support::SharedPtr<ETValueExpr> input(
            new ETParameter(&expected.n, sizeof(expected.n), false, nullptr));
        Support::SharedPtr<ETValueExpr> doubledMarker(
            new ETParameter(nullptr, 0, false, doubled.GetSqlData()));
        DSIExtParameterValue statusValue(*status.GetMetadata(), statusMarker.Get(), false);
        DSIExtParameterValue inputValue(*status.GetMetadata(), input.Get(), false);
        DSIExtParameterValue doubledValue(*doubled.GetMetadata(), doubledMarker.Get(), false);
        procedure->Execute({&statusValue, &inputValue, &doubledValue});

        int32_t statusRead = 0;
        int64_t doubledRead = 0;
        std::memcpy(&statusRead, status.GetSqlData()->GetBuffer(), sizeof(statusRead));
        std::memcpy(&doubledRead, doubled.GetSqlData()->GetBuffer(), sizeof(doubledRead));
        EXPECT_EQ(statusRead, expected.status);
        EXPECT_EQ(doubledRead, expected.doubled);
        DSI::IResult* count = procedure->GetResults()->GetCurrentResult();
        ASSERT_EQ(count->GetResultType(), DSI::RESULT_TYPE_ROW_COUNT);
        EXPECT_EQ(count->GetRowCount(), expected.rowCount);
    }
}

}  // namespace
}  // namespace Orvex::EngineTestStore::Testing
