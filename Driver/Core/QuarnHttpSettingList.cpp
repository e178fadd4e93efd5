#include "Driver/Core/QuarnHttpSettingList.h"

namespace Orvex::SparkODBC {

namespace {

const Support::orvex_wstring& HttpPathKey() {
    static const Support::orvex_wstring s_key(u"HTTPPath");
    return s_key;
}

}  // namespace

QuarnHttpSettingList::QuarnHttpSettingList() : QuarnPrefixedSettingList("http.header.") {}

void QuarnHttpSettingList::LoadFromSettings(const Support::DSIConnSettingRequestMap& settings) {
    if (auto found = settings.find(HttpPathKey()); found != settings.end()) {
        m_httpPath = found->second.GetWStringValue();
    }
    QuarnPrefixedSettingList::LoadFromSettings(settings);
}

void QuarnHttpSettingList::LoadFromOdbcIni() {
    const Support::DSIConnSettingRequestMap section = ReadDsnSection();
    TakeEntries(section);
    auto found = section.find(HttpPathKey());
    m_httpPath = found == section.end() ? Support::orvex_wstring(u"") : found->second.GetWStringValue();
}

void QuarnHttpSettingList::StoreToSettings(Support::DSIConnSettingRequestMap& settings) const {
    settings[HttpPathKey()] = Support::Variant(m_httpPath);
    QuarnPrefixedSettingList::StoreToSettings(settings);
}

void QuarnHttpSettingList::CollectOdbcIniWrites(Writes& writes) const {
    writes.emplace_back(HttpPathKey(), m_httpPath);
    QuarnPrefixedSettingList::CollectOdbcIniWrites(writes);
}

}  // namespace Orvex::SparkODBC
