// DSICollation: the collation settings of a character column, read by the SQL engine's collators.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::DSI {

// A plain record: the engine compares two collations field by field, so every field is public and
// copying copies all of them.
struct DSICollation {
    std::string m_language = "en";
    std::string m_country;
    std::string m_variant;
    // 0 is the binary collation; any other value asks for a locale collator.
    int32_t m_collationKind = 0;
    // 0 when none; 1 to 12 name a collation keyword.
    int32_t m_keywordNumber = 0;
    bool m_isCaseSensitive = true;
    bool m_isAccentSensitive = true;
    bool m_isKanaSensitive = false;

    // Field by field: equal collations compare text alike.
    bool operator==(const DSICollation& other) const {
        return m_language == other.m_language && m_country == other.m_country &&
               m_variant == other.m_variant && m_collationKind == other.m_collationKind &&
               m_keywordNumber == other.m_keywordNumber && m_isCaseSensitive == other.m_isCaseSensitive &&
               m_isAccentSensitive == other.m_isAccentSensitive &&
               m_isKanaSensitive == other.m_isKanaSensitive;
    }
    bool operator!=(const DSICollation& other) const { return !(*this == other); }
};

}  // namespace Orvex::DSI
