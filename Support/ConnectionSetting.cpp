#include "Support/ConnectionSetting.h"

namespace Orvex::Support {

ConnectionSetting::ConnectionSetting(int32_t kind) : m_kind(kind) {}

void ConnectionSetting::SetValues(const std::vector<Variant>& values) {
    if (values.empty() || (IsSingleValued() && values.size() != 1)) {
        return;
    }
    for (const Variant& value : values) {
        if (value.GetType() == VARIANT_NULL) {
            return;
        }
    }
    m_values = values;
}

void ConnectionSetting::AddValue(const Variant& value) {
    if (value.GetType() == VARIANT_NULL || (IsSingleValued() && !m_values.empty())) {
        return;
    }
    m_values.push_back(value);
}

}  // namespace Orvex::Support
