#include "SQLEngine/DSIExt/DSIExtAttachedKeyBuffer.h"

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtVarLengthKeyBuffer.h"

namespace Orvex::SQLEngine {

Support::AutoPtr<DSIExtKeyBuffer> DSIExtAttachedKeyBuffer::Clone() const {
    return Support::AutoPtr<DSIExtKeyBuffer>(new DSIExtVarLengthKeyBuffer(GetData(), GetLength()));
}

void DSIExtAttachedKeyBuffer::SetData(const DSIExtKeySegment& segment) {
    if (segment.m_data != nullptr && segment.m_length < 0) {
        ThrowSEInvalidArgument("DSIExt\\DSIExtAttachedKeyBuffer", __LINE__);
    }
    Hold(segment.m_data, static_cast<uint32_t>(segment.m_length));
}

}  // namespace Orvex::SQLEngine
