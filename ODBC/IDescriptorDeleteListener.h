// IDescriptorDeleteListener: told by an explicitly allocated application descriptor that it is being
// freed, so that whoever still uses it can let go first.
#pragma once

namespace Orvex::ODBC {

class Descriptor;

class IDescriptorDeleteListener {
public:
    virtual ~IDescriptorDeleteListener() = default;

    // Called from the descriptor's destructor: must not throw, and must not use the descriptor after
    // returning.
    virtual void OnDescriptorDeleted(Descriptor* descriptor) = 0;
};

}  // namespace Orvex::ODBC
