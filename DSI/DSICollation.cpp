#include "DSI/DSICollation.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Orvex::DSI {

// Immutable once made, so that sharing it is copying it.
struct DSICollation::Locale {
    Locale(const std::string& language, const std::string& country, const std::string& variant)
        : m_language(language), m_country(country), m_variant(variant) {}

    std::atomic<int32_t> m_holders{1};
    const std::string m_language;
    const std::string m_country;
    const std::string m_variant;
};

namespace {

const std::string& DefaultCollationLanguage() {
    static const std::string language("en");
    return language;
}

const std::string& EmptyCollationText() {
    static const std::string empty;
    return empty;
}

}  // namespace

void DSICollation::LocaleRef::Retain(Locale* locale) noexcept {
    locale->m_holders.fetch_add(1, std::memory_order_relaxed);
}

// The last holder frees the block; acquire-release so that other holders' reads come before the free.
void DSICollation::LocaleRef::Drop(Locale* locale) noexcept {
    if (locale->m_holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        delete locale;
    }
}

const std::string& DSICollation::GetLanguage() const {
    return m_locale.Get() != nullptr ? m_locale.Get()->m_language : DefaultCollationLanguage();
}

const std::string& DSICollation::GetCountry() const {
    return m_locale.Get() != nullptr ? m_locale.Get()->m_country : EmptyCollationText();
}

const std::string& DSICollation::GetVariant() const {
    return m_locale.Get() != nullptr ? m_locale.Get()->m_variant : EmptyCollationText();
}

void DSICollation::SetLanguage(const std::string& language) {
    SetLocale(language, GetCountry(), GetVariant());
}

void DSICollation::SetCountry(const std::string& country) {
    SetLocale(GetLanguage(), country, GetVariant());
}

void DSICollation::SetVariant(const std::string& variant) {
    SetLocale(GetLanguage(), GetCountry(), variant);
}

// The default locale goes back to no block, so that records set back to it copy as cheaply as fresh
// ones. The arguments may be this record's own texts: the new block is made before the old one goes.
void DSICollation::SetLocale(const std::string& language, const std::string& country,
                             const std::string& variant) {
    if (language == DefaultCollationLanguage() && country.empty() && variant.empty()) {
        m_locale = LocaleRef();
    } else {
        m_locale = LocaleRef(new Locale(language, country, variant));
    }
}

}  // namespace Orvex::DSI
