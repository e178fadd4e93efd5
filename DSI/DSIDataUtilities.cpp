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

// Where the last chunk of a UTF-8 copy ended, so that the next chunk of the same text converts from
// there rather than from the text's start: pieces read one after another then cost their own length.
// The text is told by its buffer, its length and its units just before the resume point.
struct ChunkResume {
    const char16_t* text = nullptr;
    int32_t textUnits = 0;
    int64_t targetOffset = 0;  // bytes of the encoded form before the resume point
    int32_t sourceUnits = 0;   // UTF-16 code units before it
    uint64_t check = 0;
};

thread_local ChunkResume t_chunkResume;

constexpr int32_t kResumeCheckUnits = 16;

uint64_t ResumeCheck(const char16_t* text, int32_t sourceUnits) {
    uint64_t check = 1469598103934665603ULL;
    for (int32_t i = std::max(sourceUnits - kResumeCheckUnits, 0); i < sourceUnits; ++i) {
        check = (check ^ text[i]) * 1099511628211ULL;
    }
    return check;
}

// UTF-16 code units that whole UTF-8 characters take: a four-byte character is a surrogate pair.
int32_t Utf16UnitsOfUtf8(const char* bytes, int64_t count) {
    int32_t units = 0;
    for (int64_t i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

// The bytes of the text's encoded form from offset on, maximumSize of them (in whole code units) unless
// the text ends first, a character split where they end; answers whether more remains after them. The
// conversion starts at a character boundary at or before the offset: the text's start, or for UTF-8
// the last boundary the previous chunk of the same text reached.
bool CopyEncodedChunk(const orvex_wstring& text, SqlData& data, EncodingType encoding, int64_t offset,
                      int64_t maximumSize) {
    const char16_t* units = text.GetConstBuffer();
    const int32_t unitCount = text.GetLength();
    const bool utf8 = encoding == Support::ENC_UTF8;
    int64_t fromTarget = 0;
    int32_t fromUnits = 0;
    const ChunkResume& resume = t_chunkResume;
    if (utf8 && resume.text == units && resume.textUnits == unitCount && resume.targetOffset <= offset &&
        resume.sourceUnits <= unitCount && resume.check == ResumeCheck(units, resume.sourceUnits)) {
        fromTarget = resume.targetOffset;
        fromUnits = resume.sourceUnits;
    }
    const int64_t skip = offset - fromTarget;
    const int64_t unit = Support::EncodingInfo::GetNumBytesInCodeUnit(encoding);
    const int64_t worstCase = static_cast<int64_t>(unitCount - fromUnits) *
                              Support::EncodingInfo::GetMaxCodeUnitsPerChar(encoding) * unit;
    // Bounded before it is added to: a caller's maximum may be anything up to the largest number.
    const int64_t wanted = skip + std::min(maximumSize, std::max<int64_t>(worstCase - skip, 0));
    // The converter keeps one code unit free for a terminator it does not count, and converts whole
    // characters only: one more than the maximum reaches gives the bytes that end the chunk.
    const int64_t extra = Support::EncodingInfo::GetMaxBytesPerChar(encoding);
    const int64_t room =
        std::min<int64_t>({wanted, worstCase, std::numeric_limits<int32_t>::max() - unit - extra}) + extra +
        unit;
    std::vector<char> buffer(static_cast<size_t>(room));
    Support::StringConverterFactory factory;
    Support::AutoPtr<Support::IEncodingConverter> converter =
        factory.CreateConverter(Support::ENC_UTF16_LE, encoding, true);
    // UTF-8 takes at least a byte for every UTF-16 unit, so the units past the room never reach the
    // target: the converter is not handed them, since it checks whatever it is given. The cut never
    // parts a surrogate pair.
    int32_t endUnits = unitCount;
    if (utf8 && unitCount - fromUnits > room + 1) {
        endUnits = fromUnits + static_cast<int32_t>(room) + 1;
        if (units[endUnits - 1] >= 0xD800 && units[endUnits - 1] <= 0xDBFF) {
            ++endUnits;
        }
    }
    converter->SetSource(units + fromUnits, (endUnits - fromUnits) * 2);
    converter->SetTarget(buffer.data(), static_cast<int32_t>(room));
    const int64_t produced = converter->Convert(true);
    const int64_t available = std::max<int64_t>(produced - skip, 0);
    int64_t count = available;
    if (available > maximumSize) {
        count = std::max<int64_t>(maximumSize - (offset + maximumSize) % unit, 0);
    }
    const bool more = count < available || converter->HasPendingInput() || endUnits < unitCount;
    StoreBytes(data, buffer.data() + std::min(skip, produced), static_cast<size_t>(count));
    if (utf8) {
        // The next chunk goes on from the start of the character this one splits, or from its end.
        int64_t end = std::min(skip + count, produced);
        while (end > 0 && end < produced && (static_cast<unsigned char>(buffer[end]) & 0xC0) == 0x80) {
            --end;
        }
        const int32_t resumeUnits = fromUnits + Utf16UnitsOfUtf8(buffer.data(), end);
        t_chunkResume = {units, unitCount, fromTarget + end, resumeUnits, ResumeCheck(units, resumeUnits)};
    }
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
        // Whole 16-bit code units only; a chunk starting inside one may be too small for any.
        const int64_t count = std::max<int64_t>(maximumSize - ((start + maximumSize) % 2), 0);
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
    return CopyEncodedChunk(*text, *data, encoding, offset, maximumSize);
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
