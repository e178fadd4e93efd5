#include "SQLEngine/ETree/Relational/ETTop.h"

#include <cstring>
#include <utility>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "Support/ErrorException.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kETTopUnit = "ETree\\Relational\\ETTop";

[[noreturn]] void ThrowTopError(SESqlErrorId id) {
    throw SESqlErrorException(SESqlError(id));
}

// Reads the count as the given type; false when it is NULL or cannot be read as that type.
template <class T>
bool ReadCount(ETValueExpr& count, int16_t sqlType, T& value) {
    ETDataRequest request(sqlType, false);
    request.ResetCell();
    try {
        count.RetrieveData(request);
    } catch (const Support::ErrorException&) {
        return false;
    }
    if (request.GetSqlData()->IsNull()) {
        return false;
    }
    std::memcpy(&value, request.GetSqlData()->GetBuffer(), sizeof value);
    return true;
}

}  // namespace

ETTop::ETTop(Support::AutoPtr<ETRelationalExpr> input, Support::SharedPtr<ETValueExpr> count, bool isPercent,
             uint16_t columnCount)
    : ETUnaryRelationalExpr(std::move(input)),
      m_count(std::move(count)),
      m_isPercent(isPercent),
      m_columnCount(columnCount) {
    if (!m_count) {
        ThrowSEInvalidArgument(kETTopUnit, __LINE__);
    }
}

void ETTop::Accept(ETNodeVisitor& visitor) {
    visitor.VisitTop(this);
}

ETNode* ETTop::GetChild(uint64_t index) {
    return index == 1 ? m_count.Get() : ETUnaryRelationalExpr::GetChild(index);
}

Support::orvex_wstring ETTop::GetLogString() const {
    return u"ETTop";
}

uint64_t ETTop::ComputePercentLimit(int64_t rowCount, double percentage) {
    return static_cast<uint64_t>(static_cast<double>(rowCount) * percentage / 100.0);
}

uint64_t ETTop::EvaluateLimit() {
    if (!m_isPercent) {
        int64_t count = 0;
        // A negative count read as unsigned would let every row through.
        if (!ReadCount(*m_count, -5, count) || count < 0) {
            ThrowTopError(SESqlErrorId::InvalidValueForTopN);
        }
        return static_cast<uint64_t>(count);
    }
    double percentage = 0;
    // Written so that NaN fails too.
    if (!ReadCount(*m_count, 8, percentage) || !(percentage >= 0 && percentage <= 100)) {
        ThrowTopError(SESqlErrorId::InvalidValueForTopPercent);
    }
    const int64_t rowCount = GetOperand()->GetRowCount();
    if (rowCount < 0) {
        ThrowTopError(SESqlErrorId::TopPercentCantComputeRowCount);
    }
    return ComputePercentLimit(rowCount, percentage);
}

void ETTop::Open(int32_t cursorType) {
    m_position = 0;
    m_count->Open();
    GetOperand()->Open(cursorType);
    m_limit = EvaluateLimit();
}

void ETTop::Close() {
    GetOperand()->Close();
    m_count->Close();
}

void ETTop::Reset() {
    GetOperand()->Reset();
    m_count->Reset();
    m_position = 0;
}

int64_t ETTop::GetRowCount() {
    const int64_t rowCount = GetOperand()->GetRowCount();
    if (rowCount < 0) {
        return -1;
    }
    return static_cast<uint64_t>(rowCount) < m_limit ? rowCount : static_cast<int64_t>(m_limit);
}

bool ETTop::DoMove(ETMoveRequest& request) {
    ETRelationalExpr* input = GetOperand();
    const auto offset = static_cast<uint64_t>(request.m_offset);
    switch (request.m_direction) {
    case 0:
        if (m_limit == 0 || !input->Move(request)) {
            return false;
        }
        m_position = 1;
        return true;
    case 2:
        if (m_position >= m_limit || !input->Move(request)) {
            return false;
        }
        ++m_position;
        return true;
    case 3:
        if (!input->Move(request)) {
            return false;
        }
        --m_position;
        return true;
    case 4:
        if (offset > m_limit || !input->Move(request)) {
            return false;
        }
        m_position = offset;
        return true;
    case 6:
        if (m_position + offset > m_limit || !input->Move(request)) {
            return false;
        }
        m_position += offset;
        return true;
    default:
        ThrowSEInvalidArgument(kETTopUnit, __LINE__);
    }
}

}  // namespace Orvex::SQLEngine
