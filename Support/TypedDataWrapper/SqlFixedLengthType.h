// SqlFixedLengthType: a cell whose value has a fixed size and is embedded in the cell itself.
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {

// One allocation per cell and none per value: converters write straight into the embedded value.
// The length is the value structure's size and never changes (SetLength stays the base's no-op).
template <class T>
class SqlFixedLengthType : public SqlData {
public:
    explicit SqlFixedLengthType(SqlTypeMetadata* in_metadata) : SqlData(in_metadata), m_value() {
        StoreLength(static_cast<uint32_t>(sizeof(T)));
        StoreBuffer(&m_value);
    }

    T& GetValue() { return m_value; }
    const T& GetValue() const { return m_value; }

private:
    T m_value;
};

}  // namespace Orvex::Support
