#include "Driver/Setup/QuarnSetupException.h"

#include <string>

#include "DriverSupport/DSDialogUtils.h"

namespace Orvex::Quarn {

namespace {

struct QuarnSetupError {
    int messageId;
    int32_t installerCode;
};

// Indexed by code.
constexpr QuarnSetupError QUARN_SETUP_ERRORS[] = {
    {103, 3}, {104, 8}, {105, 7}, {106, 5}, {107, 11}, {108, 11},
};
static_assert(sizeof(QUARN_SETUP_ERRORS) / sizeof(QUARN_SETUP_ERRORS[0]) == 6);

constexpr int32_t QUARN_REQUEST_FAILED_CODE = 11;

const QuarnSetupError* FindSetupError(int32_t code) {
    return (code >= 0 && code < 6) ? &QUARN_SETUP_ERRORS[code] : nullptr;
}

}  // namespace

QuarnSetupException::QuarnSetupException(int32_t code, const Support::orvex_wstring& detail)
    : std::runtime_error("setup request failed with code " + std::to_string(code)),
      m_code(code),
      m_detail(detail) {}

QuarnSetupException::~QuarnSetupException() = default;

Support::orvex_wstring QuarnSetupException::GetMessage() const {
    const QuarnSetupError* error = FindSetupError(m_code);
    // A code outside the table has no text of its own, so it reads as a missing string.
    Support::orvex_wstring message =
        DriverSupport::LoadResourceString(error != nullptr ? error->messageId : 0);
    if (!m_detail.IsNull()) {
        message += Support::orvex_wstring(u" (") + m_detail + Support::orvex_wstring(u")");
    }
    return message;
}

int32_t QuarnSetupException::GetInstallerErrorCode() const {
    const QuarnSetupError* error = FindSetupError(m_code);
    return error != nullptr ? error->installerCode : QUARN_REQUEST_FAILED_CODE;
}

}  // namespace Orvex::Quarn
