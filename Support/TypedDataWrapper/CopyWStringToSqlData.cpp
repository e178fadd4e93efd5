#include "Support/TypedDataWrapper/CopyWStringToSqlData.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Support/IStringConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

void CopyWStringToSqlData(const orvex_wstring& in_source, SqlData& io_target) {
    if (in_source.IsNull()) {
        io_target.SetNull(true);
        return;
    }
    io_target.SetNull(false);
    const EncodingType encoding = io_target.GetMetadata()->GetEncoding();

    if (encoding == ENC_UTF16_LE) {
        const int32_t length = in_source.GetLengthInBytes();
        io_target.SetLength(static_cast<uint32_t>(length));
        // A kind that keeps its length (or a custom one) must not be written past what it holds.
        const size_t room = std::min<size_t>(static_cast<size_t>(length), io_target.GetLength());
        if (room > 0) {
            std::memcpy(io_target.GetBuffer(), in_source.GetConstBuffer(), room);
        }
        return;
    }

    IStringConverter* converter = GetPlatformStringConverter();
    if (converter == nullptr) {
        // Before the Platform exists (tools, tests) the string encodes itself with the same result.
        const std::string bytes = in_source.GetAsEncodedString(encoding);
        io_target.SetLength(static_cast<uint32_t>(bytes.size()));
        const size_t room = std::min<size_t>(bytes.size(), io_target.GetLength());
        if (room > 0) {
            std::memcpy(io_target.GetBuffer(), bytes.data(), room);
        }
        return;
    }
    const int32_t length = converter->GetConvertedLength(in_source, encoding);
    io_target.SetLength(static_cast<uint32_t>(length));
    const int32_t room =
        static_cast<int32_t>(std::min<uint64_t>(static_cast<uint64_t>(length), io_target.GetLength()));
    bool truncated = false;
    converter->ConvertFromWString(in_source, io_target.GetBuffer(), room, encoding, truncated);
}

}  // namespace Orvex::Support
