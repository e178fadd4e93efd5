// DSIExtKeyBuffer: one key value of one column type, held for a seek and handed over as bytes.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtKeySegment.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// A new buffer holds NULL. A copying buffer keeps its own bytes; a non-copying one points into the
// memory of whoever supplied the value, which must stay unchanged while the value is used.
class DSIExtKeyBuffer {
public:
    virtual ~DSIExtKeyBuffer() = default;

    DSIExtKeyBuffer(const DSIExtKeyBuffer&) = delete;
    DSIExtKeyBuffer& operator=(const DSIExtKeyBuffer&) = delete;

    // A buffer owned by the caller holding the current value in bytes of its own.
    virtual Support::AutoPtr<DSIExtKeyBuffer> Clone() const = 0;
    virtual void SetData(const DSIExtKeySegment& segment) = 0;

    // Null while the value is NULL.
    const void* GetData() const { return m_data; }
    // 0 while the value is NULL.
    uint32_t GetLength() const { return m_length; }
    bool IsCopying() const { return m_isCopying; }

protected:
    explicit DSIExtKeyBuffer(bool isCopying) : m_isCopying(isCopying) {}

    void Hold(const void* data, uint32_t length) {
        m_data = data;
        m_length = data != nullptr ? length : 0;
    }

private:
    const void* m_data = nullptr;
    uint32_t m_length = 0;
    const bool m_isCopying;
};

// The buffer for values of the column's type, owned by the caller and holding NULL. Character and
// binary columns (and any column of a non-zero type variant) copy only when asked to; every other type
// is held by value. A type it has no buffer for throws SupportException "SQLTypeNotSupported" (type
// name, type code).
Support::AutoPtr<DSIExtKeyBuffer> CreateKeyBuffer(const Support::SqlTypeMetadata& column, bool copy);

}  // namespace Orvex::SQLEngine
