// DSIStatementPropertyTable: the process-wide map from ODBC statement attribute to statement property
// key, and the keys that bound each limited property.
#pragma once

#include <cstdint>
#include <vector>

namespace Orvex::DSI {

class DSIStatementPropertyTable {
public:
    static const DSIStatementPropertyTable& GetInstance();

    // False when the attribute is not one of the standard statement properties.
    bool GetKeyForAttribute(int32_t attribute, int32_t& key) const;
    // False when the key has no limits.
    bool GetLimitKeys(int32_t key, int32_t& maximumKey, int32_t& minimumKey) const;
    const std::vector<int32_t>& GetStatementKeys() const { return m_keys; }

private:
    DSIStatementPropertyTable();

    std::vector<int32_t> m_keys;
};

}  // namespace Orvex::DSI
