#include "Support/TypedDataWrapper/SqlCData.h"

#include "Support/TypedDataWrapper/SqlCTypeMetadataInitializer.h"

namespace Orvex::Support {

SqlCData::SqlCData(int16_t in_cType) {
    SqlCTypeMetadataInitializer::InitializeCTypeMetadata(in_cType, m_metadata, true);
}

void SqlCData::Reset() {
    m_dataPointer = nullptr;
    m_offset = 0;
    m_convertedLength = 0;
    m_isNull = false;
}

}  // namespace Orvex::Support
