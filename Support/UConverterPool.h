// UConverterPool: idle ICU converters opened for one encoding name, lent to one job at a time.
#pragma once

#include <vector>

#include <unicode/ucnv.h>

#include "Support/CriticalSection.h"

namespace Orvex::Support {

class UConverterPool {
public:
    // The name must outlive the pool (the encoding name table is static).
    explicit UConverterPool(const char* icuName);
    ~UConverterPool();

    UConverterPool(const UConverterPool&) = delete;
    UConverterPool& operator=(const UConverterPool&) = delete;

    // An idle converter, or a newly opened one when none is idle (opened outside the lock, since
    // opening is the slow part). Throws "ICUCreateUConverterErr" when ICU cannot open the name.
    UConverter* Acquire();

    // The converter must be in its initial state: a user that saw a failure or left output inside
    // the converter resets it first.
    void Release(UConverter* converter);

    // Opens and returns one converter straight away, so that a name ICU does not know fails at
    // construction of the owner rather than at its first conversion.
    void Prime();

    // Lends one converter for a scope; a lease marked dirty resets the converter before it goes back.
    class Lease {
    public:
        explicit Lease(UConverterPool& pool) : m_pool(pool), m_converter(pool.Acquire()) {}
        ~Lease() {
            if (m_dirty) {
                ucnv_reset(m_converter);
            }
            m_pool.Release(m_converter);
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        UConverter* Get() const { return m_converter; }
        void MarkDirty() { m_dirty = true; }

    private:
        UConverterPool& m_pool;
        UConverter* m_converter;
        bool m_dirty = false;
    };

private:
    const char* m_name;
    CriticalSection m_lock;
    std::vector<UConverter*> m_idle;
};

}  // namespace Orvex::Support
