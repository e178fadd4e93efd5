// TestQueryExecutor: a statement of the test data store: SELECT ... FROM <table> [LIMIT n], nothing else.
#pragma once

#include <atomic>
#include <cstdint>

#include "DSI/DSIResults.h"
#include "DSI/IQueryExecutor.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::TestDataStore {

class TestTable;

class TestQueryExecutor : public DSI::IQueryExecutor {
public:
    // Throws ErrorException 42S02 for a table the store does not have and 42000 for any other text.
    explicit TestQueryExecutor(const Support::orvex_wstring& in_sql);

    void CancelExecute() override { m_canceled = true; }
    void ClearCancel() override { m_canceled = false; }
    void PopulateParameters(DSI::IParameterRegistrar*) override {}
    void PushParamData(uint64_t, DSI::IParameterSource*) override {}
    void FinalizePushedParamData() override {}
    // Throws OperationCanceledException when a cancel arrived since the last ClearCancel.
    void Execute(Support::IWarningListener* in_warnings, DSI::IParameterSetIterator* in_inputs,
                 DSI::IParameterSetIterator* in_outputs, DSI::IParameterSetStatus* in_status) override;
    DSI::IResults* GetResults() override { return &m_results; }
    uint16_t GetNumParams() override { return 0; }

    TestTable& GetTable() { return *m_table; }
    int64_t GetRowLimit() const { return m_rowLimit; }

private:
    TestTable* m_table = nullptr;
    int64_t m_rowLimit = -1;
    DSI::DSIResults m_results;
    std::atomic<bool> m_canceled{false};
};

}  // namespace Orvex::TestDataStore
