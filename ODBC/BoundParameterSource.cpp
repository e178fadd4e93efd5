#include "ODBC/BoundParameterSource.h"

#include <sqlext.h>

#include "DSI/NoDataInputParamException.h"
#include "DSI/ReadFromOutputParamException.h"
#include "DSI/WriteToDefaultParamException.h"
#include "DSI/WriteToInputParamException.h"
#include "ODBC/ImplParamDescriptorRecord.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::ODBC {

using Support::ODBC_COMPONENT_ID;

BoundParameterSource::BoundParameterSource(ImplParamDescriptorRecord& record, bool inputSide)
    : ValueParameterSource(record), m_isInputSide(inputSide) {
    GetSqlData()->SetNull(true);
    // An input-output parameter has two sources; the output side, made second, reports the change.
    if (!(record.GetParameterType() == SQL_PARAM_INPUT_OUTPUT && inputSide)) {
        record.ClearChanged();
    }
}

BoundParameterSource::~BoundParameterSource() = default;

Support::SqlData* BoundParameterSource::GetOutputValue() {
    if (!m_isInputSide) {
        return GetSqlData();
    }
    if (IsDefault()) {
        throw DSI::WriteToDefaultParamException(ODBC_COMPONENT_ID, "WriteToDefaultParam");
    }
    throw DSI::WriteToInputParamException(ODBC_COMPONENT_ID, "WriteToInputParam");
}

bool BoundParameterSource::IsPushed() {
    return m_isPushed;
}

void BoundParameterSource::CheckInputReadable() {
    if (!m_isInputSide) {
        throw DSI::ReadFromOutputParamException(ODBC_COMPONENT_ID, "CannotReadFromOutputParam");
    }
    if (m_isPushed) {
        throw DSI::NoDataInputParamException(ODBC_COMPONENT_ID, "CannotReadFromPushedParam");
    }
}

const void* BoundParameterSource::GetInputData(uint32_t& length) {
    CheckInputReadable();
    return ReadInputData(length);
}

Support::SqlData* BoundParameterSource::GetInputValue() {
    CheckInputReadable();
    return GetSqlData();
}

}  // namespace Orvex::ODBC
