#include "ODBC/ParameterRegistration.h"

#include <sqlext.h>

#include "DSI/BadStateException.h"
#include "DSI/CallbackException.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::ODBC {
namespace {

using Support::ODBC_COMPONENT_ID;

// The data engine sees its own exception kind for whatever the record refuses.
template <class Store>
void StoreForEngine(Store&& store) {
    try {
        store();
    } catch (const DSI::CallbackException&) {
        throw;
    } catch (const Support::ErrorException& e) {
        throw DSI::CallbackException(e.GetSourceComponentId(), e.GetMessageKeyOrText());
    }
}

[[noreturn]] void ThrowNoValueYet() {
    throw DSI::BadStateException(ODBC_COMPONENT_ID, "CannotQueryParmSrcDuringPopulate");
}

}  // namespace

ParameterRegistration::ParameterRegistration(ImplParamDescriptorRecord& record)
    : ParameterMetadataView(record) {
    record.ClearChanged();
}

ParameterRegistration::~ParameterRegistration() = default;

void ParameterRegistration::SetCaseSensitive(bool isCaseSensitive) {
    int32_t value = isCaseSensitive ? 1 : 0;
    StoreForEngine([&] { GetRecord().SetField(SQL_DESC_CASE_SENSITIVE, &value, 0); });
}

void ParameterRegistration::SetLength(int32_t length) {
    // A negative length from the engine would become an enormous value cell.
    const uint64_t checked = length < 0 ? 0 : static_cast<uint64_t>(length);
    StoreLength(checked);
}

void ParameterRegistration::SetSize(uint32_t size) {
    StoreLength(size);
}

void ParameterRegistration::StoreLength(uint64_t length) {
    StoreForEngine([&] {
        Support::SqlTypeMetadata& metadata = GetRecord().GetMetadata();
        metadata.SetLengthOrIntervalPrecision(length);
        // The application reads the octet length from the descriptor, so it follows the new length.
        metadata.SetOctetLength(static_cast<uint64_t>(GetOctetLength()));
    });
}

void ParameterRegistration::SetName(const Support::orvex_wstring& name) {
    StoreForEngine([&] {
        GetRecord().SetField(SQL_DESC_NAME, const_cast<char16_t*>(name.GetConstBuffer()),
                             name.GetLengthInBytes());
    });
}

void ParameterRegistration::SetParameterType(int16_t type) {
    int16_t stored = 0;
    switch (type) {
    case SQL_PARAM_INPUT:
    case SQL_PARAM_INPUT_OUTPUT:
        stored = type;
        break;
    case SQL_PARAM_OUTPUT:
    case SQL_RETURN_VALUE:
        stored = SQL_PARAM_OUTPUT;
        break;
    default:
        throw DSI::CallbackException(ODBC_COMPONENT_ID, "InvalidParameterType");
    }
    StoreForEngine([&] { GetRecord().SetField(SQL_DESC_PARAMETER_TYPE, &stored, 0); });
}

void ParameterRegistration::SetPrecision(int16_t precision) {
    StoreForEngine([&] { GetRecord().GetMetadata().SetPrecision(precision); });
}

void ParameterRegistration::SetScale(int16_t scale) {
    StoreForEngine([&] { GetRecord().GetMetadata().SetScale(scale); });
}

void ParameterRegistration::SetEncoding(Support::EncodingType encoding) {
    GetRecord().GetMetadata().SetEncoding(encoding);
}

void ParameterRegistration::SetNullable(int16_t nullable) {
    int16_t stored =
        (nullable == SQL_NO_NULLS || nullable == SQL_NULLABLE) ? nullable : int16_t{SQL_NULLABLE_UNKNOWN};
    StoreForEngine([&] { GetRecord().SetField(SQL_DESC_NULLABLE, &stored, 0); });
}

void ParameterRegistration::SetSqlType(int16_t sqlType) {
    StoreForEngine([&] { GetRecord().SetField(SQL_DESC_CONCISE_TYPE, &sqlType, 0); });
}

void ParameterRegistration::SetUnnamed(bool isUnnamed) {
    int16_t stored = isUnnamed ? SQL_UNNAMED : SQL_NAMED;
    StoreForEngine([&] { GetRecord().SetField(SQL_DESC_UNNAMED, &stored, 0); });
}

void ParameterRegistration::SetUnsigned(bool isUnsigned) {
    int16_t stored = isUnsigned ? 1 : 0;
    StoreForEngine([&] { GetRecord().SetField(SQL_DESC_UNSIGNED, &stored, 0); });
}

Support::SqlData* ParameterRegistration::GetOutputValue() {
    ThrowNoValueYet();
}

bool ParameterRegistration::IsPushed() {
    throw DSI::BadStateException(ODBC_COMPONENT_ID, "PushValueStatusUnknown");
}

bool ParameterRegistration::IsNull() {
    ThrowNoValueYet();
}

bool ParameterRegistration::IsDefault() {
    ThrowNoValueYet();
}

const void* ParameterRegistration::GetInputData(uint32_t&) {
    ThrowNoValueYet();
}

Support::SqlData* ParameterRegistration::GetInputValue() {
    ThrowNoValueYet();
}

}  // namespace Orvex::ODBC
