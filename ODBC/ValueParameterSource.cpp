#include "ODBC/ValueParameterSource.h"

#include "DSI/BadStateException.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"

namespace Orvex::ODBC {
namespace {

[[noreturn]] void ThrowFixed() {
    throw DSI::BadStateException(Support::ODBC_COMPONENT_ID, "CannotSetParmSrcAttrDuringPushData");
}

}  // namespace

ValueParameterSource::ValueParameterSource(ImplParamDescriptorRecord& record)
    : ParameterMetadataView(record),
      m_value(Support::SqlDataFactory::GetInstance().CreateNewSqlData(&record.GetMetadata())) {}

ValueParameterSource::~ValueParameterSource() = default;

void ValueParameterSource::SetCaseSensitive(bool) {
    ThrowFixed();
}
void ValueParameterSource::SetLength(int32_t) {
    ThrowFixed();
}
void ValueParameterSource::SetSize(uint32_t) {
    ThrowFixed();
}
void ValueParameterSource::SetName(const Support::orvex_wstring&) {
    ThrowFixed();
}
void ValueParameterSource::SetParameterType(int16_t) {
    ThrowFixed();
}
void ValueParameterSource::SetPrecision(int16_t) {
    ThrowFixed();
}
void ValueParameterSource::SetScale(int16_t) {
    ThrowFixed();
}
void ValueParameterSource::SetEncoding(Support::EncodingType) {
    ThrowFixed();
}
void ValueParameterSource::SetNullable(int16_t) {
    ThrowFixed();
}
void ValueParameterSource::SetSqlType(int16_t) {
    ThrowFixed();
}
void ValueParameterSource::SetUnnamed(bool) {
    ThrowFixed();
}
void ValueParameterSource::SetUnsigned(bool) {
    ThrowFixed();
}

bool ValueParameterSource::IsNull() {
    return m_value->IsNull();
}

bool ValueParameterSource::IsDefault() {
    return m_isDefault;
}

const void* ValueParameterSource::ReadInputData(uint32_t& length) {
    if (m_value->IsNull()) {
        return nullptr;
    }
    length = m_value->GetLength();
    return m_value->GetBuffer();
}

}  // namespace Orvex::ODBC
