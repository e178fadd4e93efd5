// IDescriptorDeleteListener: told when an application descriptor it uses is being freed.
#pragma once

namespace Orvex::ODBC {

class Descriptor;

class IDescriptorDeleteListener {
public:
    virtual ~IDescriptorDeleteListener() = default;

    // Called from the descriptor's destructor: must not throw, and must stop using the descriptor.
    virtual void OnDescriptorDeleted(Descriptor* in_descriptor) = 0;
};

}  // namespace Orvex::ODBC
