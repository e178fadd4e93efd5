#include "DSI/DSIDataUtilities.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "DSI/DSIException.h"
#include "Support/AsciiCase.h"
#include "Support/EncodingInfo.h"
#include "Support/IEncodingConverter.h"
#include "Support/IStringConverter.h"
#include "Support/StringConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

using Support::EncodingType;
using Support::orvex_wstring;
using Support::SqlData;

namespace {

// Sets the cell's length and copies; a cell kind that keeps a shorter length is never written past it.
void StoreBytes(SqlData& data, const void* bytes, size_t count) {
    data.SetLength(static_cast<uint32_t>(count));
    const size_t room = std::min<size_t>(count, data.GetLength());
    if (room > 0) {
        std::memcpy(data.GetBuffer(), bytes, room);
    }
}

// The first (offset + maximumSize) bytes of the text's encoded form that end on a whole character,
// starting offset bytes in; answers whether more input remains after them.
bool CopyEncodedChunk(const orvex_wstring& text, SqlData& data, EncodingType encoding, int64_t offset,
                      int64_t maximumSize, int64_t worstCase) {
    const int64_t unit = Support::EncodingInfo::GetNumBytesInCodeUnit(encoding);
    // The converter keeps one code unit free for a terminator it does not count.
    const int64_t room =
        std::min<int64_t>({offset + maximumSize, worstCase, std::numeric_limits<int32_t>::max() - unit}) +
        unit;
    std::vector<char> buffer(static_cast<size_t>(room));
    Support::StringConverterFactory factory;
    Support::AutoPtr<Support::IEncodingConverter> converter =
        factory.CreateConverter(Support::ENC_UTF16_LE, encoding, true);
    converter->SetSource(text.GetConstBuffer(), text.GetLengthInBytes());
    converter->SetTarget(buffer.data(), static_cast<int32_t>(room));
    const int64_t produced = converter->Convert(true);
    const bool more = converter->HasPendingInput();
    const int64_t count = std::max<int64_t>(produced - offset, 0);
    StoreBytes(data, buffer.data() + std::min(offset, produced), static_cast<size_t>(count));
    return more;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char upper = Support::ToUpperAscii(c);
    if (upper >= 'A' && upper <= 'F') {
        return upper - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string EncodeWideString(const orvex_wstring& text, EncodingType encoding) {
    Support::IStringConverter* converter = Support::GetPlatformStringConverter();
    if (converter == nullptr) {
        return text.GetAsEncodedString(encoding);
    }
    std::string bytes(static_cast<size_t>(converter->GetConvertedLength(text, encoding)), '\0');
    bool truncated = false;
    converter->ConvertFromWString(text, bytes.data(), static_cast<int32_t>(bytes.size()), encoding,
                                  truncated);
    return bytes;
}

bool CopyWideStringToSqlData(const orvex_wstring* text, SqlData* data, int64_t offset, int64_t maximumSize) {
    if (text == nullptr || text->IsNull()) {
        data->SetNull(true);
        return false;
    }
    data->SetNull(false);
    const bool unlimited = maximumSize < 0;
    const EncodingType encoding = data->GetMetadata()->GetEncoding();

    if (encoding == Support::ENC_UTF16_LE) {
        const int64_t length = text->GetLengthInBytes();
        // An offset past the end (a caller's mistake) reads nothing rather than before the text.
        const int64_t start = std::min(std::max<int64_t>(offset, 0), length);
        const int64_t remaining = length - start;
        const char* source = reinterpret_cast<const char*>(text->GetConstBuffer()) + start;
        if (unlimited || remaining <= maximumSize) {
            StoreBytes(*data, source, static_cast<size_t>(remaining));
            return false;
        }
        // Whole 16-bit code units only.
        const int64_t count = maximumSize - ((start + maximumSize) % 2);
        StoreBytes(*data, source, static_cast<size_t>(count));
        return true;
    }

    const int64_t worstCase = static_cast<int64_t>(text->GetLength()) *
                              Support::EncodingInfo::GetMaxCodeUnitsPerChar(encoding) *
                              Support::EncodingInfo::GetNumBytesInCodeUnit(encoding);
    offset = std::max<int64_t>(offset, 0);
    if (unlimited || (offset == 0 && maximumSize >= worstCase)) {
        const std::string bytes = EncodeWideString(*text, encoding);
        const size_t start = std::min<size_t>(static_cast<size_t>(offset), bytes.size());
        StoreBytes(*data, bytes.data() + start, bytes.size() - start);
        return false;
    }
    return CopyEncodedChunk(*text, *data, encoding, offset, maximumSize, worstCase);
}

bool CopyCharStringToSqlData(const char* bytes, int32_t length, SqlData* data, int64_t offset,
                             int64_t maximumSize) {
    if (bytes == nullptr) {
        data->SetNull(true);
        return false;
    }
    const int64_t total = std::max<int32_t>(length, 0);
    const int64_t start = std::min(std::max<int64_t>(offset, 0), total);
    const int64_t remaining = total - start;
    if (maximumSize >= 0 && remaining > maximumSize) {
        StoreBytes(*data, bytes + start, static_cast<size_t>(maximumSize));
        return true;
    }
    StoreBytes(*data, bytes + start, static_cast<size_t>(remaining));
    return false;
}

bool CopyCharStringToSqlData(const std::string& bytes, SqlData* data, int64_t offset, int64_t maximumSize) {
    return CopyCharStringToSqlData(bytes.data(), static_cast<int32_t>(bytes.size()), data, offset,
                                   maximumSize);
}

bool CopyCharStringToSqlData(const std::string* bytes, SqlData* data, int64_t offset, int64_t maximumSize) {
    if (bytes == nullptr) {
        data->SetNull(true);
        return false;
    }
    return CopyCharStringToSqlData(*bytes, data, offset, maximumSize);
}

void BinaryToHex(const unsigned char* bytes, size_t count, char* out) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < count; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
}

void HexToBinary(const char* text, size_t length, unsigned char* out) {
    if (length % 2 != 0) {
        throw DSIException(u"DSIHexToBinaryConversionOddLengthError");
    }
    for (size_t i = 0; i < length; i += 2) {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0) {
            const char bad = high < 0 ? text[i] : text[i + 1];
            throw DSIException(u"DSIHexToBinaryConversionInvalidCharacterError", {orvex_wstring(&bad, 1)});
        }
        out[i / 2] = static_cast<unsigned char>(high * 16 + low);
    }
}

void GetSqlTypeName(int16_t sqlType, orvex_wstring& name) {
    name = Support::SqlDataTypeUtilities::GetInstance().GetTypeName(sqlType);
}

}  // namespace Orvex::DSI
