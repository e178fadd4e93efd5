// SqlTypeMetadata: the description of one SQL type as data stores, the SQL engine and the ODBC
// descriptors see it.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

#include "Support/TypedDataWrapper/TypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class SqlTypeMetadataFactory;

// Made by SqlTypeMetadataFactory; a value cell that points to a description must not outlive it.
class SqlTypeMetadata : public TypeMetadata {
public:
    SqlTypeMetadata();
    SqlTypeMetadata(const SqlTypeMetadata&) = default;
    SqlTypeMetadata& operator=(const SqlTypeMetadata&) = default;
    ~SqlTypeMetadata() override;

    // Exact numerics only: throws BadPrecisionException for a negative precision, then
    // BadScaleException for a negative scale.
    void Validate() const override;

    // In characters. in_valueLength is the declared length of the column or parameter, which is the
    // answer for character and binary types; types with a fixed size ignore it.
    virtual uint64_t GetColumnSize(uint32_t in_valueLength) const;

    // In characters; binary values show two hexadecimal digits per byte.
    virtual uint64_t GetDisplaySize(uint32_t in_valueLength) const;

    // The stored sizes, which GetColumnSize and GetDisplaySize answer for types whose size does not
    // follow from length and precision.
    uint32_t GetStoredColumnSize() const { return m_columnSize; }
    uint32_t GetStoredDisplaySize() const { return m_displaySize; }
    // Reported as the data source's own column attribute.
    int16_t GetCustomAttribute() const { return m_customAttribute; }
    // SQL_DESC_CONCISE_TYPE.
    int16_t GetSqlType() const { return m_sqlType; }
    int16_t GetTypeVariant() const { return m_typeVariant; }
    // SQL_DESC_TYPE.
    int16_t GetVerboseType() const { return m_verboseType; }
    int16_t GetDatetimeIntervalCode() const { return m_datetimeIntervalCode; }
    // Characters of character types, bytes of binary types, digits of exact numerics, bits of
    // approximate numerics, leading-field precision of intervals.
    uint64_t GetLength() const { return m_length; }
    int16_t GetScale() const { return m_scale; }
    // Digits of exact numerics, bits of approximate numerics, fractional-second digits of TIME,
    // TIMESTAMP and intervals with seconds.
    int16_t GetPrecision() const { return m_precision; }
    const orvex_wstring& GetCreateParams() const { return m_names.Get().createParams; }
    const orvex_wstring& GetLiteralPrefix() const { return m_names.Get().literalPrefix; }
    const orvex_wstring& GetLiteralSuffix() const { return m_names.Get().literalSuffix; }
    const orvex_wstring& GetLocalTypeName() const { return m_names.Get().localTypeName; }
    const orvex_wstring& GetTypeName() const { return m_names.Get().typeName; }
    // Nonzero: value cells of this type take a caller-attached buffer instead of owning one.
    int32_t GetAttachedBuffer() const { return m_attachedBuffer; }
    bool IsFixedPrecScale() const { return m_isFixedPrecScale; }
    // True for unsigned integers and for every non-numeric type.
    bool IsUnsigned() const { return m_isUnsigned; }
    bool IsWideStorage() const { return m_isWideStorage; }
    // True when SQL_DESC_PRECISION reports the precision field.
    bool IsPrecisionBearing() const { return m_isPrecisionBearing; }

    void SetColumnSize(uint32_t in_size) { m_columnSize = in_size; }
    void SetDisplaySize(uint32_t in_size) { m_displaySize = in_size; }
    void SetCustomAttribute(int16_t in_value) { m_customAttribute = in_value; }
    void SetSqlType(int16_t in_sqlType) { m_sqlType = in_sqlType; }
    void SetTypeVariant(int16_t in_variant) { m_typeVariant = in_variant; }
    void SetVerboseType(int16_t in_verboseType) { m_verboseType = in_verboseType; }
    void SetDatetimeIntervalCode(int16_t in_code) { m_datetimeIntervalCode = in_code; }
    void SetScale(int16_t in_scale) { m_scale = in_scale; }
    void SetCreateParams(const orvex_wstring& in_text) { m_names.Own().createParams = in_text; }
    void SetLiteralPrefix(const orvex_wstring& in_text) { m_names.Own().literalPrefix = in_text; }
    void SetLiteralSuffix(const orvex_wstring& in_text) { m_names.Own().literalSuffix = in_text; }
    void SetLocalTypeName(const orvex_wstring& in_text) { m_names.Own().localTypeName = in_text; }
    void SetTypeName(const orvex_wstring& in_text) { m_names.Own().typeName = in_text; }
    void SetAttachedBuffer(int32_t in_value) { m_attachedBuffer = in_value; }
    void SetFixedPrecScale(bool in_flag) { m_isFixedPrecScale = in_flag; }
    void SetWideStorage(bool in_flag) { m_isWideStorage = in_flag; }
    // The SQL engine derives the sizes and encodings of computed values, and a parameter's description
    // is set field by field by the data engine and the application.
    using TypeMetadata::SetEncoding;
    using TypeMetadata::SetOctetLength;

    // Throws BadPrecisionException "MaxPrecisionExceeded" for an interval leading precision above 9,
    // storing nothing; other types take any value.
    void SetLengthOrIntervalPrecision(uint64_t in_length);

    // Checks the value against the type (BadPrecisionException; the description is unchanged on a
    // throw); for exact numerics the octet length follows the precision.
    void SetPrecision(int16_t in_precision);

    // Goes through the installed factory, so a data source can change what signedness means for its
    // types.
    void SetUnsigned(bool in_isUnsigned);

    // Whether a value of type bound may lie outside what a column of type column can hold, so that a
    // range seek with it may have to drop the bound.
    static bool MayExceed(const SqlTypeMetadata& bound, const SqlTypeMetadata& column);

    void UpdatePrecisionBearing();

private:
    friend class SqlTypeMetadataFactory;

    struct TypeNames {
        // Counts the descriptions holding the block; the one holder that sees 1 may change it in
        // place. A negative count marks a block that lives as long as the process (the factory's and
        // the empty one): held without counting, never changed or freed.
        std::atomic<int32_t> holders;
        orvex_wstring createParams;
        orvex_wstring literalPrefix;
        orvex_wstring literalSuffix;
        orvex_wstring localTypeName;
        orvex_wstring typeName;

        constexpr explicit TypeNames(int32_t in_holders) noexcept : holders(in_holders) {}
        TypeNames(const TypeNames& in_other) noexcept;
    };

    // The five names are read far more often than set, and most descriptions carry the factory's:
    // copies share one block, so that copying and dropping a description touches one pointer, and a
    // description takes its own block when one of its names is set.
    class SharedTypeNames {
    public:
        SharedTypeNames() noexcept : m_block(&s_noNames) {}
        SharedTypeNames(const SharedTypeNames& in_other) noexcept : m_block(in_other.m_block) {
            if (m_block->holders.load(std::memory_order_relaxed) > 0) {
                m_block->holders.fetch_add(1, std::memory_order_relaxed);
            }
        }
        SharedTypeNames& operator=(const SharedTypeNames& in_other) noexcept {
            if (m_block != in_other.m_block) {
                SharedTypeNames copy(in_other);
                std::swap(m_block, copy.m_block);
            }
            return *this;
        }
        ~SharedTypeNames() {
            // A sole holder frees without the atomic write: nobody else can take a share meanwhile.
            const int32_t holders = m_block->holders.load(std::memory_order_acquire);
            if (holders == 1 ||
                (holders > 1 && m_block->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)) {
                delete m_block;
            }
        }

        const TypeNames& Get() const noexcept { return *m_block; }
        // This description's own block, copied first when shared.
        TypeNames& Own();
        // For the factory's ready descriptions, kept to the end of the process: see
        // orvex_wstring::MakeLasting.
        void MakeLasting() noexcept;

    private:
        // Every description without names holds this block.
        static TypeNames s_noNames;

        TypeNames* m_block;
    };

    // Ordered so that no field needs padding before it.
    uint32_t m_columnSize = 0;
    uint32_t m_displaySize = 0;
    int16_t m_customAttribute = 0;
    int16_t m_sqlType = 0;
    int16_t m_typeVariant = 0;
    int16_t m_verboseType = 0;
    int16_t m_datetimeIntervalCode = 0;
    int16_t m_scale = 0;
    int16_t m_precision = 0;
    uint64_t m_length = 0;
    SharedTypeNames m_names;
    int32_t m_attachedBuffer = 0;
    bool m_isFixedPrecScale = false;
    bool m_isUnsigned = true;
    bool m_isWideStorage = false;
    bool m_isPrecisionBearing = false;
};

}  // namespace Orvex::Support
