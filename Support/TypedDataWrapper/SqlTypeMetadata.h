// SqlTypeMetadata: the description of one SQL type as data stores, the SQL engine and the ODBC
// descriptors see it.
#pragma once

#include <cstdint>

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
    const orvex_wstring& GetCreateParams() const { return m_createParams; }
    const orvex_wstring& GetLiteralPrefix() const { return m_literalPrefix; }
    const orvex_wstring& GetLiteralSuffix() const { return m_literalSuffix; }
    const orvex_wstring& GetLocalTypeName() const { return m_localTypeName; }
    const orvex_wstring& GetTypeName() const { return m_typeName; }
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
    void SetCreateParams(const orvex_wstring& in_text) { m_createParams = in_text; }
    void SetLiteralPrefix(const orvex_wstring& in_text) { m_literalPrefix = in_text; }
    void SetLiteralSuffix(const orvex_wstring& in_text) { m_literalSuffix = in_text; }
    void SetLocalTypeName(const orvex_wstring& in_text) { m_localTypeName = in_text; }
    void SetTypeName(const orvex_wstring& in_text) { m_typeName = in_text; }
    void SetAttachedBuffer(int32_t in_value) { m_attachedBuffer = in_value; }
    void SetFixedPrecScale(bool in_flag) { m_isFixedPrecScale = in_flag; }
    void SetWideStorage(bool in_flag) { m_isWideStorage = in_flag; }
    // The SQL engine derives result sizes and encodings of computed values itself.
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

    void UpdatePrecisionBearing();

private:
    friend class SqlTypeMetadataFactory;

    uint32_t m_columnSize = 0;
    uint32_t m_displaySize = 0;
    int16_t m_customAttribute = 0;
    int16_t m_sqlType = 0;
    int16_t m_typeVariant = 0;
    int16_t m_verboseType = 0;
    int16_t m_datetimeIntervalCode = 0;
    uint64_t m_length = 0;
    int16_t m_scale = 0;
    int16_t m_precision = 0;
    orvex_wstring m_createParams;
    orvex_wstring m_literalPrefix;
    orvex_wstring m_literalSuffix;
    orvex_wstring m_localTypeName;
    orvex_wstring m_typeName;
    int32_t m_attachedBuffer = 0;
    bool m_isFixedPrecScale = false;
    bool m_isUnsigned = true;
    bool m_isWideStorage = false;
    bool m_isPrecisionBearing = false;
};

}  // namespace Orvex::Support
