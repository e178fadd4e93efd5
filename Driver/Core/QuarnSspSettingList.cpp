#include "Driver/Core/QuarnSspSettingList.h"

namespace Orvex::SparkODBC {

namespace {

const Support::orvex_wstring& LCaseKey() {
    static const Support::orvex_wstring s_key(u"LCaseSspKeyName");
    return s_key;
}

const Support::orvex_wstring& ApplyKey() {
    static const Support::orvex_wstring s_key(u"ApplySSPWithQueries");
    return s_key;
}

// The map's text for the key, or the fallback when the map lacks it.
Support::orvex_wstring TextOr(const Support::DSIConnSettingRequestMap& settings,
                              const Support::orvex_wstring& key, const Support::orvex_wstring& fallback) {
    auto found = settings.find(key);
    return found == settings.end() ? fallback : found->second.GetWStringValue();
}

}  // namespace

QuarnSspSettingList::QuarnSspSettingList(bool applyWithQueries)
    : QuarnPrefixedSettingList("SSP_"), m_applyWithQueries(applyWithQueries) {}

void QuarnSspSettingList::LoadFromSettings(const Support::DSIConnSettingRequestMap& settings) {
    m_applySSPWithQueries = TextOr(settings, ApplyKey(), Support::orvex_wstring(u"1"));
    m_lCaseSspKeyName = TextOr(settings, LCaseKey(), m_lCaseSspKeyName);
    QuarnPrefixedSettingList::LoadFromSettings(settings);
}

void QuarnSspSettingList::LoadFromOdbcIni() {
    const Support::DSIConnSettingRequestMap section = ReadDsnSection();
    TakeEntries(section);
    m_applySSPWithQueries = TextOr(section, ApplyKey(), Support::orvex_wstring(u"1"));
    m_lCaseSspKeyName = TextOr(section, LCaseKey(), Support::orvex_wstring(u"1"));
}

void QuarnSspSettingList::StoreToSettings(Support::DSIConnSettingRequestMap& settings) const {
    if (m_applyWithQueries) {
        settings[ApplyKey()] = Support::Variant(m_applySSPWithQueries);
    }
    settings[LCaseKey()] = Support::Variant(m_lCaseSspKeyName);
    QuarnPrefixedSettingList::StoreToSettings(settings);
}

void QuarnSspSettingList::CollectOdbcIniWrites(Writes& writes) const {
    writes.emplace_back(LCaseKey(), m_lCaseSspKeyName);
    if (m_applyWithQueries) {
        writes.emplace_back(ApplyKey(), m_applySSPWithQueries);
    }
    QuarnPrefixedSettingList::CollectOdbcIniWrites(writes);
}

}  // namespace Orvex::SparkODBC
