// TypeConverter: renders a value held in a raw buffer of an ODBC SQL type, or in a value cell, as text.
#pragma once

#include <cstdint>
#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class SqlData;

// Stateless; buffers hold values in the layouts of the value cells. Number text is locale-free.
class TypeConverter {
public:
    TypeConverter() = delete;

    // Integer and approximate numeric SQL types only (in_isUnsigned picks the integer reading); other
    // types throw InvalidArgumentException "InvalidArgumentParam".
    static std::string ConvertNumberToString(const void* in_value, int16_t in_sqlType, bool in_isUnsigned);
    static orvex_wstring ConvertNumberToWString(const void* in_value, int16_t in_sqlType, bool in_isUnsigned);

    // Character and binary values are cut to in_charLimit (bytes of character data, hexadecimal
    // digits of binary data). Wide character data comes out in the application's narrow encoding. A
    // null in_value gives the empty string. in_scale is not used: exact numerics carry their own.
    // Types without a text form, and a fixed-size type whose in_length is shorter than its value,
    // throw InvalidArgumentException "InvalidArgumentParam".
    static std::string ConvertToString(const void* in_value, int16_t in_sqlType, uint32_t in_length,
                                       uint32_t in_charLimit, int16_t in_precision, int16_t in_scale,
                                       bool in_isUnsigned);

    // As ConvertToString, but a null in_value gives the NULL string, character data is decoded from
    // the database encodings and TIME values show no fraction.
    static orvex_wstring ConvertToWString(const void* in_value, int16_t in_sqlType, uint32_t in_length,
                                          uint32_t in_charLimit, int16_t in_precision, int16_t in_scale,
                                          bool in_isUnsigned);

    // Uppercase hexadecimal of the first min(in_charLimit / 2 + 1, in_length) bytes into io_target,
    // which may so hold up to two digits more than the count returned, min(in_charLimit, 2 x in_length).
    static uint32_t ToHexString(const void* in_bytes, uint32_t in_length, uint32_t in_charLimit,
                                std::string& io_target);

    // UTF-8 text of the cell's value; a NULL or empty cell gives the empty string.
    static void ConvertSqlDataToString(SqlData& in_value, std::string& io_target);
};

}  // namespace Orvex::Support
