#include "DSI/DSIStatementPropertyTable.h"

namespace Orvex::DSI {

namespace {

struct AttributeKey {
    int32_t attribute;
    int32_t key;
};
// SQL_ATTR_MAX_LENGTH, SQL_ATTR_MAX_ROWS, SQL_ATTR_QUERY_TIMEOUT, SQL_ATTR_RETRIEVE_DATA.
constexpr AttributeKey kAttributeKeys[] = {{3, 1}, {1, 2}, {0, 3}, {11, 5}};
static_assert(sizeof(kAttributeKeys) / sizeof(kAttributeKeys[0]) == 4);

struct LimitKeys {
    int32_t key;
    int32_t maximumKey;
    int32_t minimumKey;
};
constexpr LimitKeys kLimitKeys[] = {{1, 100, 101}, {2, 102, 103}, {3, 104, 105}};
static_assert(sizeof(kLimitKeys) / sizeof(kLimitKeys[0]) == 3);

}  // namespace

DSIStatementPropertyTable::DSIStatementPropertyTable()
    : m_keys{1, 5, 2, 3, 4, 100, 101, 102, 103, 104, 105} {}

const DSIStatementPropertyTable& DSIStatementPropertyTable::GetInstance() {
    static const DSIStatementPropertyTable table;
    return table;
}

bool DSIStatementPropertyTable::GetKeyForAttribute(int32_t attribute, int32_t& key) const {
    for (const AttributeKey& entry : kAttributeKeys) {
        if (entry.attribute == attribute) {
            key = entry.key;
            return true;
        }
    }
    return false;
}

bool DSIStatementPropertyTable::GetLimitKeys(int32_t key, int32_t& maximumKey, int32_t& minimumKey) const {
    for (const LimitKeys& entry : kLimitKeys) {
        if (entry.key == key) {
            maximumKey = entry.maximumKey;
            minimumKey = entry.minimumKey;
            return true;
        }
    }
    return false;
}

}  // namespace Orvex::DSI
