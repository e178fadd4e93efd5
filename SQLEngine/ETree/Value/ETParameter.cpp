#include "SQLEngine/ETree/Value/ETParameter.h"

#include <cstring>
#include <limits>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/ETNodeVisitor.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETParameterUnit = "ETree\\Value\\ETParameter";
}  // namespace

ETParameter::ETParameter(const void* value, uint64_t length, bool isDefault, Support::SqlData* outputData)
    : m_outputData(outputData), m_isDefault(isDefault) {
    SetData(value, length);
    m_isDefault = isDefault;
}

void ETParameter::Accept(ETNodeVisitor& visitor) {
    visitor.VisitParameter(this);
}

ETNode* ETParameter::GetChild(uint64_t) {
    ThrowSEInvalidArgument(kETParameterUnit, __LINE__);
}

Support::orvex_wstring ETParameter::GetLogString() const {
    return Support::orvex_wstring(u"ETParameter");
}

void ETParameter::SetData(const void* value, uint64_t length) {
    m_isDefault = false;
    if (value == nullptr) {
        m_isNull = true;
        return;
    }
    const char* bytes = static_cast<const char*>(value);
    m_value.assign(bytes, bytes + length);
    m_isNull = false;
}

bool ETParameter::RetrieveData(ETDataRequest& request) {
    if (m_isDefault) {
        ThrowSEInvalidOperation("RetrieveData", kETParameterUnit, __LINE__);
    }
    Support::SqlData* data = request.GetSqlData();
    if (m_isNull) {
        data->SetNull(true);
        return false;
    }
    data->SetNull(false);
    if (m_value.size() > std::numeric_limits<uint32_t>::max()) {
        throw SESqlErrorException(SESqlError(SESqlErrorId::PushedParamDataTooLarge));
    }
    const uint32_t length = static_cast<uint32_t>(m_value.size());
    // A fixed-size cell keeps its own length whatever is asked: the check keeps a value of another
    // size from being written past it.
    data->SetLength(length);
    if (data->GetLength() != length) {
        ThrowSELogicError(kETParameterUnit, __LINE__);
    }
    if (length != 0) {
        std::memcpy(data->GetBuffer(), m_value.data(), length);
    }
    return false;
}

}  // namespace Orvex::SQLEngine
