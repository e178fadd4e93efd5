// IParameterMetadata: what the data engine reads and, while a statement is prepared, sets of one
// statement parameter's description.
#pragma once

#include <cstdint>

#include "Support/EncodingType.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

// The setters are accepted only while parameters are being registered; a value-carrying source
// refuses them (BadStateException), because its value cell was sized from the description.
class IParameterMetadata {
public:
    virtual ~IParameterMetadata() = default;

    virtual int32_t GetLength() = 0;
    virtual uint32_t GetSize() = 0;
    virtual Support::orvex_wstring GetName() = 0;
    virtual int32_t GetRadix() = 0;
    // SQL_PARAM_INPUT, SQL_PARAM_INPUT_OUTPUT or SQL_PARAM_OUTPUT.
    virtual int16_t GetParameterType() = 0;
    virtual int16_t GetPrecision() = 0;
    virtual int16_t GetScale() = 0;
    virtual Support::EncodingType GetEncoding() = 0;
    virtual int16_t GetSqlType() = 0;
    // SQL_NO_NULLS, SQL_NULLABLE or SQL_NULLABLE_UNKNOWN.
    virtual int16_t GetNullable() = 0;
    virtual bool IsUnsigned() = 0;
    // From 1.
    virtual uint16_t GetParameterNumber() = 0;
    virtual bool IsCaseSensitive() = 0;
    virtual bool IsUnnamed() = 0;

    virtual void SetCaseSensitive(bool in_isCaseSensitive) = 0;
    virtual void SetLength(int32_t in_length) = 0;
    virtual void SetSize(uint32_t in_size) = 0;
    virtual void SetName(const Support::orvex_wstring& in_name) = 0;
    // SQL_PARAM_RETURN_VALUE is kept as SQL_PARAM_OUTPUT.
    virtual void SetParameterType(int16_t in_type) = 0;
    virtual void SetPrecision(int16_t in_precision) = 0;
    virtual void SetScale(int16_t in_scale) = 0;
    virtual void SetEncoding(Support::EncodingType in_encoding) = 0;
    // Anything but SQL_NO_NULLS and SQL_NULLABLE is kept as SQL_NULLABLE_UNKNOWN.
    virtual void SetNullable(int16_t in_nullable) = 0;
    virtual void SetSqlType(int16_t in_sqlType) = 0;
    virtual void SetUnnamed(bool in_isUnnamed) = 0;
};

}  // namespace Orvex::DSI
