// QuarnSetupException: a failed setup request, told by a code that maps to an installer error and text.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "Support/orvex_wstring.h"

namespace Orvex::Quarn {

// Caught by type; ConfigDSN turns it into an installer error with GetInstallerErrorCode and GetMessage.
class QuarnSetupException : public std::runtime_error {
public:
    static constexpr int32_t INVALID_HWND = 0;
    static constexpr int32_t INVALID_KEYWORD_VALUE = 1;
    static constexpr int32_t INVALID_NAME = 2;
    static constexpr int32_t INVALID_REQUEST_TYPE = 3;
    static constexpr int32_t REQUEST_FAILED = 4;
    static constexpr int32_t DRIVER_SPECIFIC_ERROR = 5;

    // detail, when not NULL, names what was refused (a setting's key, never its value).
    explicit QuarnSetupException(int32_t code,
                                 const Support::orvex_wstring& detail = Support::orvex_wstring());
    ~QuarnSetupException() override;

    int32_t GetCode() const { return m_code; }
    const Support::orvex_wstring& GetDetail() const { return m_detail; }

    // The code's text ("Invalid keyword-value pairs.", ...; "Error loading the string" for a code
    // outside 0 to 5), then " (" + detail + ")" when there is a detail.
    Support::orvex_wstring GetMessage() const;
    // ODBC_ERROR_INVALID_HWND (3), ..._INVALID_KEYWORD_VALUE (8), ..._INVALID_NAME (7),
    // ..._INVALID_REQUEST_TYPE (5), and ..._REQUEST_FAILED (11) for 4, 5 and any other code.
    int32_t GetInstallerErrorCode() const;

private:
    int32_t m_code;
    Support::orvex_wstring m_detail;
};

}  // namespace Orvex::Quarn
