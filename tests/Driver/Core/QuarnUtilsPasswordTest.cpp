#include <string>

#include <gtest/gtest.h>

#include "DSI/DSIException.h"
#include "Driver/Core/QuarnUtils.h"
#include "Support/ErrorException.h"
#include "Support/OrvexSettingReader.h"
#include "Support/TemporaryRegistry.h"

namespace Orvex::SparkODBC {
namespace {

using Support::orvex_wstring;
using Support::OrvexSettingReader;

std::string QuarnUtilsPasswordUtf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

orvex_wstring FromUtf8(const std::string& text) {
    return orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

std::string QuarnUtilsPasswordMessageKey(const Support::ErrorException& error) {
    return QuarnUtilsPasswordUtf8(error.GetMessageKeyOrText());
}

// Each test reads its own driver-wide settings, where the pass phrase may be set.
class StoredPassword : public ::testing::Test {
protected:
    void SetUp() override {
        OrvexSettingReader::Initialize(orvex_wstring(u"Orvex"), orvex_wstring(u"Driver"));
    }
    void TearDown() override { OrvexSettingReader::Destroy(); }

    void SetPassPhrase(const std::string& value) const {
        m_registry.WriteUser("[SOFTWARE\\Orvex\\Driver]\nStoredPasswordPassPhrase=" + value + "\n");
        OrvexSettingReader::SetSetting(QuarnUtils::PASS_PHRASE_SETTING, value);
    }

    static orvex_wstring Stored(const std::string& password) {
        orvex_wstring text = FromUtf8(password);
        QuarnUtils::EncryptPassword(text);
        return text;
    }

    Support::TemporaryRegistry m_registry;
};

TEST_F(StoredPassword, RoundTripsAndPadsToWholeBlocks) {
    const struct {
        std::string password;
        size_t hexDigits;
    } cases[] = {
        {"a", 32},
        {std::string(15, 'x'), 32},
        {std::string(16, 'x'), 64},
        {std::string(31, 'x'), 64},
        {std::string(32, 'x'), 96},
        {"p\xC3\xA4ss w\xC3\xB6rd \xE2\x82\xAC \xF0\x9F\x98\x80", 64},  // 20 bytes: 2- to 4-byte sequences
        {"_starts with the marker", 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        orvex_wstring text = Stored(c.password);
        const std::string stored = QuarnUtilsPasswordUtf8(text);
        ASSERT_EQ(1 + c.hexDigits, stored.size());
        EXPECT_EQ('_', stored[0]);
        EXPECT_EQ(std::string::npos, stored.find_first_not_of("0123456789ABCDEF", 1));

        ASSERT_TRUE(QuarnUtils::DecryptPassword(text));
        EXPECT_EQ(c.password, QuarnUtilsPasswordUtf8(text));

        std::string narrow = stored;
        ASSERT_TRUE(QuarnUtils::DecryptPassword(narrow));
        EXPECT_EQ(c.password, narrow);
    }
}

// Values already stored by installations must keep reading: the built-in pass phrase, salt and key
// derivation are fixed by this value.
TEST_F(StoredPassword, BuiltInPassPhraseGivesTheKnownStoredForm) {
    EXPECT_EQ("_19F97E0390141FFF463DA8386B69C516", QuarnUtilsPasswordUtf8(Stored("abc")));
    std::string lowerCase = "_19f97e0390141fff463da8386b69c516";
    ASSERT_TRUE(QuarnUtils::DecryptPassword(lowerCase));
    EXPECT_EQ("abc", lowerCase);
}

TEST_F(StoredPassword, EmptyStaysEmpty) {
    orvex_wstring empty("");
    QuarnUtils::EncryptPassword(empty);
    EXPECT_EQ("", QuarnUtilsPasswordUtf8(empty));
    EXPECT_TRUE(QuarnUtils::DecryptPassword(empty));
    std::string narrow;
    EXPECT_TRUE(QuarnUtils::DecryptPassword(narrow));
    EXPECT_EQ("", narrow);
}

TEST_F(StoredPassword, OlderPlainHexFormStillReads) {
    const struct {
        const char* stored;
        const char* password;
    } cases[] = {{"616263", "abc"}, {"6A6b", "jk"}};
    for (const auto& c : cases) {
        std::string value = c.stored;
        ASSERT_TRUE(QuarnUtils::DecryptPassword(value)) << c.stored;
        EXPECT_EQ(c.password, value);
    }
}

// A value that does not decode must never come back as if it were the password.
TEST_F(StoredPassword, ValueThatDoesNotDecodeFailsAndStaysAsItWas) {
    const std::string good = QuarnUtilsPasswordUtf8(Stored(std::string(20, 'p')));
    std::string flipped = good;
    flipped.back() = flipped.back() == '0' ? '1' : '0';  // damages the padding block
    const std::string cases[] = {
        "_",
        "61626",
        good.substr(0, good.size() - 2),   // not whole blocks
        good.substr(0, good.size() - 32),  // last block lost
        flipped,
    };
    for (const std::string& stored : cases) {
        SCOPED_TRACE(stored);
        std::string narrow = stored;
        EXPECT_FALSE(QuarnUtils::DecryptPassword(narrow));
        EXPECT_EQ(stored, narrow);
        orvex_wstring wide = FromUtf8(stored);
        EXPECT_FALSE(QuarnUtils::DecryptPassword(wide));
        EXPECT_EQ(stored, QuarnUtilsPasswordUtf8(wide));
    }
}

TEST_F(StoredPassword, MalformedHexadecimalThrowsAndLeavesTheValue) {
    const struct {
        const char* stored;
        const char* key;
    } cases[] = {
        {"_ABC", "DSIHexToBinaryConversionOddLengthError"},
        {"_19F97E0390141FFF463DA8386B69C51G", "DSIHexToBinaryConversionInvalidCharacterError"},
        {"zz", "DSIHexToBinaryConversionInvalidCharacterError"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::string narrow = c.stored;
        try {
            QuarnUtils::DecryptPassword(narrow);
            ADD_FAILURE() << "no exception";
        } catch (const DSI::DSIException& error) {
            EXPECT_EQ(c.key, QuarnUtilsPasswordMessageKey(error));
        }
        EXPECT_EQ(c.stored, narrow);
        orvex_wstring wide(c.stored);
        EXPECT_THROW(QuarnUtils::DecryptPassword(wide), DSI::DSIException);
        EXPECT_EQ(c.stored, QuarnUtilsPasswordUtf8(wide));
    }
}

TEST_F(StoredPassword, PassPhraseSettingReplacesTheBuiltInOne) {
    const std::string underDefault = QuarnUtilsPasswordUtf8(Stored("secret"));
    SetPassPhrase("0123456789abcdef0123456789ABCDEF");
    EXPECT_EQ("0123456789abcdef0123456789ABCDEF", QuarnUtils::GetStoredPasswordPassPhrase());

    orvex_wstring underSetting = Stored("secret");
    EXPECT_NE(underDefault, QuarnUtilsPasswordUtf8(underSetting));
    ASSERT_TRUE(QuarnUtils::DecryptPassword(underSetting));
    EXPECT_EQ("secret", QuarnUtilsPasswordUtf8(underSetting));

    std::string other = underDefault;
    EXPECT_FALSE(QuarnUtils::DecryptPassword(other));
    EXPECT_EQ(underDefault, other);
}

TEST_F(StoredPassword, PassPhraseSettingOfAnotherLengthIsAnError) {
    for (const char* value : {"short", "0123456789abcdef0123456789ABCDEF!"}) {
        SetPassPhrase(value);
        orvex_wstring password("secret");
        try {
            QuarnUtils::EncryptPassword(password);
            ADD_FAILURE() << value;
        } catch (const Support::ErrorException& error) {
            EXPECT_EQ("QuarnStoredPasswordPassPhraseError", QuarnUtilsPasswordMessageKey(error));
        }
        EXPECT_EQ("secret", QuarnUtilsPasswordUtf8(password));
        std::string stored = "_19F97E0390141FFF463DA8386B69C516";
        EXPECT_THROW(QuarnUtils::DecryptPassword(stored), Support::ErrorException);
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
