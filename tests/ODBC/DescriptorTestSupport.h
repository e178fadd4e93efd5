// DescriptorTestSupport: standalone descriptors of each kind and readers of their first diagnostic.
#pragma once

#include <string>
#include <vector>

#include <sqlext.h>

#include "ODBC/Descriptor.h"
#include "ODBC/DiagManager.h"
#include "Support/IMessageSource.h"
#include "Support/orvex_wstring.h"

namespace Orvex::ODBC::Testing {

// Answers every message with its key, so tests can see which condition was reported.
class KeyEchoMessageSource : public Support::IMessageSource {
public:
    void LoadMessage(const std::string&, const Support::orvex_wstring& key, int32_t,
                     const std::vector<Support::orvex_wstring>&, Support::orvex_wstring& message,
                     int32_t& nativeErrorCode) override {
        message = key;
        nativeErrorCode = 0;
    }
    void LoadMessage(const std::string&, const Support::orvex_wstring& key, int32_t,
                     Support::orvex_wstring& message, int32_t& nativeErrorCode) override {
        message = key;
        nativeErrorCode = 0;
    }
};

// The first record's SQLSTATE and its text (the message key: the descriptors have no message source).
struct FirstDiag {
    std::string sqlState;
    std::string key;
};

inline FirstDiag ReadFirstDiag(Descriptor& descriptor) {
    SQLWCHAR state[6] = {};
    SQLWCHAR text[128] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    FirstDiag diag;
    if (descriptor.GetDiagManager().GetDiagRec(1, state, &native, text, 128, &length) != SQL_SUCCESS) {
        return diag;
    }
    diag.sqlState = Support::orvex_wstring(reinterpret_cast<const char16_t*>(state))
                        .GetAsEncodedString(Support::ENC_UTF8);
    diag.key =
        Support::orvex_wstring(reinterpret_cast<const char16_t*>(text)).GetAsEncodedString(Support::ENC_UTF8);
    return diag;
}

// SQLSetDescField with an integer value, which ODBC passes in the pointer itself.
inline SQLRETURN SetInt(Descriptor& descriptor, SQLSMALLINT record, SQLSMALLINT field, SQLLEN value) {
    return descriptor.SQLSetDescFieldW(record, field, reinterpret_cast<SQLPOINTER>(value), 0);
}

template <class T>
T GetValue(Descriptor& descriptor, SQLSMALLINT record, SQLSMALLINT field, SQLRETURN* rc = nullptr) {
    T value{};
    const SQLRETURN result = descriptor.SQLGetDescFieldW(record, field, &value, sizeof(T), nullptr);
    if (rc != nullptr) {
        *rc = result;
    }
    return value;
}

}  // namespace Orvex::ODBC::Testing
