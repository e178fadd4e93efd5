#include "SQLEngine/ETree/Value/ETSeekConditionDataSource.h"

#include <cstring>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kSeekSourceUnit = "ETSeekConditionDataSource.cpp";
// The empty value NULL is sought as under the null-as-empty rule.
constexpr char kSeekSourceEmpty = '\0';

}  // namespace

ETSeekConditionDataSource::ETSeekConditionDataSource(Support::SharedPtr<ETValueExpr> operand,
                                                     const Support::SqlTypeMetadata* valueType,
                                                     bool isNullAsEmpty)
    : m_operand(std::move(operand)), m_isNullAsEmpty(isNullAsEmpty) {
    SetInvalidated(true);
    if (!m_operand || valueType == nullptr) {
        ThrowSEInvalidArgument(kSeekSourceUnit, __LINE__);
    }
    if (valueType->GetAttachedBuffer() != 0) {
        ThrowSEInvalidOperation("ETSeekConditionDataSource", kSeekSourceUnit, __LINE__);
    }
    // An owning request copies the description; the caller's is only read.
    m_request.SetMetadata(const_cast<Support::SqlTypeMetadata*>(valueType), true);
    m_request.SetMaxSize(-1);
}

ETSeekConditionDataSource::~ETSeekConditionDataSource() = default;

const DSIExtKeySegment& ETSeekConditionDataSource::GetData() const {
    if (m_status == ET_SEEK_VALUE_BELOW || m_status == ET_SEEK_VALUE_ABOVE) {
        ThrowSEInvalidOperation("GetData", kSeekSourceUnit, __LINE__);
    }
    return m_current;
}

Support::SqlData& ETSeekConditionDataSource::RetrieveOperand() {
    m_request.ResetCell();
    m_request.SetOffset(0);
    m_operand->RetrieveData(m_request);
    Support::SqlData& data = *m_request.GetSqlData();
    TrimNullTerminator(data);
    return data;
}

void ETSeekConditionDataSource::SetData(Support::SqlData& data) {
    if (data.IsNull()) {
        m_current = m_isNullAsEmpty ? DSIExtKeySegment{&kSeekSourceEmpty, 0} : DSIExtKeySegment{};
        return;
    }
    m_current = DSIExtKeySegment{data.GetBuffer(), static_cast<int32_t>(data.GetLength())};
}

void ETSeekConditionDataSource::TrimNullTerminator(Support::SqlData& data) {
    const Support::SqlTypeMetadata* type = data.GetMetadata();
    if (data.IsNull() ||
        !Support::SqlDataTypeUtilities::GetInstance().IsAnyCharacterType(type->GetSqlType())) {
        return;
    }
    const uint32_t unit =
        static_cast<uint32_t>(Support::EncodingInfo::GetNumBytesInCodeUnit(type->GetEncoding()));
    const uint32_t length = data.GetLength();
    if (unit == 0 || unit > length) {
        return;
    }
    const auto* last = static_cast<const unsigned char*>(data.GetBuffer()) + (length - unit);
    for (uint32_t i = 0; i < unit; ++i) {
        if (last[i] != 0) {
            return;
        }
    }
    data.SetLength(length - unit);
}

ETConversionlessSeekConditionDataSource::ETConversionlessSeekConditionDataSource(
    Support::SharedPtr<ETValueExpr> operand, const Support::SqlTypeMetadata* valueType, bool isNullAsEmpty)
    : ETSeekConditionDataSource(
          std::move(operand), valueType,
          isNullAsEmpty && valueType != nullptr &&
              Support::SqlDataTypeUtilities::GetInstance().IsAnyCharacterType(valueType->GetSqlType())) {}

bool ETConversionlessSeekConditionDataSource::UpdateData(ETSeekValueStatus& out_status) {
    out_status = ET_SEEK_VALUE_EXACT;
    if (!IsInvalidated()) {
        return false;
    }
    SetData(RetrieveOperand());
    SetInvalidated(false);
    return true;
}

}  // namespace Orvex::SQLEngine
