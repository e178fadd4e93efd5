// DSIExtTypeNameMap: the data source's own type names, read once from its type information, so that
// the catalog functions name a type as SQLGetTypeInfo does.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
class IDataEngine;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class DSIExtTypeNameMap {
public:
    // Reads every type-information row of the engine; where rows repeat a key, the last one wins.
    explicit DSIExtTypeNameMap(DSI::IDataEngine& engine);

    // The name of the type variant; one the type information lacks gets the type's constant name,
    // such as "SQL_GUID".
    Support::orvex_wstring GetName(int16_t sqlType, int16_t typeVariant) const;
    // The name the type information last gave the SQL type, whatever its variant.
    Support::orvex_wstring GetName(int16_t sqlType) const;

private:
    // By SQL type as signed, then the variant as unsigned.
    using VariantKey = std::pair<int16_t, uint16_t>;

    std::map<VariantKey, Support::orvex_wstring> m_byVariant;
    std::map<int16_t, Support::orvex_wstring> m_byType;
};

}  // namespace Orvex::SQLEngine
