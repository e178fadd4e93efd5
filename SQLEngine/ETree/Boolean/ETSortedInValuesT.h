// ETSortedInValuesT: the values of an IN's subquery, read once and sorted, so that each test of a left
// value is a binary search rather than another pass over every row.
#pragma once

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "SQLEngine/ETree/ETBoolean.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

// T is an integer type, whose order agrees with its equality; the values are the caller's to keep
// until its subquery may answer other rows.
template <class T>
class ETSortedInValuesT {
    static_assert(std::is_integral_v<T>);

public:
    bool IsFilled() const { return m_isFilled; }
    bool HasRows() const { return m_hasRows; }

    void Clear() {
        m_values.clear();
        m_isFilled = false;
        m_hasRows = false;
        m_hasNull = false;
    }

    // One row's value, its cell holding a T unless it is NULL.
    void Add(Support::SqlData& value) {
        m_hasRows = true;
        if (value.IsNull()) {
            m_hasNull = true;
            return;
        }
        T held;
        std::memcpy(&held, value.GetBuffer(), sizeof(held));
        m_values.push_back(held);
    }

    void Finish() {
        std::sort(m_values.begin(), m_values.end());
        m_values.erase(std::unique(m_values.begin(), m_values.end()), m_values.end());
        m_isFilled = true;
    }

    // As IN answers for a non-NULL value: true when it is among the values, else unknown when a NULL
    // is, else false.
    ETBoolean Find(T value) const {
        if (std::binary_search(m_values.begin(), m_values.end(), value)) {
            return ET_TRUE;
        }
        return m_hasNull ? ET_UNKNOWN : ET_FALSE;
    }

private:
    std::vector<T> m_values;
    bool m_isFilled = false;
    bool m_hasRows = false;
    bool m_hasNull = false;
};

}  // namespace Orvex::SQLEngine
