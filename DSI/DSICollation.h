// DSICollation: the collation settings of a character column, read by the SQL engine's collators.
#pragma once

#include <cstdint>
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

    // One counted reference on a locale block; null stands for the default locale. Copies of records
    // on several threads may share a block, so the count is atomic.
    class LocaleRef {
    public:
        LocaleRef() noexcept = default;
        explicit LocaleRef(Locale* locale) noexcept : m_locale(locale) {}
        LocaleRef(const LocaleRef& other) noexcept : m_locale(other.m_locale) {
            if (m_locale != nullptr) {
                Retain(m_locale);
            }
        }
        LocaleRef(LocaleRef&& other) noexcept : m_locale(other.m_locale) { other.m_locale = nullptr; }
        LocaleRef& operator=(LocaleRef other) noexcept {
            Locale* old = m_locale;
            m_locale = other.m_locale;
            other.m_locale = old;
            return *this;
        }
        ~LocaleRef() {
            if (m_locale != nullptr) {
                Drop(m_locale);
            }
        }
        const Locale* Get() const noexcept { return m_locale; }

    private:
        static void Retain(Locale* locale) noexcept;
        static void Drop(Locale* locale) noexcept;

        Locale* m_locale = nullptr;
    };

    bool SameLocale(const DSICollation& other) const {
        return m_locale.Get() == other.m_locale.Get() ||
               (GetLanguage() == other.GetLanguage() && GetCountry() == other.GetCountry() &&
                GetVariant() == other.GetVariant());
    }
    void SetLocale(const std::string& language, const std::string& country, const std::string& variant);

    LocaleRef m_locale;
};

}  // namespace Orvex::DSI
