#include "Support/TypedDataWrapper/SqlData.h"

#include "Support/TypedDataWrapper/SqlDataErrors.h"

namespace Orvex::Support {

SqlData::SqlData(SqlTypeMetadata* in_metadata) : m_metadata(in_metadata) {}

SqlData::~SqlData() = default;

SqlData& SqlData::operator=(const SqlData&) {
    ThrowInvalidOperation("operator=", "TypedDataWrapper\\SqlData", __LINE__);
}

void SqlData::SetLength(uint32_t) {}

void SqlData::AttachBuffer(void*, uint32_t) {
    ThrowInvalidOperation("AttachBuffer", "TypedDataWrapper\\SqlData", __LINE__);
}

}  // namespace Orvex::Support
