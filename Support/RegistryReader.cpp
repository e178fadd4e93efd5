#include "Support/RegistryReader.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Registry.h"
#include "Support/AsciiCase.h"
#include "Support/EncodingType.h"
#include "Support/ProductException.h"

namespace Orvex::Support {
namespace {

using Orvex::Platform::Registry;
using Orvex::Platform::RegistryHive;

std::string RegistryReaderToUtf8(const orvex_wstring& text) {
    return text.GetAsEncodedString(ENC_UTF8);
}

orvex_wstring FromUtf8(const std::string& text) {
    if (text.empty()) {
        return orvex_wstring(u"");
    }
    return orvex_wstring(text.data(), static_cast<int32_t>(text.size()), ENC_UTF8);
}

std::string FoldAscii(std::string text, bool upper) {
    if (upper) {
        ToUpperAsciiInPlace(text);
    } else {
        ToLowerAsciiInPlace(text);
    }
    return text;
}

Registry LoadHive(RegistryHive hive) {
    try {
        return Registry(Registry::GetHivePath(hive), hive);
    } catch (const std::runtime_error& error) {
        throw ProductException(orvex_wstring("RegKeyNotFound"),
                               std::vector<orvex_wstring>{FromUtf8(error.what())});
    }
}

// The first store of the hive's search order that holds the key.
std::optional<Registry> OpenKey(const orvex_wstring& hiveName, const std::string& keyPath) {
    const std::string hive = RegistryReaderToUtf8(hiveName);
    std::vector<RegistryHive> order;
    if (hive == "HKEY_LOCAL_MACHINE") {
        order = {RegistryHive::LocalMachine};
    } else if (hive.empty()) {
        order = {RegistryHive::CurrentUser, RegistryHive::LocalMachine};
    } else {
        order = {RegistryHive::CurrentUser};
    }
    for (RegistryHive candidate : order) {
        Registry store = LoadHive(candidate);
        if (store.HasKey(keyPath)) {
            return store;
        }
    }
    return std::nullopt;
}

std::string JoinPath(const orvex_wstring& keyPath, const orvex_wstring& subkey) {
    std::string path = RegistryReaderToUtf8(keyPath);
    if (!subkey.IsNull() && subkey.GetLength() > 0) {
        path += '\\';
        path += RegistryReaderToUtf8(subkey);
    }
    return path;
}

void AddValues(DSIConnSettingRequestMap& values, const Registry& store, const std::string& keyPath,
               bool upperNames, bool includeDriver) {
    for (const Registry::Value& value : store.GetValues(keyPath)) {
        const std::string upper = FoldAscii(value.name, true);
        if (!includeDriver && upper == "DRIVER") {
            continue;
        }
        values[FromUtf8(upperNames ? upper : value.name)] = Variant(FromUtf8(value.data));
    }
}

}  // namespace

RegistryReader::RegistryReader(int32_t option) : m_option(option) {}

RegistryReader::~RegistryReader() = default;

void RegistryReader::ReadValues(DSIConnSettingRequestMap& values, const orvex_wstring& hiveName,
                                const orvex_wstring& keyPath, const orvex_wstring& subkey,
                                bool includeDriver) {
    const std::string path = JoinPath(keyPath, subkey);
    const std::optional<Registry> store = OpenKey(hiveName, path);
    if (store) {
        AddValues(values, *store, path, m_option == 0, includeDriver);
    }
}

void RegistryReader::ReadKeys(KeyMap& keys, const orvex_wstring& hiveName, const orvex_wstring& keyPath,
                              const orvex_wstring& subkey) {
    const std::string path = JoinPath(keyPath, subkey);
    const std::optional<Registry> store = OpenKey(hiveName, path);
    if (!store) {
        return;
    }
    if (!subkey.IsNull() && subkey.GetLength() > 0) {
        DSIConnSettingRequestMap values;
        AddValues(values, *store, path, m_option == 0, false);
        keys[FromUtf8(FoldAscii(RegistryReaderToUtf8(subkey), false))] = std::move(values);
        return;
    }
    for (const std::string& child : store->GetSubkeys(path)) {
        DSIConnSettingRequestMap values;
        AddValues(values, *store, path + "\\" + child, m_option == 0, false);
        keys[FromUtf8(FoldAscii(child, false))] = std::move(values);
    }
    DSIConnSettingRequestMap own;
    AddValues(own, *store, path, m_option == 0, false);
    keys[orvex_wstring(u"")] = std::move(own);
}

}  // namespace Orvex::Support
