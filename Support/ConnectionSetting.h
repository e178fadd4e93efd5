// ConnectionSetting: a setting a data source still needs to connect, with the values it may take.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

enum ConnectionSettingKind : int32_t {
    SETTING_OPTIONAL = 0,
    SETTING_REQUIRED = 1,
    // Holds exactly one value, which is the setting's value rather than a choice.
    SETTING_SINGLE_VALUED = 2,
};

class ConnectionSetting {
public:
    // NULL label, no values.
    explicit ConnectionSetting(int32_t kind = SETTING_OPTIONAL);

    void GetLabel(orvex_wstring& label) const { label = m_label; }
    void SetLabel(const orvex_wstring& label) { m_label = label; }

    const std::vector<Variant>& GetValues() const { return m_values; }
    // Ignored, without a report, when the list is empty, holds a Null value, or holds more than one
    // value for a single-valued setting.
    void SetValues(const std::vector<Variant>& values);
    // Ignored, without a report, for a Null value or when a single-valued setting has its value.
    void AddValue(const Variant& value);

    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    bool IsOptional() const { return m_kind == SETTING_OPTIONAL; }
    bool IsRequired() const { return m_kind == SETTING_REQUIRED; }
    bool IsSingleValued() const { return m_kind == SETTING_SINGLE_VALUED; }

private:
    orvex_wstring m_label;
    std::vector<Variant> m_values;
    int32_t m_kind;
};

}  // namespace Orvex::Support
