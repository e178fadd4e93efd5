// ICredentials: a Kerberos identity, either the process user's or an authenticated client's.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {

class ICredentialTask;
class ISecurityContext;

class ICredentials {
public:
    virtual ~ICredentials() = default;

    // A new initiating context for the service principal (such as "service/host@REALM"); the
    // credentials must outlive it.
    virtual AutoPtr<ISecurityContext> GetSecurityContext(const orvex_wstring& targetName) = 0;

    // The principal in the user@REALM form.
    virtual orvex_wstring GetName() = 0;

    // Runs the task as this identity and returns its result; the task's exceptions pass through.
    virtual uintptr_t ExecuteAs(ICredentialTask& task) = 0;
};

}  // namespace Orvex::Support
