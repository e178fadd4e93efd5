// ODBCTestSupport: a process Platform with a chosen driver manager encoding, and a warning recorder.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "ODBC/Driver.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingType.h"
#include "Support/IStringConverter.h"
#include "Support/Platform.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/orvex_wstring.h"

namespace Orvex::ODBC::Testing {

// The process's Driver keeps the Platform it starts with, and that Platform the encoding in force when
// first asked. So it starts once before any test, under the default encodings: started inside a test's
// ScopedPlatform it would be left with that scope's encoding, or with no Platform at all, for every test
// after it, and the test order is not fixed.
class DriverStartedFirst : public ::testing::Environment {
public:
    void SetUp() override { Driver::GetInstance(); }
};

inline ::testing::Environment* const kDriverStartedFirst =
    ::testing::AddGlobalTestEnvironment(new DriverStartedFirst);

// The Platform keeps the converter of the encoding in force when it is first asked, so each scope
// gets a Platform of its own; the previous encoding comes back afterwards.
class ScopedPlatform {
public:
    explicit ScopedPlatform(Support::EncodingType driverManagerEncoding = Support::ENC_UTF16_LE)
        : m_savedEncoding(Support::orvex_wstring::GetDriverManagerEncoding()),
          m_savedPlatform(Support::s_platform) {
        Support::orvex_wstring::SetDriverManagerEncoding(driverManagerEncoding);
        m_platform.reset(new Support::Platform(false));
        Support::s_platform = m_platform.get();
    }
    // The Platform in force before (the Driver's, once a test has started it) comes back too.
    ~ScopedPlatform() {
        m_platform.reset();
        Support::orvex_wstring::SetDriverManagerEncoding(m_savedEncoding);
        Support::s_platform = m_savedPlatform;
        if (m_savedPlatform != nullptr) {
            Support::SetPlatformStringConverter(&m_savedPlatform->GetStringConverter());
        }
    }
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

private:
    Support::EncodingType m_savedEncoding;
    Support::Platform* m_savedPlatform;
    Support::AutoPtr<Support::Platform> m_platform;
};

struct PostedWarning {
    Support::DiagState diagState;
    int32_t componentId;
    Support::orvex_wstring key;
    int64_t row;
    int32_t column;
};

class RecordingWarningListener : public Support::IWarningListener {
public:
    void PostWarning(Support::DiagState diagState, int32_t componentId, const Support::orvex_wstring& key,
                     int64_t row, int32_t column) override {
        posted.push_back({diagState, componentId, key, row, column});
    }
    std::vector<PostedWarning> posted;
};

}  // namespace Orvex::ODBC::Testing
