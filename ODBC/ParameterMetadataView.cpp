#include "ODBC/ParameterMetadataView.h"

#include "DSI/CallbackException.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::ODBC {
namespace {

// The application may have stored anything in these fields; the data engine only knows ODBC's values.
int32_t CheckRecognised(int32_t value, int32_t highest) {
    if (value < 0 || value > highest) {
        throw DSI::CallbackException(Support::ODBC_COMPONENT_ID, "DescFieldNotRecg");
    }
    return value;
}

}  // namespace

ParameterMetadataView::ParameterMetadataView(ImplParamDescriptorRecord& record)
    : m_record(record), m_wasChanged(record.IsChanged()) {}

ParameterMetadataView::~ParameterMetadataView() = default;

int32_t ParameterMetadataView::GetLength() {
    return static_cast<int32_t>(m_record.GetMetadata().GetLength());
}

uint32_t ParameterMetadataView::GetSize() {
    return static_cast<uint32_t>(m_record.GetMetadata().GetLength());
}

Support::orvex_wstring ParameterMetadataView::GetName() {
    return m_record.GetName();
}

int32_t ParameterMetadataView::GetRadix() {
    return m_record.GetMetadata().GetRadix();
}

int16_t ParameterMetadataView::GetParameterType() {
    const int16_t type = m_record.GetParameterType();
    if (type != SQL_PARAM_INPUT && type != SQL_PARAM_INPUT_OUTPUT && type != SQL_PARAM_OUTPUT) {
        throw DSI::CallbackException(Support::ODBC_COMPONENT_ID, "InvalidParameterType");
    }
    return type;
}

int16_t ParameterMetadataView::GetPrecision() {
    return m_record.GetMetadata().GetPrecision();
}

int16_t ParameterMetadataView::GetScale() {
    return m_record.GetMetadata().GetScale();
}

Support::EncodingType ParameterMetadataView::GetEncoding() {
    return m_record.GetMetadata().GetEncoding();
}

int16_t ParameterMetadataView::GetSqlType() {
    return m_record.GetMetadata().GetSqlType();
}

int16_t ParameterMetadataView::GetNullable() {
    return static_cast<int16_t>(CheckRecognised(m_record.GetNullable(), SQL_NULLABLE_UNKNOWN));
}

bool ParameterMetadataView::IsUnsigned() {
    return m_record.GetMetadata().IsUnsigned();
}

uint16_t ParameterMetadataView::GetParameterNumber() {
    return m_record.GetParameterNumber();
}

bool ParameterMetadataView::IsCaseSensitive() {
    return CheckRecognised(m_record.GetCaseSensitive(), 1) == 1;
}

bool ParameterMetadataView::IsUnnamed() {
    return CheckRecognised(m_record.GetUnnamed(), 1) == 1;
}

int64_t ParameterMetadataView::GetOctetLength() {
    const Support::SqlTypeMetadata& metadata = m_record.GetMetadata();
    if (metadata.IsWideCharacter()) {
        return static_cast<int64_t>(metadata.GetLength() * 2);
    }
    if (metadata.IsCharacter() || metadata.IsBinary()) {
        return static_cast<int64_t>(metadata.GetLength());
    }
    return static_cast<int64_t>(metadata.GetOctetLength());
}

bool ParameterMetadataView::IsMetadataChanged() {
    return m_wasChanged;
}

bool ParameterMetadataView::IsNumberMarker() const {
    return m_record.IsNumberMarker();
}

}  // namespace Orvex::ODBC
