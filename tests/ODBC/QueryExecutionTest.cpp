#include <gtest/gtest.h>

#include <string>

#include "DSI/IParameterSource.h"
#include "ODBC/QueryExecution.h"
#include "ODBC/QueryManager.h"
#include "ODBC/StatementTestSupport.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::ODBC::StatementTesting {
namespace {

// One parameter; keeps the pieces pushed to it and answers an update of no rows.
class PieceRecorder : public DSI::IQueryExecutor {
public:
    void CancelExecute() override {}
    void ClearCancel() override {}
    void PopulateParameters(DSI::IParameterRegistrar*) override {}
    void PushParamData(uint64_t set, DSI::IParameterSource* source) override {
        EXPECT_EQ(set, 1u);
        Support::SqlData* value = source->GetInputValue();
        if (value == nullptr || value->IsNull()) {
            pushed += "<null>";
            return;
        }
        pushed.append(static_cast<const char*>(value->GetBuffer()), value->GetLength());
    }
    void FinalizePushedParamData() override {}
    void Execute(Support::IWarningListener*, DSI::IParameterSetIterator*, DSI::IParameterSetIterator*,
                 DSI::IParameterSetStatus*) override {
        m_results.ClearResults();
        m_results.AddResult(Support::AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(0)));
    }
    DSI::IResults* GetResults() override { return &m_results; }
    uint16_t GetNumParams() override { return 1; }

    std::string pushed;

private:
    DSI::DSIResults m_results;
};

class QueryExecutionTest : public StatementFixture {
protected:
    // Binds parameter 1 for data at execution and hands the statement a query manager over a recorder.
    QueryExecution& Start(Statement& statement, SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size) {
        EXPECT_EQ(statement.SQLBindParameter(1, SQL_PARAM_INPUT, cType, sqlType, size, 0, &m_token, 0,
                                             &m_dataAtExecution),
                  SQL_SUCCESS);
        m_recorder = new PieceRecorder;
        statement.SetQueryManager(Support::AutoPtr<QueryManagerBase>(
            new QueryManager(Support::AutoPtr<DSI::IQueryExecutor>(m_recorder), statement)));
        QueryExecution& execution = statement.GetQueryManager()->GetExecution();
        execution.Reset();
        execution.CheckParameterBindings();
        EXPECT_TRUE(execution.FindNextDataAtExecParameter());
        EXPECT_EQ(execution.GetCurrentParameterValuePtr(), &m_token);
        return execution;
    }

    static int32_t StateOf(QueryExecution& execution, const char* data, SQLLEN length) {
        try {
            execution.PutData(const_cast<char*>(data), length);
        } catch (const Support::ErrorException& e) {
            return e.GetDiagState();
        }
        return -1;
    }

    int m_token = 0;
    SQLLEN m_dataAtExecution = SQL_DATA_AT_EXEC;
    PieceRecorder* m_recorder = nullptr;
};

TEST_F(QueryExecutionTest, CharacterPiecesAreJoinedUpToTheColumnSize) {
    Statement& statement = NewStatement();
    QueryExecution& execution = Start(statement, SQL_C_CHAR, SQL_VARCHAR, 20);
    EXPECT_EQ(StateOf(execution, "abcdef", 6), -1);
    EXPECT_EQ(StateOf(execution, "ghij", SQL_NTS), -1);
    EXPECT_EQ(m_recorder->pushed, "") << "text waits in the buffer until it is full or flushed";
    EXPECT_FALSE(execution.FindNextDataAtExecParameter());
    EXPECT_EQ(m_recorder->pushed, "abcdefghij");
    // An update that changed nothing, for an ODBC 3 application.
    EXPECT_EQ(execution.Execute(), SQL_NO_DATA);

    QueryExecution& overflow = Start(statement, SQL_C_CHAR, SQL_VARCHAR, 10);
    EXPECT_EQ(StateOf(overflow, "abcdefghij", 10), -1);
    EXPECT_EQ(StateOf(overflow, "k", 1), 30);  // 22001
}

TEST_F(QueryExecutionTest, OnlyCharacterAndBinaryValuesComeInSeveralPieces) {
    Statement& statement = NewStatement();
    QueryExecution& number = Start(statement, SQL_C_CHAR, SQL_INTEGER, 0);
    EXPECT_EQ(StateOf(number, "42", 2), -1);
    EXPECT_EQ(StateOf(number, "7", 1), 79);  // HY019

    QueryExecution& text = Start(statement, SQL_C_CHAR, SQL_VARCHAR, 10);
    EXPECT_EQ(StateOf(text, nullptr, SQL_NULL_DATA), -1);
    EXPECT_EQ(StateOf(text, "x", 1), 80);  // HY020
    EXPECT_EQ(m_recorder->pushed, "<null>");

    QueryExecution& second = Start(statement, SQL_C_CHAR, SQL_VARCHAR, 10);
    EXPECT_EQ(StateOf(second, "x", 1), -1);
    EXPECT_EQ(StateOf(second, nullptr, 1), 83) << "a length without data, HY090";
    EXPECT_EQ(StateOf(second, "y", -7), 83) << "HY090";
}

TEST_F(QueryExecutionTest, NothingIsCurrentWithoutASequence) {
    Statement& statement = NewStatement();
    QueryExecution& execution = Start(statement, SQL_C_CHAR, SQL_VARCHAR, 10);
    execution.Cancel();
    EXPECT_THROW(execution.GetCurrentParameterValuePtr(), Support::ErrorException);
}

}  // namespace
}  // namespace Orvex::ODBC::StatementTesting
