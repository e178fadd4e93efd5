#include "SQLEngine/DSIExt/Metadata/DSIExtMetadataCells.h"

#include <cstring>

#include "DSI/BadColumnException.h"
#include "DSI/DSIDataUtilities.h"
#include "DSI/DSIException.h"
#include "DSI/IResult.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::SQLEngine {

void DSIExtMetadataCells::CheckDirection(uint32_t direction) {
    if (direction != DSI::FETCH_NEXT) {
        throw DSI::DSIException(u"ResultSetTraverseDirNotSupported",
                                {Support::NumberConverter::ConvertUInt32ToWString(direction)});
    }
}

void DSIExtMetadataCells::ThrowBadColumn(int32_t tag) {
    throw DSI::BadColumnException(u"InvalidColumnNum",
                                  {Support::NumberConverter::ConvertInt32ToWString(tag)});
}

Support::orvex_wstring DSIExtMetadataCells::GetRestriction(const DSI::DSIMetadataRestrictions& restrictions,
                                                           int32_t tag) {
    auto found = restrictions.find(tag);
    return found != restrictions.end() ? found->second : Support::orvex_wstring();
}

bool DSIExtMetadataCells::WriteText(const Support::orvex_wstring& text, Support::SqlData* io_data,
                                    int64_t offset, int64_t maxSize) {
    return DSI::CopyWideStringToSqlData(&text, io_data, offset, maxSize);
}

bool DSIExtMetadataCells::WriteInt16(int16_t value, Support::SqlData* io_data) {
    io_data->SetNull(false);
    std::memcpy(io_data->GetBuffer(), &value, sizeof(value));
    return false;
}

bool DSIExtMetadataCells::WriteInt32(int32_t value, Support::SqlData* io_data) {
    io_data->SetNull(false);
    std::memcpy(io_data->GetBuffer(), &value, sizeof(value));
    return false;
}

bool DSIExtMetadataCells::WriteNull(Support::SqlData* io_data) {
    io_data->SetNull(true);
    return false;
}

}  // namespace Orvex::SQLEngine
