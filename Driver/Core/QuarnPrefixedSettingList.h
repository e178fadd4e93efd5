// QuarnPrefixedSettingList: a data source's open-ended family of keys that share one prefix, kept as
// name-value entries for the setup dialogs, read from and written to the data source's odbc.ini section.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Support/DSIConnSettingRequestMap.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SparkODBC {

// Names are the keys without the prefix, compared case-sensitively. The list remembers the entries of
// its last load, so that saving deletes the keys of entries removed since. Installer failures throw
// DriverSupport::DSSetupException.
class QuarnPrefixedSettingList {
public:
    using Entries = std::map<Support::orvex_wstring, Support::orvex_wstring>;
    // Key (prefix included where it has one) and value, in the order of writing.
    using Writes = std::vector<std::pair<Support::orvex_wstring, Support::orvex_wstring>>;

    virtual ~QuarnPrefixedSettingList();

    // Checked by the installer first: a name it refuses throws with code 4 and changes nothing.
    void SetDsnName(const Support::orvex_wstring& dsnName);
    const Support::orvex_wstring& GetDsnName() const { return m_dsnName; }
    const std::string& GetPrefix() const { return m_prefix; }

    // What the dialog edits.
    Entries& GetEntries() { return m_entries; }
    const Entries& GetEntries() const { return m_entries; }

    // Replaces the entries by the settings whose keys begin with the prefix (case-sensitively).
    void LoadFromSettings(const Support::DSIConnSettingRequestMap& settings);
    // The same from the data source's section; an invalid data source name throws with code 1.
    virtual void LoadFromOdbcIni();
    // Removes the keys of entries removed since the load and sets the current entries' keys.
    void StoreToSettings(Support::DSIConnSettingRequestMap& settings) const;
    // What SaveToOdbcIni writes, so that a caller can check it all before anything is written.
    void CollectOdbcIniWrites(Writes& writes) const;
    // Deletes the keys of entries removed since the load, then writes what CollectOdbcIniWrites gives.
    void SaveToOdbcIni();
    virtual void RemoveOdbcIniKey(const std::string& key);
    virtual void WriteOdbcIniValue(const Support::orvex_wstring& key, const Support::orvex_wstring& value);

protected:
    explicit QuarnPrefixedSettingList(std::string prefix);

private:
    // The whole section of the data source, after the validity check.
    Support::DSIConnSettingRequestMap ReadDsnSection() const;
    void TakeEntries(const Support::DSIConnSettingRequestMap& settings);

    std::string m_prefix;
    Entries m_entries;
    Entries m_loaded;
    Support::orvex_wstring m_dsnName;
};

}  // namespace Orvex::SparkODBC
