#include "ODBC/PushedParameterSource.h"

#include "DSI/BadStateException.h"
#include "DSI/NoDataInputParamException.h"

namespace Orvex::ODBC {

using Support::ODBC_COMPONENT_ID;

// The record's changed flag is left to the source of the execution the pieces belong to: cleared by the
// first piece, a binding changed to a value sent at execution would never retype the parameter, and the
// pieces' bytes would be read as the type of the binding before.
PushedParameterSource::PushedParameterSource(ImplParamDescriptorRecord& record)
    : ValueParameterSource(record) {}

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
