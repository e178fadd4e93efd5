#include "SQLEngine/ETree/Value/ETVariableLiteral.h"

#include <utility>

#include "DSI/DSIDataUtilities.h"
#include "SQLEngine/ETree/ETDataRequest.h"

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
        return DSI::CopyWideStringToSqlData(&m_text, request.GetSqlData(), request.GetOffset(),
                                            request.GetMaxSize());
    }
    // An empty vector may have no storage; a null pointer would make the cell NULL.
    static const char s_noBytes = 0;
    const char* bytes = m_bytes.empty() ? &s_noBytes : reinterpret_cast<const char*>(m_bytes.data());
    return DSI::CopyCharStringToSqlData(bytes, static_cast<int32_t>(m_bytes.size()), request.GetSqlData(),
                                        request.GetOffset(), request.GetMaxSize());
}

}  // namespace Orvex::SQLEngine
