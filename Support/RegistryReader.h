// RegistryReader: reads the values of a key of the settings store into a map of Variants.
#pragma once

#include <cstdint>
#include <map>

#include "Support/DSIConnSettingRequestMap.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

// Hive names: "HKEY_LOCAL_MACHINE" reads the system store only, the empty name the user store and then
// the system store, any other name the user store only; the first store holding the key is used.
// Every value is text and becomes a WString Variant. A subkey that is NULL or empty means none.
//
// A store file that exists but cannot be read or parsed throws ProductException "RegKeyNotFound"
// with the reason (file and line) as its parameter: its keys are neither present nor absent.
class RegistryReader {
public:
    // Subkey name (lower case) to that key's values.
    using KeyMap =
        std::map<orvex_wstring, DSIConnSettingRequestMap, orvex_wstring::CaseInsensitiveComparator>;

    // Option 0 stores value names in upper case, any other option as the store spells them.
    explicit RegistryReader(int32_t option);
    virtual ~RegistryReader();

    // Adds every value of keyPath\subkey to values, replacing values of the same name; a key that no
    // store holds leaves the map as it was. Unless includeDriver is set, a value named DRIVER is
    // left out.
    void ReadValues(DSIConnSettingRequestMap& values, const orvex_wstring& hiveName,
                    const orvex_wstring& keyPath, const orvex_wstring& subkey, bool includeDriver);

    // With a subkey: the values of keyPath\subkey under the subkey's name. Without: the values of
    // every direct subkey under its name, then the key's own values under the empty name. Names of
    // subkeys are put in lower case; DRIVER values are left out.
    void ReadKeys(KeyMap& keys, const orvex_wstring& hiveName, const orvex_wstring& keyPath,
                  const orvex_wstring& subkey);

private:
    int32_t m_option;
};

}  // namespace Orvex::Support
