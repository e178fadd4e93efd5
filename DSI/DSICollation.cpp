#include "DSI/DSICollation.h"

#include <memory>
#include <string>

namespace Orvex::DSI {

// Immutable once made, so that sharing it is copying it.
struct DSICollation::Locale {
    Locale(const std::string& language, const std::string& country, const std::string& variant)
        : m_language(language), m_country(country), m_variant(variant) {}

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

const std::string& DSICollation::GetLanguage() const {
    return m_locale != nullptr ? m_locale->m_language : DefaultCollationLanguage();
}

const std::string& DSICollation::GetCountry() const {
    return m_locale != nullptr ? m_locale->m_country : EmptyCollationText();
}

const std::string& DSICollation::GetVariant() const {
    return m_locale != nullptr ? m_locale->m_variant : EmptyCollationText();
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
        m_locale.reset();
    } else {
        m_locale = std::make_shared<const Locale>(language, country, variant);
    }
}

}  // namespace Orvex::DSI
