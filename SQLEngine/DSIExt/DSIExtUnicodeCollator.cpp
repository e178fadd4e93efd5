#include "SQLEngine/DSIExt/DSIExtUnicodeCollator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <unicode/uiter.h>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

// Indexed by keyword number; 0 ("standard") is ICU's default and never written into the locale.
const char* const kCollationKeywords[] = {"standard",  "big5han",     "dictionary", "direct",   "gb2312han",
                                          "phonebook", "phonetic",    "pinyin",     "reformed", "search",
                                          "stroke",    "traditional", "unihan"};

// ICU takes int32 lengths, where a negative one means "read to a terminator": a value beyond that
// range is compared on its first INT32_MAX bytes rather than read past its end.
int32_t IcuLength(uint32_t length) {
    return static_cast<int32_t>(std::min<uint32_t>(length, std::numeric_limits<int32_t>::max()));
}

int32_t ToResult(UCollationResult result) {
    return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
}

}  // namespace

std::string DSIExtUnicodeCollator::GetLocaleText(const DSI::DSICollation& collation) {
    std::string locale = collation.GetLanguage();
    if (!collation.GetCountry().empty()) {
        locale += "_" + collation.GetCountry();
    }
    if (!collation.GetVariant().empty()) {
        locale += "_" + collation.GetVariant();
    }
    if (collation.m_keywordNumber >= 1 && collation.m_keywordNumber <= 12) {
        locale += "@collation=";
        locale += kCollationKeywords[collation.m_keywordNumber];
    }
    return locale;
}

DSIExtUnicodeCollator::DSIExtUnicodeCollator(const DSI::DSICollation& collation,
                                             Support::EncodingType encoding)
    : m_collation(collation), m_encoding(encoding) {
    UErrorCode status = U_ZERO_ERROR;
    m_collator = ucol_open(GetLocaleText(m_collation).c_str(), &status);
    if (U_FAILURE(status) || m_collator == nullptr) {
        if (m_collator != nullptr) {
            ucol_close(m_collator);
        }
        throw SESqlErrorException(SESqlError(SESqlErrorId::CannotCreateCollator),
                                  {orvex_wstring(m_collation.GetLanguage().c_str())});
    }
    const bool caseSensitive = m_collation.m_isCaseSensitive;
    const bool accentSensitive = m_collation.m_isAccentSensitive;
    if (!caseSensitive) {
        ucol_setStrength(m_collator, accentSensitive ? UCOL_SECONDARY : UCOL_PRIMARY);
    } else if (!accentSensitive) {
        // Primary strength drops accents and case alike; the case level brings case back alone.
        ucol_setStrength(m_collator, UCOL_PRIMARY);
        SetAttribute(UCOL_CASE_LEVEL, UCOL_ON);
    }
    // Last, so that a kana-sensitive collation is quaternary whatever the flags above chose.
    if (m_collation.m_isKanaSensitive) {
        ucol_setStrength(m_collator, UCOL_QUATERNARY);
        SetAttribute(UCOL_HIRAGANA_QUATERNARY_MODE, UCOL_ON);
    } else {
        SetAttribute(UCOL_HIRAGANA_QUATERNARY_MODE, UCOL_OFF);
    }
}

DSIExtUnicodeCollator::~DSIExtUnicodeCollator() {
    ucol_close(m_collator);
}

// ICU skips any call handed a failed status, so each attribute gets a status of its own; an attribute
// ICU no longer honours leaves the collator as it was.
void DSIExtUnicodeCollator::SetAttribute(UColAttribute attribute, UColAttributeValue value) {
    UErrorCode status = U_ZERO_ERROR;
    ucol_setAttribute(m_collator, attribute, value, &status);
}

int32_t DSIExtUnicodeCollator::Compare(const void* left, uint32_t leftLength, const void* right,
                                       uint32_t rightLength) {
    UErrorCode status = U_ZERO_ERROR;
    switch (m_encoding) {
    case Support::ENC_UTF16_LE:
        return CompareUtf16Le(left, leftLength, right, rightLength);
    case Support::ENC_UTF16_BE: {
        // The iterator takes an even byte count.
        UCharIterator leftIter;
        UCharIterator rightIter;
        uiter_setUTF16BE(&leftIter, static_cast<const char*>(left), IcuLength(leftLength) & ~1);
        uiter_setUTF16BE(&rightIter, static_cast<const char*>(right), IcuLength(rightLength) & ~1);
        return ToResult(ucol_strcollIter(m_collator, &leftIter, &rightIter, &status));
    }
    case Support::ENC_UTF8:
        return ToResult(ucol_strcollUTF8(m_collator, static_cast<const char*>(left), IcuLength(leftLength),
                                         static_cast<const char*>(right), IcuLength(rightLength), &status));
    default:
        return CompareConverted(left, leftLength, right, rightLength);
    }
}

int32_t DSIExtUnicodeCollator::CompareUtf16Le(const void* left, uint32_t leftLength, const void* right,
                                              uint32_t rightLength) {
    const int32_t leftUnits = IcuLength(leftLength) / 2;
    const int32_t rightUnits = IcuLength(rightLength) / 2;
    auto aligned = [](const void* p) { return reinterpret_cast<uintptr_t>(p) % alignof(UChar) == 0; };
    if (aligned(left) && aligned(right)) {
        return ToResult(ucol_strcoll(m_collator, static_cast<const UChar*>(left), leftUnits,
                                     static_cast<const UChar*>(right), rightUnits));
    }
    // Cells inside row blocks need not lie on a two-byte boundary; ICU reads whole UChars.
    std::vector<UChar> l(static_cast<size_t>(leftUnits));
    std::vector<UChar> r(static_cast<size_t>(rightUnits));
    if (leftUnits != 0) {
        std::memcpy(l.data(), left, l.size() * sizeof(UChar));
    }
    if (rightUnits != 0) {
        std::memcpy(r.data(), right, r.size() * sizeof(UChar));
    }
    return ToResult(ucol_strcoll(m_collator, l.data(), leftUnits, r.data(), rightUnits));
}

int32_t DSIExtUnicodeCollator::CompareConverted(const void* left, uint32_t leftLength, const void* right,
                                                uint32_t rightLength) {
    const orvex_wstring l(left, IcuLength(leftLength), m_encoding);
    const orvex_wstring r(right, IcuLength(rightLength), m_encoding);
    return ToResult(
        ucol_strcoll(m_collator, l.GetConstBuffer(), l.GetLength(), r.GetConstBuffer(), r.GetLength()));
}

}  // namespace Orvex::SQLEngine
