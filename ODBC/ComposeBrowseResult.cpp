#include "ODBC/ComposeBrowseResult.h"

namespace Orvex::ODBC {

Support::orvex_wstring ComposeBrowseResult(const ConnectionSettingMap& settings) {
    Support::orvex_wstring result("");
    for (const auto& [key, setting] : settings) {
        if (setting.IsOptional()) {
            result += "*";
        }
        result += key;
        Support::orvex_wstring label;
        setting.GetLabel(label);
        if (!label.IsNull() && label.GetLength() > 0) {
            result += ":" + label;
        }
        result += "=";
        const std::vector<Support::Variant>& values = setting.GetValues();
        if (values.size() == 1) {
            result += values.front().GetWStringValue();
        } else {
            result += "{";
            for (size_t i = 0; i < values.size(); ++i) {
                if (i > 0) {
                    result += ",";
                }
                result += values[i].GetWStringValue();
            }
            result += "}";
        }
        result += ";";
    }
    return result;
}

}  // namespace Orvex::ODBC
