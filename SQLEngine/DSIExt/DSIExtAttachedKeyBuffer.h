// DSIExtAttachedKeyBuffer: a key buffer that points at its value where the supplier keeps it.
#pragma once

#include "SQLEngine/DSIExt/DSIExtKeyBuffer.h"

namespace Orvex::SQLEngine {

// Never allocates, so a seek condition whose values stay put between seeks uses it.
class DSIExtAttachedKeyBuffer : public DSIExtKeyBuffer {
public:
    DSIExtAttachedKeyBuffer() : DSIExtKeyBuffer(false) {}

    // A copying buffer with the bytes of the current value.
    Support::AutoPtr<DSIExtKeyBuffer> Clone() const override;
    // A negative length is refused ("InvalidArgument").
    void SetData(const DSIExtKeySegment& segment) override;
};

}  // namespace Orvex::SQLEngine
