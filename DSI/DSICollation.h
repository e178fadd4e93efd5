// DSICollation: the collation settings of a character column, read by the SQL engine's collators.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Orvex::DSI {

// A plain record: the engine compares two collations field by field, and copying copies all of them.
// The locale's three texts sit in one immutable block that copies share, because every column record
// carries a collation and nearly all of them keep the default locale: copying or dropping such a
// record then touches no text and no count.
struct DSICollation {
    // Language "en", no country and no variant until set.
    const std::string& GetLanguage() const;
    const std::string& GetCountry() const;
    const std::string& GetVariant() const;
    // Each setter gives this record a block of its own first, so copies keep their texts. They throw
    // std::bad_alloc and then leave the record as it was.
    void SetLanguage(const std::string& language);
    void SetCountry(const std::string& country);
    void SetVariant(const std::string& variant);

    // 0 is the binary collation; any other value asks for a locale collator.
    int32_t m_collationKind = 0;
    // 0 when none; 1 to 12 name a collation keyword.
    int32_t m_keywordNumber = 0;
    bool m_isCaseSensitive = true;
    bool m_isAccentSensitive = true;
    bool m_isKanaSensitive = false;

    // Field by field: equal collations compare text alike.
    bool operator==(const DSICollation& other) const {
        return SameLocale(other) && m_collationKind == other.m_collationKind &&
               m_keywordNumber == other.m_keywordNumber && m_isCaseSensitive == other.m_isCaseSensitive &&
               m_isAccentSensitive == other.m_isAccentSensitive &&
               m_isKanaSensitive == other.m_isKanaSensitive;
    }
    bool operator!=(const DSICollation& other) const { return !(*this == other); }

private:
    struct Locale;

    bool SameLocale(const DSICollation& other) const {
        return m_locale == other.m_locale ||
               (GetLanguage() == other.GetLanguage() && GetCountry() == other.GetCountry() &&
                GetVariant() == other.GetVariant());
    }
    void SetLocale(const std::string& language, const std::string& country, const std::string& variant);

    // Null stands for the default locale. Copies of records on several threads may share a block.
    std::shared_ptr<const Locale> m_locale;
};

}  // namespace Orvex::DSI
