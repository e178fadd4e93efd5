#include "Driver/Core/QuarnPrefixedSettingList.h"

#include <dlfcn.h>

#include <utility>

#include "DriverSupport/DSSetupException.h"
#include "ODBC/ReadOdbcIniSection.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* ODBC_INI = "odbc.ini";

// The installer's narrow calls, which take and give UTF-8 here; bound once, from the library the
// Driver Manager loaded or else from its fixed name, never from a configured path.
class InstallerBinding {
public:
    using ValidDsnFunction = int (*)(const char* dsn);
    using WriteProfileFunction = int (*)(const char* section, const char* key, const char* value,
                                         const char* fileName);

    InstallerBinding() {
        m_validDsn = reinterpret_cast<ValidDsnFunction>(Find("SQLValidDSN"));
        m_writeProfile = reinterpret_cast<WriteProfileFunction>(Find("SQLWritePrivateProfileString"));
    }
    InstallerBinding(const InstallerBinding&) = delete;
    InstallerBinding& operator=(const InstallerBinding&) = delete;
    ~InstallerBinding() {
        if (m_library != nullptr) {
            dlclose(m_library);
        }
    }

    ValidDsnFunction m_validDsn = nullptr;
    WriteProfileFunction m_writeProfile = nullptr;

private:
    void* Find(const char* name) {
        if (void* symbol = dlsym(RTLD_DEFAULT, name)) {
            return symbol;
        }
        if (m_library == nullptr) {
            // The installer keeps caches in its own memory; unmapping it at exit would strand them.
            m_library = dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        }
        return m_library == nullptr ? nullptr : dlsym(m_library, name);
    }

    void* m_library = nullptr;
};

const InstallerBinding& Installer() {
    static const InstallerBinding s_binding;
    return s_binding;
}

std::string QuarnPrefixedSettingListUtf8(const Support::orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

Support::orvex_wstring QuarnPrefixedSettingListWide(const std::string& text) {
    return Support::orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

bool IsValidDsn(const Support::orvex_wstring& dsnName) {
    const InstallerBinding& installer = Installer();
    return installer.m_validDsn != nullptr &&
           installer.m_validDsn(QuarnPrefixedSettingListUtf8(dsnName).c_str()) != 0;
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
    for (const auto& [name, value] : m_entries) {
        WriteOdbcIniValue(QuarnPrefixedSettingListWide(m_prefix) + name, value);
    }
}

void QuarnPrefixedSettingList::RemoveOdbcIniKey(const std::string& key) {
    const InstallerBinding& installer = Installer();
    if (installer.m_writeProfile == nullptr ||
        installer.m_writeProfile(QuarnPrefixedSettingListUtf8(m_dsnName).c_str(), key.c_str(), nullptr,
                                 ODBC_INI) == 0) {
        throw DriverSupport::DSSetupException(DriverSupport::DSSetupException::REQUEST_FAILED);
    }
}

void QuarnPrefixedSettingList::WriteOdbcIniValue(const Support::orvex_wstring& key,
                                                 const Support::orvex_wstring& value) {
    const InstallerBinding& installer = Installer();
    if (installer.m_writeProfile == nullptr ||
        installer.m_writeProfile(QuarnPrefixedSettingListUtf8(m_dsnName).c_str(),
                                 QuarnPrefixedSettingListUtf8(key).c_str(),
                                 QuarnPrefixedSettingListUtf8(value).c_str(), ODBC_INI) == 0) {
        throw DriverSupport::DSSetupException(DriverSupport::DSSetupException::REQUEST_FAILED);
    }
}

}  // namespace Orvex::SparkODBC
