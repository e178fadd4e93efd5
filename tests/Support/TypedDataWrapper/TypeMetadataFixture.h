// A fixture that gives the four process-wide encodings distinct values and restores the encodings and
// the installed type objects afterwards.
#pragma once

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeUtilities.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class TypeMetadataFixture : public testing::Test {
protected:
    static constexpr EncodingType kDatabaseCharEncoding = ENC_LATIN1;
    static constexpr EncodingType kDatabaseWCharEncoding = ENC_UTF16_LE;
    static constexpr EncodingType kAnsiCharEncoding = ENC_UTF8;
    static constexpr EncodingType kDriverManagerEncoding = ENC_UTF16_BE;

    void SetUp() override {
        m_databaseChar = orvex_wstring::GetDatabaseCharEncoding();
        m_databaseWChar = orvex_wstring::GetDatabaseWCharEncoding();
        m_driverManager = orvex_wstring::GetDriverManagerEncoding();
        orvex_wstring::SetDatabaseCharEncoding(kDatabaseCharEncoding);
        orvex_wstring::SetDatabaseWCharEncoding(kDatabaseWCharEncoding);
        orvex_wstring::SetDriverManagerEncoding(kDriverManagerEncoding);
        ASSERT_EQ(orvex_wstring::GetAnsiEncoding(), kAnsiCharEncoding);
    }

    void TearDown() override {
        SqlTypeMetadataFactory::InstallInstance(nullptr);
        SqlDataTypeUtilities::InstallInstance(nullptr);
        SqlTypeUtilities::InstallInstance(nullptr);
        orvex_wstring::SetDatabaseCharEncoding(m_databaseChar);
        orvex_wstring::SetDatabaseWCharEncoding(m_databaseWChar);
        orvex_wstring::SetDriverManagerEncoding(m_driverManager);
    }

private:
    EncodingType m_databaseChar = ENC_UTF8;
    EncodingType m_databaseWChar = ENC_UTF8;
    EncodingType m_driverManager = ENC_UTF8;
};

}  // namespace Orvex::Support
