// SSPI: the security-package calls of integrated security (Kerberos only), carried out by MIT GSSAPI.
//
// Calls keep the names, handles, buffer descriptions, flags and status values of the operating-system
// interface they stand in for, so the credential classes read the same on every platform. Only what
// those classes use is offered. Text is UTF-16 (char16_t); Kerberos names travel as UTF-8 below.
//
// Handles are checked: a zeroed, freed or foreign handle gives SEC_E_INVALID_HANDLE, never a crash.
// Every buffer a call hands out (tokens, names) is released with FreeContextBuffer. A failing call
// leaves the mechanism's own explanation for FormatSecurityStatus on the calling thread.
#pragma once

#include <cstdint>
#include <string>

namespace Orvex::Platform {

using SECURITY_STATUS = int32_t;
using SEC_WCHAR = char16_t;

// When the credentials or context expire: seconds since the epoch (UTC); INT64_MAX for never.
using TimeStamp = int64_t;

struct SecHandle {
    uintptr_t dwLower;
    uintptr_t dwUpper;
};
using CredHandle = SecHandle;
using CtxtHandle = SecHandle;

struct SecBuffer {
    uint32_t cbBuffer;
    uint32_t BufferType;
    void* pvBuffer;
};

struct SecBufferDesc {
    uint32_t ulVersion;
    uint32_t cBuffers;
    SecBuffer* pBuffers;
};

struct SecPkgCredentials_NamesW {
    SEC_WCHAR* sUserName;
};

struct SecPkgContext_NamesW {
    SEC_WCHAR* sUserName;
};

enum EXTENDED_NAME_FORMAT : uint32_t {
    NameSamCompatible = 2,
    NameUserPrincipal = 8,
};

constexpr SECURITY_STATUS SEC_E_OK = 0;
constexpr SECURITY_STATUS SEC_I_CONTINUE_NEEDED = 0x00090312;
constexpr SECURITY_STATUS SEC_I_COMPLETE_NEEDED = 0x00090313;
constexpr SECURITY_STATUS SEC_I_COMPLETE_AND_CONTINUE = 0x00090314;
constexpr SECURITY_STATUS SEC_E_INSUFFICIENT_MEMORY = static_cast<SECURITY_STATUS>(0x80090300u);
constexpr SECURITY_STATUS SEC_E_INVALID_HANDLE = static_cast<SECURITY_STATUS>(0x80090301u);
constexpr SECURITY_STATUS SEC_E_UNSUPPORTED_FUNCTION = static_cast<SECURITY_STATUS>(0x80090302u);
constexpr SECURITY_STATUS SEC_E_TARGET_UNKNOWN = static_cast<SECURITY_STATUS>(0x80090303u);
constexpr SECURITY_STATUS SEC_E_INTERNAL_ERROR = static_cast<SECURITY_STATUS>(0x80090304u);
constexpr SECURITY_STATUS SEC_E_SECPKG_NOT_FOUND = static_cast<SECURITY_STATUS>(0x80090305u);
constexpr SECURITY_STATUS SEC_E_INVALID_TOKEN = static_cast<SECURITY_STATUS>(0x80090308u);
constexpr SECURITY_STATUS SEC_E_LOGON_DENIED = static_cast<SECURITY_STATUS>(0x8009030Cu);
constexpr SECURITY_STATUS SEC_E_NO_CREDENTIALS = static_cast<SECURITY_STATUS>(0x8009030Eu);
constexpr SECURITY_STATUS SEC_E_MESSAGE_ALTERED = static_cast<SECURITY_STATUS>(0x8009030Fu);
constexpr SECURITY_STATUS SEC_E_OUT_OF_SEQUENCE = static_cast<SECURITY_STATUS>(0x80090310u);
constexpr SECURITY_STATUS SEC_E_NO_AUTHENTICATING_AUTHORITY = static_cast<SECURITY_STATUS>(0x80090311u);
constexpr SECURITY_STATUS SEC_E_CONTEXT_EXPIRED = static_cast<SECURITY_STATUS>(0x80090317u);
constexpr SECURITY_STATUS SEC_E_WRONG_PRINCIPAL = static_cast<SECURITY_STATUS>(0x80090322u);
constexpr SECURITY_STATUS SEC_E_TIME_SKEW = static_cast<SECURITY_STATUS>(0x80090324u);
constexpr SECURITY_STATUS SEC_E_INVALID_PARAMETER = static_cast<SECURITY_STATUS>(0x8009035Du);

constexpr uint32_t SECBUFFER_VERSION = 0;
constexpr uint32_t SECBUFFER_EMPTY = 0;
constexpr uint32_t SECBUFFER_TOKEN = 2;

constexpr uint32_t SECPKG_CRED_INBOUND = 1;
constexpr uint32_t SECPKG_CRED_OUTBOUND = 2;

constexpr uint32_t SECPKG_CRED_ATTR_NAMES = 1;
constexpr uint32_t SECPKG_ATTR_NAMES = 1;

// Requirements, and the attributes a context reports back, of both sides.
constexpr uint32_t ISC_REQ_DELEGATE = 0x1;
constexpr uint32_t ISC_REQ_MUTUAL_AUTH = 0x2;
constexpr uint32_t ISC_REQ_ALLOCATE_MEMORY = 0x100;
constexpr uint32_t ISC_RET_DELEGATE = 0x1;
constexpr uint32_t ISC_RET_MUTUAL_AUTH = 0x2;
constexpr uint32_t ISC_RET_ALLOCATED_MEMORY = 0x100;
constexpr uint32_t ASC_REQ_DELEGATE = 0x1;
constexpr uint32_t ASC_REQ_MUTUAL_AUTH = 0x2;
constexpr uint32_t ASC_REQ_ALLOCATE_MEMORY = 0x100;
constexpr uint32_t ASC_RET_DELEGATE = 0x1;
constexpr uint32_t ASC_RET_MUTUAL_AUTH = 0x2;
constexpr uint32_t ASC_RET_ALLOCATED_MEMORY = 0x100;

// Credentials of the process user: the default credential cache when outbound, the default keytab
// when inbound. Only the package "Kerberos" and no explicit principal are supported.
SECURITY_STATUS AcquireCredentialsHandleA(const char* principal, const char* package, uint32_t credentialUse,
                                          CredHandle* credential, TimeStamp* expiry);

SECURITY_STATUS FreeCredentialsHandle(CredHandle* credential);

// One step of the initiating side. context is null on the first step; newContext then receives the
// new handle (on later steps it may be the same handle as context). targetName is the service's
// Kerberos principal ("service/host" or "service/host@REALM"). contextReq must include
// ISC_REQ_ALLOCATE_MEMORY. The output description's token buffer receives the token to send
// (cbBuffer 0 and no buffer when there is none). contextAttr and expiry may be null.
SECURITY_STATUS InitializeSecurityContextW(CredHandle* credential, CtxtHandle* context,
                                           const SEC_WCHAR* targetName, uint32_t contextReq,
                                           SecBufferDesc* input, CtxtHandle* newContext,
                                           SecBufferDesc* output, uint32_t* contextAttr, TimeStamp* expiry);

// One step of the accepting side, with the same conventions; the input token is required.
SECURITY_STATUS AcceptSecurityContext(CredHandle* credential, CtxtHandle* context, SecBufferDesc* input,
                                      uint32_t contextReq, CtxtHandle* newContext, SecBufferDesc* output,
                                      uint32_t* contextAttr, TimeStamp* expiry);

// Kerberos tokens never need completing: succeeds for any live context.
SECURITY_STATUS CompleteAuthToken(CtxtHandle* context, SecBufferDesc* token);

SECURITY_STATUS DeleteSecurityContext(CtxtHandle* context);

// Releases a buffer this layer handed out; null is allowed.
SECURITY_STATUS FreeContextBuffer(void* buffer);

// Names come in the domain\user form ("REALM\user"); buffer is a SecPkgCredentials_NamesW or a
// SecPkgContext_NamesW. On a context the name is the initiator's: the client, on the accepting side.
SECURITY_STATUS QueryCredentialsAttributesW(CredHandle* credential, uint32_t attribute, void* buffer);
SECURITY_STATUS QueryContextAttributesW(CtxtHandle* context, uint32_t attribute, void* buffer);

// Only "REALM\user" to "user@REALM". size is in characters with the terminating zero: on entry the
// buffer's capacity, on return what the name needs. False when the name has no such form or does
// not fit.
bool TranslateNameW(const SEC_WCHAR* accountName, EXTENDED_NAME_FORMAT accountNameFormat,
                    EXTENDED_NAME_FORMAT desiredNameFormat, SEC_WCHAR* translatedName, uint32_t* size);

// A thread cannot take on a Kerberos client's identity here: both refuse with
// SEC_E_UNSUPPORTED_FUNCTION (SEC_E_INVALID_HANDLE for a bad handle).
SECURITY_STATUS ImpersonateSecurityContext(CtxtHandle* context);
SECURITY_STATUS RevertSecurityContext(CtxtHandle* context);

// The message of a status this layer returns, without a line end; when the last failure on this
// thread had that status, the mechanism's explanation follows in parentheses. False for a status
// this layer has no text for.
bool FormatSecurityStatus(SECURITY_STATUS status, std::u16string& text);

}  // namespace Orvex::Platform
