#include "ODBC/DescriptorRecord.h"

#include <sqlext.h>

#include "ODBC/DescriptorFieldValidation.h"
#include "Support/BadPrecisionException.h"
#include "Support/BadScaleException.h"
#include "Support/BadTypeMetadataException.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/TypeMetadata.h"

namespace Orvex::ODBC {
namespace {

using Support::DiagState;
using Support::ErrorException;
using Support::ODBC_COMPONENT_ID;

constexpr DiagState DESCRIPTOR_RECORD_DIAG_HY021 = static_cast<DiagState>(81);
constexpr DiagState DESCRIPTOR_RECORD_DIAG_HY104 = static_cast<DiagState>(94);

[[noreturn]] void ThrowInconsistent(const char* key) {
    throw ErrorException(DESCRIPTOR_RECORD_DIAG_HY021, ODBC_COMPONENT_ID, key);
}

[[noreturn]] void Rethrow(DiagState state, const ErrorException& cause) {
    throw ErrorException(state, cause.GetSourceComponentId(), cause.GetMessageKeyOrText(),
                         cause.GetMessageParams());
}

}  // namespace

DescriptorRecord::~DescriptorRecord() = default;

void DescriptorRecord::SetType(int16_t type) {
    if (type == SQL_DATETIME) {
        if (m_datetimeIntervalCode < 1 || m_datetimeIntervalCode > 3) {
            ThrowInconsistent("InvalidDatetimeCodeIdent");
        }
        SetConciseType(static_cast<int16_t>(90 + m_datetimeIntervalCode));
        return;
    }
    if (type == SQL_INTERVAL) {
        if (m_datetimeIntervalCode < 1 || m_datetimeIntervalCode > 13) {
            ThrowInconsistent("InvalidIntervalCode");
        }
        SetConciseType(static_cast<int16_t>(100 + m_datetimeIntervalCode));
        return;
    }
    if (!IsValidConciseType(type)) {
        ThrowInconsistent("IllegalDescType");
    }
    SetConciseType(type);
}

void DescriptorRecord::CheckConsistency(int16_t code, const Support::TypeMetadata& description) const {
    const Support::SqlDataTypeUtilities& utilities = Support::SqlDataTypeUtilities::GetInstance();
    const bool typeFits = IsValidConciseType(m_type) ||
                          (m_type == SQL_DATETIME && utilities.IsDatetimeType(code)) ||
                          (m_type == SQL_INTERVAL && utilities.IsIntervalType(code));
    if (!typeFits) {
        ThrowInconsistent("IllegalDescType");
    }
    if (!IsValidConciseType(code) && !IsDatetimeOrIntervalType(code)) {
        ThrowInconsistent("IllegalDescConciseType");
    }
    if (m_type == SQL_DATETIME && (m_datetimeIntervalCode < 1 || m_datetimeIntervalCode > 3)) {
        ThrowInconsistent("InvalidDatetimeCodeIdent");
    }
    if (m_type == SQL_INTERVAL && (m_datetimeIntervalCode < 1 || m_datetimeIntervalCode > 13)) {
        ThrowInconsistent("InvalidIntervalCode");
    }
    try {
        description.Validate();
    } catch (const Support::BadScaleException& e) {
        Rethrow(DESCRIPTOR_RECORD_DIAG_HY104, e);
    } catch (const Support::BadPrecisionException& e) {
        Rethrow(DESCRIPTOR_RECORD_DIAG_HY104, e);
    } catch (const Support::BadTypeMetadataException& e) {
        Rethrow(DESCRIPTOR_RECORD_DIAG_HY021, e);
    }
}

}  // namespace Orvex::ODBC
