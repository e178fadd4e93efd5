// DSIDataUtilities: writing text into SqlData cells piece by piece, hexadecimal text of bytes, and the
// type name of an SQL type code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Support/EncodingType.h"

namespace Orvex::Support {
class SqlData;
class orvex_wstring;
}  // namespace Orvex::Support

namespace Orvex::DSI {

// Writes text, from offset bytes into its form in the cell's encoding, into the cell: maximumSize bytes
// in whole code units (-1: no limit) unless the text ends first, a character split where they end, as a
// piece of a value read with SQLGetData is. A chunk that starts inside a character begins with that
// character's remaining bytes. Answers whether more of the text remains.
// A null pointer or NULL text makes the cell NULL; an offset at or past the end writes nothing.
bool CopyWideStringToSqlData(const Support::orvex_wstring* text, Support::SqlData* data, int64_t offset,
                             int64_t maximumSize);

// The text whole in the encoding, as CopyWideStringToSqlData writes it; for callers that write one
// text many times.
std::string EncodeWideString(const Support::orvex_wstring& text, Support::EncodingType encoding);

// The same for bytes already in the cell's encoding; a limited chunk may end inside a character. The
// cell's NULL flag is left as the caller set it unless bytes is null.
bool CopyCharStringToSqlData(const char* bytes, int32_t length, Support::SqlData* data, int64_t offset,
                             int64_t maximumSize);
bool CopyCharStringToSqlData(const std::string& bytes, Support::SqlData* data, int64_t offset,
                             int64_t maximumSize);
bool CopyCharStringToSqlData(const std::string* bytes, Support::SqlData* data, int64_t offset,
                             int64_t maximumSize);

// Writes 2 x count upper-case hexadecimal digits and no terminator.
void BinaryToHex(const unsigned char* bytes, size_t count, char* out);

// Writes length / 2 bytes. Throws DSIException "DSIHexToBinaryConversionOddLengthError" for an odd
// length (nothing written) and "DSIHexToBinaryConversionInvalidCharacterError" with the character as
// written for anything but a hexadecimal digit (the bytes of earlier pairs stay written).
void HexToBinary(const char* text, size_t length, unsigned char* out);

// The name the installed SqlDataTypeUtilities gives the code.
void GetSqlTypeName(int16_t sqlType, Support::orvex_wstring& name);

}  // namespace Orvex::DSI
