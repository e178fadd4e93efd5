// SqlData: a cell holding one SQL value of one type, with its length and a null flag.
#pragma once

#include <cstdint>

namespace Orvex::Support {

class SqlTypeMetadata;

class SqlData {
public:
    // The description is borrowed: its owner must outlive the cell.
    explicit SqlData(SqlTypeMetadata* in_metadata);
    SqlData(const SqlData&) = delete;
    virtual ~SqlData();

    // Cells are bound to their description and buffer, so they are never assigned; the operator
    // exists only to refuse at run time (InvalidOperationException) where a copy is attempted.
    SqlData& operator=(const SqlData& in_other);

    // Fixed kinds: the embedded value, to be read and written through its value type. Not virtual:
    // every cell read and conversion asks for it, so each kind records its buffer here instead.
    void* GetBuffer() { return m_buffer; }

    // Variable-length kinds only; fixed kinds ignore it. The owned kind may replace its buffer, whose
    // old contents are then gone: set the length before writing the value.
    virtual void SetLength(uint32_t in_length);

    // The attached kind only; every other kind throws InvalidOperationException. The memory stays the
    // caller's and must outlive its use by the cell.
    virtual void AttachBuffer(void* in_buffer, uint32_t in_length);

    SqlTypeMetadata* GetMetadata() const { return m_metadata; }
    // Bytes in use for character and binary kinds; the value structure's size for fixed kinds.
    uint32_t GetLength() const { return m_length; }
    // The length the value would need uncut; 0 until a converter that cut it records it.
    uint64_t GetFullLength() const { return m_fullLength; }
    void SetFullLength(uint64_t in_length) { m_fullLength = in_length; }
    bool IsNull() const { return m_isNull; }
    void SetNull(bool in_isNull) { m_isNull = in_isNull; }

protected:
    void StoreLength(uint32_t in_length) { m_length = in_length; }
    // Each kind calls this whenever its buffer is made or replaced, before the cell is used again.
    void StoreBuffer(void* in_buffer) { m_buffer = in_buffer; }

private:
    void* m_buffer = nullptr;
    SqlTypeMetadata* m_metadata;
    uint32_t m_length = 0;
    uint64_t m_fullLength = 0;
    bool m_isNull = false;
};

}  // namespace Orvex::Support
