#include "ODBC/PushedParameterSource.h"

#include "DSI/BadStateException.h"
#include "DSI/NoDataInputParamException.h"
#include "ODBC/ImplParamDescriptorRecord.h"

namespace Orvex::ODBC {

using Support::ODBC_COMPONENT_ID;

PushedParameterSource::PushedParameterSource(ImplParamDescriptorRecord& record)
    : ValueParameterSource(record) {
    record.ClearChanged();
}

PushedParameterSource::~PushedParameterSource() = default;

Support::SqlData* PushedParameterSource::GetOutputValue() {
    throw DSI::BadStateException(ODBC_COMPONENT_ID, "CannotSetParmSrcAttrDuringPushData");
}

bool PushedParameterSource::IsPushed() {
    throw DSI::BadStateException(ODBC_COMPONENT_ID, "PushValueStatusUnknown");
}

const void* PushedParameterSource::GetInputData(uint32_t& length) {
    if (IsDefault()) {
        throw DSI::NoDataInputParamException(ODBC_COMPONENT_ID, "CannotReadFromDefaultParam");
    }
    return ReadInputData(length);
}

Support::SqlData* PushedParameterSource::GetInputValue() {
    if (IsDefault()) {
        throw DSI::NoDataInputParamException(ODBC_COMPONENT_ID, "CannotReadFromDefaultParam");
    }
    return GetSqlData();
}

}  // namespace Orvex::ODBC
