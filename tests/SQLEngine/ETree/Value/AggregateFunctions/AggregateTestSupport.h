// Helpers for the aggregate tests: an operand that answers a scripted value per row, and a driver that
// runs a group through an aggregate the way the aggregation node does.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETAggregateFn.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine::Testing {

// SQL type codes of the arguments and results under test.
namespace AggrSql {
constexpr int16_t kBit = -7;
constexpr int16_t kTinyInt = -6;
constexpr int16_t kBigInt = -5;
constexpr int16_t kLongVarBinary = -4;
constexpr int16_t kVarBinary = -3;
constexpr int16_t kLongVarChar = -1;
constexpr int16_t kDecimal = 3;
constexpr int16_t kInteger = 4;
constexpr int16_t kReal = 7;
constexpr int16_t kDouble = 8;
constexpr int16_t kVarChar = 12;
constexpr int16_t kDay = 103;
constexpr int16_t kSecond = 106;
constexpr int16_t kYearToMonth = 107;
constexpr int16_t kDayToHour = 108;
constexpr int16_t kDayToSecond = 110;
constexpr int16_t kMinuteToSecond = 113;
}  // namespace AggrSql

// A row's operand value as raw bytes; nullopt is NULL.
using Cell = std::optional<std::string>;

template <class T>
Cell Bytes(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <class T>
std::vector<Cell> Cells(const std::vector<std::optional<T>>& values) {
    std::vector<Cell> cells;
    for (const std::optional<T>& value : values) {
        cells.push_back(value ? Bytes(*value) : Cell());
    }
    return cells;
}

inline Support::AutoPtr<Support::SqlTypeMetadata> MakeOperandType(int16_t sqlType, bool isUnsigned = false) {
    return Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, isUnsigned, 0);
}

// Answers the current row's cell: fixed-size values are copied into the cell's buffer, variable ones
// honour the request's offset and maximum size.
class ScriptedOperand : public ETValueExpr {
public:
    explicit ScriptedOperand(bool isVariableLength = false) : m_isVariableLength(isVariableLength) {}

    void Accept(ETNodeVisitor&) override {}
    int32_t GetNodeType() const override { return 0; }
    uint64_t GetNumChildren() const override { return 0; }
    ETNode* GetChild(uint64_t) override { return nullptr; }
    Support::orvex_wstring GetLogString() const override { return u"ScriptedOperand"; }
    void Close() override { m_isOpen = false; }
    bool IsOpen() const override { return m_isOpen; }
    void Open() override { m_isOpen = true; }

    bool RetrieveData(ETDataRequest& request) override {
        Support::SqlData* data = request.GetSqlData();
        m_lastMaxSize = request.GetMaxSize();
        if (m_currentRef != nullptr ? !*m_currentRef : !m_current) {
            data->SetNull(true);
            return false;
        }
        const std::string& bytes = m_currentRef != nullptr ? **m_currentRef : *m_current;
        if (!m_isVariableLength) {
            std::memcpy(data->GetBuffer(), bytes.data(), bytes.size());
            return false;
        }
        const std::size_t offset = static_cast<std::size_t>(request.GetOffset());
        std::string piece = offset < bytes.size() ? bytes.substr(offset) : std::string();
        const bool more =
            request.GetMaxSize() >= 0 && piece.size() > static_cast<std::size_t>(request.GetMaxSize());
        if (more) {
            piece.resize(static_cast<std::size_t>(request.GetMaxSize()));
        }
        data->SetLength(static_cast<uint32_t>(piece.size()));
        if (!piece.empty()) {
            std::memcpy(data->GetBuffer(), piece.data(), piece.size());
        }
        return more;
    }

    void SetCurrent(Cell cell) {
        m_current = std::move(cell);
        m_currentRef = nullptr;
    }
    // Answers a cell the caller keeps, copying nothing: for counting the aggregate's own allocations.
    void SetCurrentRef(const Cell& cell) { m_currentRef = &cell; }
    int64_t GetLastMaxSize() const { return m_lastMaxSize; }

private:
    bool m_isVariableLength;
    bool m_isOpen = false;
    Cell m_current;
    const Cell* m_currentRef = nullptr;
    int64_t m_lastMaxSize = 0;
};

// An aggregate over a scripted operand of one SQL type.
struct Fixture {
    explicit Fixture(int16_t sqlType, bool isUnsigned = false, bool isVariableLength = false)
        : type(MakeOperandType(sqlType, isUnsigned)), operand(new ScriptedOperand(isVariableLength)) {}

    // One group as the aggregation node drives it: Reset, then Update per row.
    void Feed(ETAggregateFn& aggregate, const std::vector<Cell>& rows) {
        aggregate.Reset();
        for (const Cell& row : rows) {
            operand->SetCurrent(row);
            aggregate.Update();
        }
    }

    Support::AutoPtr<Support::SqlTypeMetadata> type;
    Support::SharedPtr<ScriptedOperand> operand;
};

// A result cell of the given type, read through one request that is reused across groups.
class ResultReader {
public:
    explicit ResultReader(int16_t sqlType, bool isUnsigned = false) : m_request(sqlType, isUnsigned) {}
    explicit ResultReader(Support::SqlTypeMetadata* type) : m_request(type, true) {}

    // The value of T, or nullopt for NULL; the flag is left as the last read set it, as a caller's
    // cell would be.
    template <class T>
    std::optional<T> Read(ETAggregateFn& aggregate) {
        EXPECT_FALSE(aggregate.RetrieveData(m_request));
        Support::SqlData* data = m_request.GetSqlData();
        if (data->IsNull()) {
            return std::nullopt;
        }
        T value;
        std::memcpy(static_cast<void*>(&value), data->GetBuffer(), sizeof(T));
        return value;
    }

    std::optional<std::string> ReadBytes(ETAggregateFn& aggregate) {
        m_request.SetMaxSize(-1);
        EXPECT_FALSE(aggregate.RetrieveData(m_request));
        Support::SqlData* data = m_request.GetSqlData();
        if (data->IsNull()) {
            return std::nullopt;
        }
        return std::string(static_cast<const char*>(data->GetBuffer()), data->GetLength());
    }

    ETDataRequest& GetRequest() { return m_request; }

private:
    ETDataRequest m_request;
};

}  // namespace Orvex::SQLEngine::Testing
