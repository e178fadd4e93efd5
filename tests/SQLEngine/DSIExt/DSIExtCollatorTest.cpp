// The binary and ICU collators and the factory that chooses between them, against the real ICU.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/DSIExt/DSIExtCollator.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtUnicodeCollator.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"

namespace Orvex::SQLEngine {
namespace {

using DSI::DSICollation;
using Support::EncodingType;
using Support::orvex_wstring;
using Support::SharedPtr;
using Testing::ExpectSqlError;

std::string Encode(const char16_t* text, EncodingType encoding) {
    return orvex_wstring(text).GetAsEncodedString(encoding);
}

// Each value in a heap block of its exact size, so that ASan sees any read beyond it.
int32_t CompareExact(ICollator& collator, const std::string& left, const std::string& right) {
    std::vector<char> l(left.begin(), left.end());
    std::vector<char> r(right.begin(), right.end());
    return collator.Compare(l.data(), static_cast<uint32_t>(l.size()), r.data(),
                            static_cast<uint32_t>(r.size()));
}

int Sign(int32_t value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

DSICollation Locale(const char* language, const char* country, const char* variant, int32_t keyword) {
    DSICollation collation;
    collation.SetLanguage(language);
    collation.SetCountry(country);
    collation.SetVariant(variant);
    collation.m_keywordNumber = keyword;
    collation.m_collationKind = 1;
    return collation;
}

TEST(DSIExtCollator, BinaryOrderIsCodePointOrderInEveryEncoding) {
    struct Case {
        EncodingType encoding;
        const char16_t* left;
        const char16_t* right;
        int expected;
    };
    const Case cases[] = {
        {Support::ENC_UTF8, u"abc", u"abd", -1},
        {Support::ENC_UTF8, u"ab", u"abc", -1},
        {Support::ENC_UTF8, u"abc", u"ab", 1},
        {Support::ENC_UTF8, u"", u"", 0},
        {Support::ENC_UTF8, u"abc", u"abc", 0},
        {Support::ENC_UTF8, u"\u00e9", u"z", 1},
        // Byte order would put U+0100 (00 01) before "A" (41 00) and U+0121 before "a".
        {Support::ENC_UTF16_LE, u"A", u"\u0100", -1},
        {Support::ENC_UTF16_LE, u"a", u"\u0121", -1},
        {Support::ENC_UTF16_LE, u"ab", u"a", 1},
        {Support::ENC_UTF16_LE, u"", u"a", -1},
        {Support::ENC_UTF16_BE, u"A", u"\u0100", -1},
        // A surrogate pair (U+1F600) is a code point past U+FFFF: after U+FF21 and U+E000, as in UTF-8.
        {Support::ENC_UTF16_LE, u"\uff21", u"\U0001F600", -1},
        {Support::ENC_UTF16_BE, u"\U0001F600", u"\ue000", 1},
        {Support::ENC_UTF16_LE, u"\U0001F600", u"\U0001D11E", 1},
        {Support::ENC_UTF16_BE, u"\ud7ff", u"\U00010000", -1},
        {Support::ENC_UTF8, u"\uff21", u"\U0001F600", -1},
        {Support::ENC_UTF32_LE, u"\U0001F600", u"\uffff", 1},
        {Support::ENC_UTF32_LE, u"A", u"\u0100", -1},
        {Support::ENC_UTF32_BE, u"\u0100", u"A", 1},
        {Support::ENC_LATIN1, u"\u00e9", u"z", 1},
    };
    for (const Case& c : cases) {
        DSIExtCollator collator(c.encoding);
        EXPECT_EQ(Sign(CompareExact(collator, Encode(c.left, c.encoding), Encode(c.right, c.encoding))),
                  c.expected)
            << "encoding " << c.encoding << ": " << Testing::Utf8(c.left) << " / " << Testing::Utf8(c.right);
    }
}

TEST(DSIExtCollator, RaggedWideValuesCompareWithinTheirBytes) {
    DSIExtCollator collator(Support::ENC_UTF16_LE);
    EXPECT_EQ(Sign(CompareExact(collator, std::string("a\0b", 3), std::string("a\0", 2))), 1);
    EXPECT_EQ(Sign(CompareExact(collator, std::string("a\0b", 3), std::string("a\0c", 3))), -1);
    EXPECT_EQ(Sign(CompareExact(collator, std::string("b", 1), std::string("a\0", 2))), -1);
    EXPECT_EQ(collator.Compare(nullptr, 0, nullptr, 0), 0);
}

TEST(DSIExtUnicodeCollator, LocaleTextCarriesCountryVariantAndKeyword) {
    struct Case {
        DSICollation collation;
        const char* expected;
    };
    const Case cases[] = {
        {Locale("de", "", "", 5), "de@collation=phonebook"},
        {Locale("en", "US", "POSIX", 0), "en_US_POSIX"},
        {Locale("en", "", "", 13), "en"},
        {Locale("en", "", "", -1), "en"},
        {Locale("zh", "", "", 1), "zh@collation=big5han"},
        {Locale("es", "ES", "", 11), "es_ES@collation=traditional"},
        {Locale("zh", "TW", "", 12), "zh_TW@collation=unihan"},
        {Locale("en", "", "VAR", 0), "en_VAR"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DSIExtUnicodeCollator::GetLocaleText(c.collation), c.expected);
    }
}

TEST(DSIExtUnicodeCollator, KeywordsReachIcu) {
    // Phonebook German reads "Ä" as "ae", the standard order as "a"; traditional Spanish makes "ch"
    // one letter after "c".
    struct Case {
        DSICollation collation;
        const char16_t* left;
        const char16_t* right;
        int expected;
    };
    const Case cases[] = {
        {Locale("de", "", "", 0), u"\u00c4pfel", u"Af", 1},
        {Locale("de", "", "", 5), u"\u00c4pfel", u"Af", -1},
        {Locale("es", "", "", 0), u"chico", u"cz", -1},
        {Locale("es", "", "", 11), u"chico", u"cz", 1},
        // An unknown locale falls back to the root order with a warning, which is accepted.
        {Locale("xx", "YY", "", 2), u"b", u"a", 1},
    };
    for (const Case& c : cases) {
        DSIExtUnicodeCollator collator(c.collation, Support::ENC_UTF8);
        EXPECT_EQ(Sign(CompareExact(collator, Encode(c.left, Support::ENC_UTF8),
                                    Encode(c.right, Support::ENC_UTF8))),
                  c.expected)
            << DSIExtUnicodeCollator::GetLocaleText(c.collation) << ": " << Testing::Utf8(c.left);
    }
}

TEST(DSIExtUnicodeCollator, ALocaleIcuRefusesMakesNoCollator) {
    // ICU refuses a locale name beyond its capacity outright, not with a fallback warning.
    const std::string language(300, 'x');
    ExpectSqlError([&] { DSIExtUnicodeCollator(Locale(language.c_str(), "", "", 0), Support::ENC_UTF8); },
                   SESqlErrorId::CannotCreateCollator, {language});
}

TEST(DSIExtUnicodeCollator, StrengthFollowsTheSensitivityFlagsInEveryEncoding) {
    struct Flags {
        bool caseSensitive;
        bool accentSensitive;
        bool kanaSensitive;
        bool aEqualsUpperA;
        bool aEqualsAcute;
        bool upperAEqualsAcute;
    };
    const Flags matrix[] = {
        {false, false, false, true, true, true},
        {false, true, false, true, false, false},
        {true, true, false, false, false, false},
        {true, false, false, false, true, false},
        // Quaternary strength keeps every tertiary difference, case among them.
        {false, false, true, false, false, false},
    };
    const EncodingType encodings[] = {Support::ENC_UTF8,     Support::ENC_UTF16_LE, Support::ENC_UTF16_BE,
                                      Support::ENC_UTF32_LE, Support::ENC_UTF32_BE, Support::ENC_LATIN1,
                                      Support::ENC_CP1252};
    for (const EncodingType encoding : encodings) {
        const std::string a = Encode(u"a", encoding);
        const std::string upperA = Encode(u"A", encoding);
        const std::string acute = Encode(u"\u00e1", encoding);
        for (const Flags& f : matrix) {
            DSICollation collation = Locale("en", "", "", 0);
            collation.m_isCaseSensitive = f.caseSensitive;
            collation.m_isAccentSensitive = f.accentSensitive;
            collation.m_isKanaSensitive = f.kanaSensitive;
            DSIExtUnicodeCollator collator(collation, encoding);
            const std::string where =
                "encoding " + std::to_string(encoding) + " case " + std::to_string(f.caseSensitive) +
                " accent " + std::to_string(f.accentSensitive) + " kana " + std::to_string(f.kanaSensitive);
            EXPECT_EQ(CompareExact(collator, a, upperA) == 0, f.aEqualsUpperA) << where;
            EXPECT_EQ(CompareExact(collator, a, acute) == 0, f.aEqualsAcute) << where;
            EXPECT_EQ(CompareExact(collator, upperA, acute) == 0, f.upperAEqualsAcute) << where;
            EXPECT_EQ(Sign(CompareExact(collator, a, Encode(u"b", encoding))), -1) << where;
        }
    }
}

TEST(DSIExtUnicodeCollator, WideValuesAreReadAsWholeCodeUnits) {
    DSIExtUnicodeCollator collator(Locale("en", "", "", 0), Support::ENC_UTF16_LE);
    const std::string abc = Encode(u"abc", Support::ENC_UTF16_LE);
    const std::string abcd = Encode(u"abcd", Support::ENC_UTF16_LE);
    ASSERT_EQ(abc.size(), 6u);
    EXPECT_EQ(Sign(CompareExact(collator, abc, abcd)), -1);
    // A stray odd byte is no code unit and carries no weight.
    EXPECT_EQ(CompareExact(collator, abc, abcd.substr(0, 7)), 0);
    // Cells in row blocks may start on an odd address.
    std::vector<char> shifted(1 + abcd.size());
    std::copy(abcd.begin(), abcd.end(), shifted.begin() + 1);
    EXPECT_EQ(collator.Compare(shifted.data() + 1, 8, abcd.data(), 8), 0);
    EXPECT_EQ(Sign(collator.Compare(abc.data(), 6, shifted.data() + 1, 8)), -1);

    DSIExtUnicodeCollator bigEndian(Locale("en", "", "", 0), Support::ENC_UTF16_BE);
    EXPECT_EQ(CompareExact(bigEndian, Encode(u"ab", Support::ENC_UTF16_BE), std::string("\0a\0b\0", 5)), 0);
}

class FlaggingCollator : public DSIExtCollator {
public:
    explicit FlaggingCollator(bool& deleted) : m_deleted(deleted) {}
    ~FlaggingCollator() override { m_deleted = true; }

private:
    bool& m_deleted;
};

class CustomFactory : public DSIExtCollatorFactory {
public:
    bool m_deleted = false;

protected:
    SharedPtr<ICollator> CreateCustomCollator(const DSICollation& collation, EncodingType) override {
        if (collation.GetLanguage() != "custom") {
            return SharedPtr<ICollator>();
        }
        return SharedPtr<ICollator>(new FlaggingCollator(m_deleted));
    }
    int32_t GetCustomCollationId(const DSICollation& collation) override {
        return collation.GetLanguage() == "custom" ? 7 : -1;
    }
    int32_t GetCustomCollationIdForName(const orvex_wstring& name) override {
        return name == orvex_wstring(u"mine") ? 9 : -1;
    }
};

TEST(DSIExtCollatorFactory, ChoosesByCollationKindAfterTheHook) {
    DSIExtCollatorFactory factory;
    DSICollation binary;
    SharedPtr<ICollator> byUnits = factory.CreateCollator(binary, Support::ENC_UTF16_LE);
    EXPECT_EQ(Sign(CompareExact(*byUnits, Encode(u"A", Support::ENC_UTF16_LE),
                                Encode(u"\u0100", Support::ENC_UTF16_LE))),
              -1);
    EXPECT_NE(CompareExact(*byUnits, std::string("a\0", 2), std::string("A\0", 2)), 0);

    DSICollation insensitive = Locale("en", "", "", 0);
    insensitive.m_isCaseSensitive = false;
    SharedPtr<ICollator> icu = factory.CreateCollator(insensitive, Support::ENC_UTF8);
    EXPECT_EQ(CompareExact(*icu, "a", "A"), 0);

    CustomFactory custom;
    DSICollation mine = Locale("custom", "", "", 0);
    {
        SharedPtr<ICollator> collator = custom.CreateCollator(mine, Support::ENC_UTF8);
        SharedPtr<ICollator> second = collator;
        collator = SharedPtr<ICollator>();
        EXPECT_FALSE(custom.m_deleted);
    }
    EXPECT_TRUE(custom.m_deleted);
    SharedPtr<ICollator> fallback = custom.CreateCollator(insensitive, Support::ENC_UTF8);
    EXPECT_EQ(CompareExact(*fallback, "a", "A"), 0);
}

TEST(DSIExtCollatorFactory, CollationIdsAndNames) {
    DSIExtCollatorFactory factory;
    for (const char16_t* name : {u"BINARY", u"binary", u"Binary"}) {
        EXPECT_EQ(factory.GetCollationIdForName(orvex_wstring(name)), 0);
    }
    for (const char* name : {"latin1", "", "BINARY "}) {
        ExpectSqlError([&] { factory.GetCollationIdForName(orvex_wstring(name)); },
                       SESqlErrorId::InvalidCollationName, {name});
    }
    EXPECT_EQ(factory.GetCollationId(DSICollation()), 0);

    CustomFactory custom;
    EXPECT_EQ(custom.GetCollationIdForName(orvex_wstring(u"mine")), 9);
    EXPECT_EQ(custom.GetCollationIdForName(orvex_wstring(u"binary")), 0);
    EXPECT_EQ(custom.GetCollationId(Locale("custom", "", "", 0)), 7);
    EXPECT_EQ(custom.GetCollationId(DSICollation()), 0);
}

}  // namespace
}  // namespace Orvex::SQLEngine
