// DSIExtPropertySnapshot: a frozen copy of a data engine's properties, shared by the contexts of its
// statements, with the engine's own properties found without a map search.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

// Read-only once made, so contexts on several threads may share one.
class DSIExtPropertySnapshot {
public:
    using PropertyMap = std::map<int32_t, Support::AutoPtr<Support::AttributeData>>;

    // Copies every value.
    explicit DSIExtPropertySnapshot(const PropertyMap& properties);

    DSIExtPropertySnapshot(const DSIExtPropertySnapshot&) = delete;
    DSIExtPropertySnapshot& operator=(const DSIExtPropertySnapshot&) = delete;

    // Owned by the snapshot; null for an unknown key.
    Support::AttributeData* Find(int32_t key) const {
        return IsEngineKey(key) ? m_engineKeys[key].value : FindOther(key);
    }
    // As Find, but an unknown key throws SQL error 120 "InvalidDataEngineProp" with the key.
    Support::AttributeData* Get(int32_t key) const;
    // Whether the property holds exactly the text "Y"; an unknown key throws as Get does. Prepare and
    // every block and marker of a statement ask, so the engine's own switches are compared once.
    bool IsExactlyYes(int32_t key) const {
        if (IsEngineKey(key) && m_engineKeys[key].value != nullptr) {
            return m_engineKeys[key].isYes;
        }
        return IsExactlyYesElsewhere(key);
    }

    [[noreturn]] static void ThrowUnknownProperty(int32_t key);

private:
    // The engine's own properties, 0 to 11.
    static constexpr int32_t kEngineKeyCount = 12;
    static bool IsEngineKey(int32_t key) { return key >= 0 && key < kEngineKeyCount; }

    Support::AttributeData* FindOther(int32_t key) const;
    bool IsExactlyYesElsewhere(int32_t key) const;

    struct EngineKey {
        // Into m_properties; null when the engine has no such property.
        Support::AttributeData* value = nullptr;
        bool isYes = false;
    };

    PropertyMap m_properties;
    std::array<EngineKey, kEngineKeyCount> m_engineKeys;
};

}  // namespace Orvex::SQLEngine
