// ExecutorTestSupport: parameter sources and sets, a status table, result factories that record what
// the executor asks of them, and an executor that uses them, for the query executor's tests.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"
#include "DSI/IParameterSetIterator.h"
#include "DSI/IParameterSetStatus.h"
#include "DSI/IParameterSource.h"
#include "DSI/ParameterList.h"
#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/DSIExt/DSIExtQueryExecutor.h"
#include "SQLEngine/ETree/ETResultFactory.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/DSIExt/TestDataEngine.h"

namespace Orvex::SQLEngine::Testing {

// One parameter value as the application binds or pushes it.
class FakeParameterSource : public DSI::IParameterSource {
public:
    FakeParameterSource(uint16_t number, int16_t sqlType, std::string bytes)
        : m_number(number), m_sqlType(sqlType), m_bytes(std::move(bytes)) {}

    int32_t GetLength() override { return 0; }
    uint32_t GetSize() override { return 0; }
    Support::orvex_wstring GetName() override { return Support::orvex_wstring(u""); }
    int32_t GetRadix() override { return 0; }
    int16_t GetParameterType() override { return 1; }
    int16_t GetPrecision() override { return 0; }
    int16_t GetScale() override { return 0; }
    Support::EncodingType GetEncoding() override { return Support::ENC_UTF8; }
    int16_t GetSqlType() override { return m_sqlType; }
    int16_t GetNullable() override { return 1; }
    bool IsUnsigned() override { return false; }
    uint16_t GetParameterNumber() override { return m_number; }
    bool IsCaseSensitive() override { return false; }
    bool IsUnnamed() override { return true; }
    void SetCaseSensitive(bool) override {}
    void SetLength(int32_t) override {}
    void SetSize(uint32_t) override {}
    void SetName(const Support::orvex_wstring&) override {}
    void SetParameterType(int16_t) override {}
    void SetPrecision(int16_t) override {}
    void SetScale(int16_t) override {}
    void SetEncoding(Support::EncodingType) override {}
    void SetNullable(int16_t) override {}
    void SetSqlType(int16_t) override {}
    void SetUnnamed(bool) override {}
    int64_t GetOctetLength() override { return static_cast<int64_t>(m_bytes.size()); }
    bool IsMetadataChanged() override { return false; }
    void SetUnsigned(bool) override {}
    Support::SqlData* GetOutputValue() override { return nullptr; }
    bool IsPushed() override { return true; }
    bool IsNull() override { return false; }
    bool IsDefault() override { return false; }
    const void* GetInputData(uint32_t& out_length) override {
        if (m_beforeRead) {
            m_beforeRead();
        }
        out_length = static_cast<uint32_t>(m_bytes.size());
        return m_bytes.data();
    }
    Support::SqlData* GetInputValue() override { return nullptr; }

    // Runs inside PushParamData, while the piece is being read.
    std::function<void()> m_beforeRead;

private:
    uint16_t m_number;
    int16_t m_sqlType;
    std::string m_bytes;
};

// Every set has the same (empty) values; only the count matters to the executor.
class FakeParameterSets : public DSI::IParameterSetIterator, public DSI::ParameterList {
public:
    explicit FakeParameterSets(uint64_t setCount) : m_setCount(setCount) {}

    bool MoveToNextSet() override { return ++m_current <= m_setCount; }
    DSI::ParameterList& GetParameters() override { return *this; }
    uint64_t GetCurrentSet() override { return m_current; }
    uint64_t GetSetCount() override { return m_setCount; }
    bool IsEmpty() override { return true; }
    void CopyTo(std::vector<DSI::IParameterSource*>& io_sources) override { io_sources.clear(); }
    uint16_t GetParameterCount() override { return 0; }

private:
    uint64_t m_setCount;
    uint64_t m_current = 0;
};

class StatusTable : public DSI::IParameterSetStatus {
public:
    int32_t GetStatus(uint64_t set) override { return m_codes.count(set) != 0 ? m_codes[set] : -1; }
    void SetStatus(uint64_t set, int32_t code) override { m_codes[set] = code; }
    uint64_t GetSetCount() override { return m_codes.size(); }
    bool IsEmpty() override { return m_codes.empty(); }

    std::map<uint64_t, int32_t> m_codes;
};

struct PostedWarning {
    std::string key;
    int64_t row;
};

class WarningCollector : public Support::IWarningListener {
public:
    void PostWarning(Support::DiagState, int32_t, const Support::orvex_wstring& key, int64_t row,
                     int32_t) override {
        m_warnings.push_back({Utf8(key), row});
    }
    std::vector<PostedWarning> m_warnings;
};

// What a result factory was asked, shared with the test after the executor took the factory.
struct FactoryLog {
    std::vector<uint64_t> executedSets;
    std::vector<std::string> pushedValues;
    uint64_t preparedSetCount = 0;
    uint64_t failingSet = 0;
    // Runs inside each ExecuteParameterSet.
    std::function<void(uint64_t set)> duringSet;
};

class RecordingResultFactory : public ETResultFactory {
public:
    RecordingResultFactory(FactoryLog* log, DSIExtExecutorContext* context)
        : ETResultFactory(context, false, false), m_log(log) {}

    Support::AutoPtr<DSI::IResults> GetMetadataResults() override { return RowCounts(-1); }
    void ExecuteParameterSet(const std::vector<DSI::IParameterSource*>&,
                             const std::vector<DSI::IParameterSource*>&,
                             const PushedParamSet* pushed) override {
        const uint64_t set = m_log->executedSets.size() + 1;
        m_log->executedSets.push_back(set);
        if (m_log->duringSet) {
            m_log->duringSet(set);
        }
        if (pushed != nullptr) {
            for (const auto& [parameter, pieces] : *pushed) {
                for (const PushedParamChunk& piece : pieces) {
                    m_log->pushedValues.emplace_back(reinterpret_cast<const char*>(piece.GetBytes()),
                                                     static_cast<size_t>(piece.m_length));
                }
            }
        }
        if (set == m_log->failingSet) {
            throw SESqlErrorException(SESqlError(SESqlErrorId::DivisionByZero));
        }
        ++m_rows;
    }
    Support::orvex_wstring GetETreeLog() override { return Support::orvex_wstring(u"tree"); }
    Support::AutoPtr<DSI::IResults> GetResults() override { return RowCounts(m_rows); }
    void PrepareExecution(uint64_t setCount, bool) override { m_log->preparedSetCount = setCount; }

private:
    static Support::AutoPtr<DSI::IResults> RowCounts(int64_t count) {
        Support::AutoPtr<DSI::DSIResults> results(new DSI::DSIResults());
        results->AddResult(Support::AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(count)));
        return results;
    }

    FactoryLog* m_log;
    int64_t m_rows = 0;
};

class RecordingExecutor : public DSIExtQueryExecutor {
public:
    RecordingExecutor(Support::AutoPtr<AEStatements> statements,
                      Support::SharedPtr<DSIExtDataEngineContext> context, FactoryLog* log)
        : DSIExtQueryExecutor(std::move(statements), std::move(context), nullptr), m_log(log) {}

protected:
    Support::AutoPtr<ETResultFactory> CreateResultFactory(AEStatement*) override {
        return Support::AutoPtr<ETResultFactory>(new RecordingResultFactory(m_log, GetExecutorContext()));
    }

private:
    FactoryLog* m_log;
};

// An executor over one query statement of a test engine.
struct ExecutorFixture {
    ExecutorFixture() {
        Support::AutoPtr<AEStatements> statements(new AEStatements());
        statements->AddStatement(Support::AutoPtr<AEStatement>(
            new AEQuery(Support::AutoPtr<AEQueryOperation>(MakeTableNode(u"t", {u"a"}).release()))));
        executor.reset(new RecordingExecutor(std::move(statements), engine.MakeContext(), &log));
        executor->CreateResults();
    }

    TestEngine engine;
    FactoryLog log;
    Support::AutoPtr<RecordingExecutor> executor;
};

}  // namespace Orvex::SQLEngine::Testing
