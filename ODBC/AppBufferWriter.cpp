#include "ODBC/AppBufferWriter.h"

#include <sql.h>

#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "ODBC/DataWarningOrError.h"
#include "Support/EncodingInfo.h"
#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"
#include "Support/TypedDataWrapper/SqlCData.h"

namespace Orvex::ODBC {

namespace {

constexpr Support::DiagState kNullWithoutIndicator = static_cast<Support::DiagState>(31);  // 22002

}  // namespace

AppBufferWriter::AppBufferWriter(Support::AutoPtr<SqlValueSource> source, Support::IWarningListener& listener,
                                 uint16_t number)
    : m_source(std::move(source)), m_listener(listener), m_number(number) {}

AppBufferWriter::~AppBufferWriter() = default;

void AppBufferWriter::WriteNull(SQLLEN* indicator) const {
    if (indicator == nullptr) {
        throw DataWarningOrError(true, kNullWithoutIndicator, "NullIndPtrNotSupplied", m_row, m_number);
    }
    StoreLength(indicator, SQL_NULL_DATA);
}

void AppBufferWriter::TerminateText(Support::SqlCData& target) {
    const int16_t cType = target.GetMetadata().GetCType();
    if (cType != SQL_C_CHAR && cType != SQL_C_WCHAR) {
        return;
    }
    TerminateText(target, Support::EncodingInfo::GetNumBytesInCodeUnit(target.GetMetadata().GetEncoding()));
}

void AppBufferWriter::TerminateText(Support::SqlCData& target, int64_t width) {
    const int64_t room = Support::ConversionFrame::GetRoom(target);
    if (width <= 0 || room < width) {
        return;
    }
    int64_t at = std::min(std::max<int64_t>(target.GetConvertedLength(), 0), room - width);
    at -= at % width;
    std::memset(target.GetBuffer() + at, 0, static_cast<size_t>(width));
}

}  // namespace Orvex::ODBC
