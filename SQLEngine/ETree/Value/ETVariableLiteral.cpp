#include "SQLEngine/ETree/Value/ETVariableLiteral.h"

#include <algorithm>
#include <utility>

#include "DSI/DSIDataUtilities.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;

namespace {

// The empty constant '' is a value, not NULL: a text without storage would read as NULL.
orvex_wstring NonNullText(const orvex_wstring& text) {
    return text.IsNull() ? orvex_wstring(u"") : text;
}

}  // namespace

ETVariableLiteral::ETVariableLiteral(const orvex_wstring& text)
    : m_text(NonNullText(text)), m_isBinary(false) {}

ETVariableLiteral::ETVariableLiteral(std::vector<uint8_t> bytes)
    : m_bytes(std::move(bytes)), m_isBinary(true) {}

orvex_wstring ETVariableLiteral::GetLogString() const {
    return orvex_wstring(u"ETVariableLiteral");
}

bool ETVariableLiteral::RetrieveData(ETDataRequest& request) {
    if (!m_isBinary) {
        Support::SqlData* data = request.GetSqlData();
        const Support::EncodingType encoding = data->GetMetadata()->GetEncoding();
        if (encoding == Support::ENC_UTF16_LE) {
            return DSI::CopyWideStringToSqlData(&m_text, data, request.GetOffset(), request.GetMaxSize());
        }
        if (!m_isEncoded || encoding != m_encodedAs) {
            m_encoded = DSI::EncodeWideString(m_text, encoding);
            m_encodedAs = encoding;
            m_isEncoded = true;
        }
        // A piece that ends inside the text must end on a whole character, which the text's own copy
        // works out; the whole text, or its rest, is the encoded bytes as they are.
        const int64_t rest =
            static_cast<int64_t>(m_encoded.size()) - std::max<int64_t>(request.GetOffset(), 0);
        if (request.GetMaxSize() >= 0 && rest > request.GetMaxSize()) {
            return DSI::CopyWideStringToSqlData(&m_text, data, request.GetOffset(), request.GetMaxSize());
        }
        data->SetNull(false);
        return DSI::CopyCharStringToSqlData(m_encoded, data, request.GetOffset(), request.GetMaxSize());
    }
    // An empty vector may have no storage; a null pointer would make the cell NULL.
    static const char s_noBytes = 0;
    const char* bytes = m_bytes.empty() ? &s_noBytes : reinterpret_cast<const char*>(m_bytes.data());
    return DSI::CopyCharStringToSqlData(bytes, static_cast<int32_t>(m_bytes.size()), request.GetSqlData(),
                                        request.GetOffset(), request.GetMaxSize());
}

}  // namespace Orvex::SQLEngine
