#include "Driver/Core/QuarnPrefixedSettingList.h"

#include <utility>

#include "DriverSupport/DSSetupException.h"
#include "ODBC/ReadOdbcIniSection.h"
#include "Platform/Installer.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* ODBC_INI = "odbc.ini";

std::string QuarnPrefixedSettingListUtf8(const Support::orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

Support::orvex_wstring QuarnPrefixedSettingListWide(const std::string& text) {
    return Support::orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

bool IsValidDsn(const Support::orvex_wstring& dsnName) {
    return Platform::Installer::IsValidDsn(QuarnPrefixedSettingListUtf8(dsnName));
}

}  // namespace

QuarnPrefixedSettingList::QuarnPrefixedSettingList(std::string prefix) : m_prefix(std::move(prefix)) {}

QuarnPrefixedSettingList::~QuarnPrefixedSettingList() = default;

void QuarnPrefixedSettingList::SetDsnName(const Support::orvex_wstring& dsnName) {
    if (!IsValidDsn(dsnName)) {
        throw DriverSupport::DSSetupException(DriverSupport::DSSetupException::REQUEST_FAILED);
    }
    m_dsnName = dsnName;
}

void QuarnPrefixedSettingList::TakeEntries(const Support::DSIConnSettingRequestMap& settings) {
    m_entries.clear();
    for (const auto& [key, value] : settings) {
        const std::string text = QuarnPrefixedSettingListUtf8(key);
        if (text.compare(0, m_prefix.size(), m_prefix) == 0) {
            m_entries[QuarnPrefixedSettingListWide(text.substr(m_prefix.size()))] = value.GetWStringValue();
        }
    }
    m_loaded = m_entries;
}

void QuarnPrefixedSettingList::LoadFromSettings(const Support::DSIConnSettingRequestMap& settings) {
    TakeEntries(settings);
}

Support::DSIConnSettingRequestMap QuarnPrefixedSettingList::ReadDsnSection() const {
    if (!IsValidDsn(m_dsnName)) {
        throw DriverSupport::DSSetupException(DriverSupport::DSSetupException::INVALID_DSN);
    }
    Support::DSIConnSettingRequestMap section;
    if (m_dsnName.GetLength() > 0) {
        ODBC::ReadOdbcIniSection(true, m_dsnName, section);
    }
    return section;
}

void QuarnPrefixedSettingList::LoadFromOdbcIni() {
    TakeEntries(ReadDsnSection());
}

void QuarnPrefixedSettingList::StoreToSettings(Support::DSIConnSettingRequestMap& settings) const {
    const Support::orvex_wstring prefix = QuarnPrefixedSettingListWide(m_prefix);
    for (const auto& [name, value] : m_loaded) {
        if (m_entries.find(name) == m_entries.end()) {
            settings.erase(prefix + name);
        }
    }
    // What the dialog added or changed reaches the connection too, not only what it removed.
    for (const auto& [name, value] : m_entries) {
        settings[prefix + name] = Support::Variant(value);
    }
}

void QuarnPrefixedSettingList::SaveToOdbcIni() {
    for (const auto& [name, value] : m_loaded) {
        if (m_entries.find(name) == m_entries.end()) {
            RemoveOdbcIniKey(m_prefix + QuarnPrefixedSettingListUtf8(name));
        }
    }
    Writes writes;
    CollectOdbcIniWrites(writes);
    for (const auto& [key, value] : writes) {
        WriteOdbcIniValue(key, value);
    }
}

void QuarnPrefixedSettingList::CollectOdbcIniWrites(Writes& writes) const {
    const Support::orvex_wstring prefix = QuarnPrefixedSettingListWide(m_prefix);
    for (const auto& [name, value] : m_entries) {
        writes.emplace_back(prefix + name, value);
    }
}

void QuarnPrefixedSettingList::RemoveOdbcIniKey(const std::string& key) {
    if (!Platform::Installer::DeleteProfileKey(QuarnPrefixedSettingListUtf8(m_dsnName), key, ODBC_INI)) {
        throw DriverSupport::DSSetupException(DriverSupport::DSSetupException::REQUEST_FAILED);
    }
}

void QuarnPrefixedSettingList::WriteOdbcIniValue(const Support::orvex_wstring& key,
                                                 const Support::orvex_wstring& value) {
    if (!Platform::Installer::WriteProfileString(QuarnPrefixedSettingListUtf8(m_dsnName),
                                                 QuarnPrefixedSettingListUtf8(key),
                                                 QuarnPrefixedSettingListUtf8(value), ODBC_INI)) {
        throw DriverSupport::DSSetupException(DriverSupport::DSSetupException::REQUEST_FAILED);
    }
}

}  // namespace Orvex::SparkODBC
