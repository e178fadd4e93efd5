// DSIExtKeySegment: one key value as indexes read it: borrowed bytes and their length, or NULL.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

// A null pointer is the SQL NULL value (its length 0); an empty value has a pointer and length 0.
struct DSIExtKeySegment {
    const void* m_data = nullptr;
    int32_t m_length = 0;
};

}  // namespace Orvex::SQLEngine
