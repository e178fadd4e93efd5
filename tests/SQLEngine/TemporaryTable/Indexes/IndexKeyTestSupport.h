// Helpers for the index tests: keys of INTEGER, character or binary segments written as one line of
// data, and the key types an index comparator is built over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexComparator.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexKey.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine::IndexTesting {

// One key column's value: NULL, an INTEGER, or the bytes of a character or binary column.
struct KeyValue {
    bool isNull = true;
    int32_t number = 0;
    std::string bytes;
    bool isBytes = false;
};

inline KeyValue KeyNull() {
    return KeyValue{};
}
inline KeyValue KeyInt(int32_t value) {
    return KeyValue{false, value, {}, false};
}
inline KeyValue KeyBytes(std::string value) {
    return KeyValue{false, 0, std::move(value), true};
}

inline Support::AutoPtr<ETIndexKey> MakeKey(const std::vector<KeyValue>& values) {
    Support::AutoPtr<ETIndexKey> key(new ETIndexKey(static_cast<uint16_t>(values.size())));
    for (uint16_t i = 0; i < values.size(); ++i) {
        const KeyValue& value = values[i];
        if (value.isNull) {
            continue;
        }
        if (value.isBytes) {
            key->SetSegment(i, value.bytes.data(), static_cast<uint32_t>(value.bytes.size()));
        } else {
            key->SetSegment(i, &value.number, sizeof(int32_t));
        }
    }
    return key;
}

// Owned types with the raw pointers and (absent) collations a comparator takes.
struct KeyTypes {
    explicit KeyTypes(const std::vector<int16_t>& codes) {
        for (int16_t code : codes) {
            owned.push_back(
                Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(code, false, 0));
            types.push_back(owned.back().get());
            collations.push_back(nullptr);
        }
    }
    std::vector<Support::AutoPtr<Support::SqlTypeMetadata>> owned;
    std::vector<Support::SqlTypeMetadata*> types;
    std::vector<const DSI::DSICollation*> collations;
};

// A comparator over n INTEGER columns.
inline Support::AutoPtr<ETIndexComparator> IntegerComparator(uint16_t columns) {
    static DSIExtCustomBehaviorProvider provider;
    KeyTypes types(std::vector<int16_t>(columns, 4));
    return Support::AutoPtr<ETIndexComparator>(
        new ETIndexComparator(types.types, types.collations, &provider));
}

}  // namespace Orvex::SQLEngine::IndexTesting
