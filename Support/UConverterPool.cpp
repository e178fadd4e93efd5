#include "Support/UConverterPool.h"

#include "Support/ConverterError.h"
#include "Support/CriticalSectionLock.h"

namespace Orvex::Support {

UConverterPool::UConverterPool(const char* icuName) : m_name(icuName) {}

UConverterPool::~UConverterPool() {
    for (UConverter* converter : m_idle) {
        ucnv_close(converter);
    }
}

UConverter* UConverterPool::Acquire() {
    {
        CriticalSectionLock lock(m_lock);
        if (!m_idle.empty()) {
            UConverter* converter = m_idle.back();
            m_idle.pop_back();
            return converter;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(m_name, &status);
    // Ambiguous-alias and similar warnings still give a working converter.
    if (U_FAILURE(status) || converter == nullptr) {
        ThrowConverterError("ICUCreateUConverterErr");
    }
    return converter;
}

void UConverterPool::Release(UConverter* converter) {
    CriticalSectionLock lock(m_lock);
    try {
        m_idle.push_back(converter);
    } catch (...) {
        // Out of memory for the list: the converter is dropped rather than leaked.
        ucnv_close(converter);
    }
}

void UConverterPool::Prime() {
    Release(Acquire());
}

}  // namespace Orvex::Support
