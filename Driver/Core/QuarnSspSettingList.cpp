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

// Whether the option is to be written: not without a value, which would shadow the driver-wide one,
// nor when it was absent and keeps the default it showed.
bool IsOptionWritten(const Support::orvex_wstring& value, const Support::orvex_wstring& absentDefault) {
    return value.GetLength() > 0 &&
           (absentDefault.IsNull() || value.GetAsWString() != absentDefault.GetAsWString());
}

}  // namespace

Support::orvex_wstring QuarnSspSettingList::LoadOption(const Support::DSIConnSettingRequestMap& source,
                                                       const Support::orvex_wstring& key,
                                                       const Support::orvex_wstring& fallback,
                                                       Support::orvex_wstring& absentDefault) {
    auto found = source.find(key);
    absentDefault = found == source.end() ? fallback : Support::orvex_wstring();
    return found == source.end() ? fallback : found->second.GetWStringValue();
}

QuarnSspSettingList::QuarnSspSettingList(bool applyWithQueries)
    : QuarnPrefixedSettingList("SSP_"), m_applyWithQueries(applyWithQueries) {}

void QuarnSspSettingList::LoadFromSettings(const Support::DSIConnSettingRequestMap& settings) {
    m_applySSPWithQueries = LoadOption(settings, ApplyKey(), Support::orvex_wstring(u"1"), m_absentApply);
    m_lCaseSspKeyName = LoadOption(settings, LCaseKey(), m_lCaseSspKeyName, m_absentLCase);
    QuarnPrefixedSettingList::LoadFromSettings(settings);
}

void QuarnSspSettingList::LoadFromOdbcIni() {
    const Support::DSIConnSettingRequestMap section = ReadDsnSection();
    TakeEntries(section);
    m_applySSPWithQueries = LoadOption(section, ApplyKey(), Support::orvex_wstring(u"1"), m_absentApply);
    m_lCaseSspKeyName = LoadOption(section, LCaseKey(), Support::orvex_wstring(u"1"), m_absentLCase);
}

void QuarnSspSettingList::StoreToSettings(Support::DSIConnSettingRequestMap& settings) const {
    if (m_applyWithQueries) {
        settings[ApplyKey()] = Support::Variant(m_applySSPWithQueries);
    }
    settings[LCaseKey()] = Support::Variant(m_lCaseSspKeyName);
    QuarnPrefixedSettingList::StoreToSettings(settings);
}

void QuarnSspSettingList::CollectOdbcIniWrites(Writes& writes) const {
    if (IsOptionWritten(m_lCaseSspKeyName, m_absentLCase)) {
        writes.emplace_back(LCaseKey(), m_lCaseSspKeyName);
    }
    if (m_applyWithQueries && IsOptionWritten(m_applySSPWithQueries, m_absentApply)) {
        writes.emplace_back(ApplyKey(), m_applySSPWithQueries);
    }
    QuarnPrefixedSettingList::CollectOdbcIniWrites(writes);
}

}  // namespace Orvex::SparkODBC
