#include "Platform/SSPI.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include <gssapi/gssapi.h>
#include <gssapi/gssapi_krb5.h>

namespace Orvex::Platform {

namespace {

// Kerberos minor codes worth a more precise status than "the package failed".
struct MinorStatusMapping {
    long minor;
    SECURITY_STATUS status;
};
constexpr MinorStatusMapping kMinorStatuses[] = {
    {KRB5KDC_ERR_S_PRINCIPAL_UNKNOWN, SEC_E_TARGET_UNKNOWN},
    {KRB5_KDC_UNREACH, SEC_E_NO_AUTHENTICATING_AUTHORITY},
    {KRB5_REALM_UNKNOWN, SEC_E_NO_AUTHENTICATING_AUTHORITY},
    {KRB5_REALM_CANT_RESOLVE, SEC_E_NO_AUTHENTICATING_AUTHORITY},
    {KRB5KRB_AP_ERR_SKEW, SEC_E_TIME_SKEW},
    {KRB5KRB_AP_WRONG_PRINC, SEC_E_WRONG_PRINCIPAL},
    {KRB5KRB_AP_ERR_NOKEY, SEC_E_WRONG_PRINCIPAL},
    {KRB5KRB_AP_ERR_NOT_US, SEC_E_WRONG_PRINCIPAL},
    {KRB5_KT_NOTFOUND, SEC_E_WRONG_PRINCIPAL},
    {KRB5KRB_AP_ERR_BAD_INTEGRITY, SEC_E_MESSAGE_ALTERED},
    {KRB5KRB_AP_ERR_MODIFIED, SEC_E_MESSAGE_ALTERED},
    {KRB5KRB_AP_ERR_REPEAT, SEC_E_OUT_OF_SEQUENCE},
    {KRB5_FCC_NOFILE, SEC_E_NO_CREDENTIALS},
    {KRB5_CC_NOTFOUND, SEC_E_NO_CREDENTIALS},
};

struct StatusText {
    SECURITY_STATUS status;
    const char* text;
};
constexpr StatusText kStatusTexts[] = {
    {SEC_E_INSUFFICIENT_MEMORY, "Not enough memory is available to complete the security request"},
    {SEC_E_INVALID_HANDLE, "The security handle is invalid"},
    {SEC_E_UNSUPPORTED_FUNCTION, "The security operation is not supported"},
    {SEC_E_TARGET_UNKNOWN, "The target principal is unknown"},
    {SEC_E_INTERNAL_ERROR, "The Kerberos security package failed"},
    {SEC_E_SECPKG_NOT_FOUND, "The security package does not exist"},
    {SEC_E_INVALID_TOKEN, "The security token is invalid"},
    {SEC_E_LOGON_DENIED, "The logon attempt failed"},
    {SEC_E_NO_CREDENTIALS, "No Kerberos credentials are available"},
    {SEC_E_MESSAGE_ALTERED, "The security token was altered or belongs to another security context"},
    {SEC_E_OUT_OF_SEQUENCE, "The security token was replayed or arrived out of sequence"},
    {SEC_E_NO_AUTHENTICATING_AUTHORITY, "No Kerberos KDC could be contacted"},
    {SEC_E_CONTEXT_EXPIRED, "The security context or the credentials have expired"},
    {SEC_E_WRONG_PRINCIPAL, "The service ticket was issued for another principal"},
    {SEC_E_TIME_SKEW, "The clocks of the client and the server differ too much"},
    {SEC_E_INVALID_PARAMETER, "An argument of the security call is invalid"},
};
static_assert(sizeof kStatusTexts / sizeof kStatusTexts[0] == 16);

// The explanation of the last failure on this thread, kept for FormatSecurityStatus.
struct LastFailure {
    SECURITY_STATUS status = SEC_E_OK;
    std::string detail;
};
thread_local LastFailure t_lastFailure;

SECURITY_STATUS Fail(SECURITY_STATUS status, std::string detail) {
    t_lastFailure.status = status;
    t_lastFailure.detail = std::move(detail);
    return status;
}

std::string DisplayStatus(OM_uint32 code, int type) {
    std::string text;
    OM_uint32 context = 0;
    do {
        OM_uint32 minor = 0;
        gss_buffer_desc message = GSS_C_EMPTY_BUFFER;
        OM_uint32 major = gss_display_status(&minor, code, type, gss_mech_krb5, &context, &message);
        if (GSS_ERROR(major)) {
            break;
        }
        if (!text.empty()) {
            text += "; ";
        }
        text.append(static_cast<const char*>(message.value), message.length);
        gss_release_buffer(&minor, &message);
    } while (context != 0);
    return text;
}

SECURITY_STATUS FailGss(OM_uint32 major, OM_uint32 minor) {
    SECURITY_STATUS status = SEC_E_INTERNAL_ERROR;
    switch (GSS_ROUTINE_ERROR(major)) {
    case GSS_S_BAD_NAME:
    case GSS_S_BAD_NAMETYPE:
        status = SEC_E_TARGET_UNKNOWN;
        break;
    case GSS_S_BAD_MECH:
        status = SEC_E_SECPKG_NOT_FOUND;
        break;
    case GSS_S_NO_CRED:
        status = SEC_E_NO_CREDENTIALS;
        break;
    case GSS_S_NO_CONTEXT:
        status = SEC_E_INVALID_HANDLE;
        break;
    case GSS_S_DEFECTIVE_TOKEN:
    case GSS_S_DEFECTIVE_CREDENTIAL:
        status = SEC_E_INVALID_TOKEN;
        break;
    case GSS_S_BAD_SIG:
        status = SEC_E_MESSAGE_ALTERED;
        break;
    case GSS_S_CREDENTIALS_EXPIRED:
    case GSS_S_CONTEXT_EXPIRED:
        status = SEC_E_CONTEXT_EXPIRED;
        break;
    case GSS_S_UNAUTHORIZED:
        status = SEC_E_LOGON_DENIED;
        break;
    case GSS_S_UNAVAILABLE:
        status = SEC_E_UNSUPPORTED_FUNCTION;
        break;
    default:
        for (const MinorStatusMapping& mapping : kMinorStatuses) {
            if (minor == static_cast<OM_uint32>(mapping.minor)) {
                status = mapping.status;
                break;
            }
        }
        break;
    }
    std::string detail = minor != 0 ? DisplayStatus(minor, GSS_C_MECH_CODE) : std::string();
    if (detail.empty()) {
        detail = DisplayStatus(major, GSS_C_GSS_CODE);
    }
    return Fail(status, std::move(detail));
}

std::string ToUtf8(const char16_t* text) {
    std::string out;
    for (size_t i = 0; text[i] != u'\0'; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Malformed sequences become U+FFFD: names come from keytabs and caches, not from us.
std::u16string FromUtf8(const char* data, size_t length) {
    std::u16string out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    size_t i = 0;
    while (i < length) {
        unsigned char lead = bytes[i];
        size_t extra = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
            minimum = 0x10000;
        } else {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        size_t j = 1;
        for (; j <= extra && i + j < length && (bytes[i + j] & 0xC0) == 0x80; ++j) {
            c = (c << 6) | (bytes[i + j] & 0x3F);
        }
        if (j <= extra || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += u'\uFFFD';
            i += j;
            continue;
        }
        i += j;
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

// A copy on the heap, zero-terminated, for the caller to release with FreeContextBuffer.
SEC_WCHAR* CopyForCaller(const std::u16string& text) {
    auto* copy = static_cast<SEC_WCHAR*>(std::malloc((text.size() + 1) * sizeof(SEC_WCHAR)));
    if (copy != nullptr) {
        std::copy(text.begin(), text.end(), copy);
        copy[text.size()] = u'\0';
    }
    return copy;
}

// "user@REALM" (GSSAPI's display form, '@' inside a component escaped) to "REALM\user".
SECURITY_STATUS NameToDomainForm(gss_name_t name, SEC_WCHAR** result) {
    OM_uint32 minor = 0;
    gss_buffer_desc display = GSS_C_EMPTY_BUFFER;
    OM_uint32 major = gss_display_name(&minor, name, &display, nullptr);
    if (GSS_ERROR(major)) {
        return FailGss(major, minor);
    }
    std::string principal(static_cast<const char*>(display.value), display.length);
    gss_release_buffer(&minor, &display);

    size_t at = std::string::npos;
    for (size_t i = 0; i < principal.size(); ++i) {
        if (principal[i] == '\\') {
            ++i;
        } else if (principal[i] == '@') {
            at = i;
        }
    }
    std::string domainForm =
        at == std::string::npos ? principal : principal.substr(at + 1) + "\\" + principal.substr(0, at);
    *result = CopyForCaller(FromUtf8(domainForm.data(), domainForm.size()));
    return *result != nullptr ? SEC_E_OK : Fail(SEC_E_INSUFFICIENT_MEMORY, "");
}

TimeStamp ExpiryFrom(OM_uint32 lifetime) {
    if (lifetime == GSS_C_INDEFINITE) {
        return std::numeric_limits<TimeStamp>::max();
    }
    return static_cast<TimeStamp>(std::time(nullptr)) + lifetime;
}

gss_OID_set_desc KerberosMechanisms() {
    return gss_OID_set_desc{1, gss_mech_krb5};
}

struct CredentialRecord {
    gss_cred_id_t credential = GSS_C_NO_CREDENTIAL;
    bool inbound = false;

    ~CredentialRecord() {
        OM_uint32 minor = 0;
        gss_release_cred(&minor, &credential);
    }
};

struct ContextRecord {
    gss_ctx_id_t context = GSS_C_NO_CONTEXT;
    gss_name_t target = GSS_C_NO_NAME;
    bool initiator = false;

    ~ContextRecord() {
        OM_uint32 minor = 0;
        gss_delete_sec_context(&minor, &context, GSS_C_NO_BUFFER);
        gss_release_name(&minor, &target);
    }
};

// Live handles by number. A handle holds the number and a tag for its kind, so a stale or zeroed
// handle is simply not found. Records are shared so a handle freed on one thread cannot pull a
// record from under a call still using it on another.
template <class Record>
class HandleTable {
public:
    explicit HandleTable(uintptr_t tag) : m_tag(tag) {}

    void Insert(std::shared_ptr<Record> record, SecHandle* handle) {
        std::lock_guard<std::mutex> lock(m_mutex);
        uintptr_t id = m_next++;
        m_records.emplace(id, std::move(record));
        handle->dwLower = id;
        handle->dwUpper = m_tag;
    }

    std::shared_ptr<Record> Find(const SecHandle* handle) {
        if (handle == nullptr || handle->dwUpper != m_tag) {
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_records.find(handle->dwLower);
        return found == m_records.end() ? nullptr : found->second;
    }

    std::shared_ptr<Record> Remove(SecHandle* handle) {
        if (handle == nullptr || handle->dwUpper != m_tag) {
            return nullptr;
        }
        std::shared_ptr<Record> record;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto found = m_records.find(handle->dwLower);
            if (found == m_records.end()) {
                return nullptr;
            }
            record = std::move(found->second);
            m_records.erase(found);
        }
        handle->dwLower = 0;
        handle->dwUpper = 0;
        return record;
    }

private:
    std::mutex m_mutex;
    uintptr_t m_tag;
    uintptr_t m_next = 1;
    std::unordered_map<uintptr_t, std::shared_ptr<Record>> m_records;
};

// Never destroyed: handles may still be released while the process exits.
HandleTable<CredentialRecord>& Credentials() {
    static auto* table = new HandleTable<CredentialRecord>(0x43524544);
    return *table;
}

HandleTable<ContextRecord>& Contexts() {
    static auto* table = new HandleTable<ContextRecord>(0x43545854);
    return *table;
}

SecBuffer* FindToken(SecBufferDesc* description) {
    if (description == nullptr || description->ulVersion != SECBUFFER_VERSION ||
        description->pBuffers == nullptr) {
        return nullptr;
    }
    for (uint32_t i = 0; i < description->cBuffers; ++i) {
        if (description->pBuffers[i].BufferType == SECBUFFER_TOKEN) {
            return &description->pBuffers[i];
        }
    }
    return nullptr;
}

SECURITY_STATUS ReadInputToken(SecBufferDesc* input, gss_buffer_desc& token) {
    SecBuffer* buffer = FindToken(input);
    if (buffer == nullptr || buffer->cbBuffer == 0 || buffer->pvBuffer == nullptr) {
        return Fail(SEC_E_INVALID_TOKEN, "No security token was passed in");
    }
    token.length = buffer->cbBuffer;
    token.value = buffer->pvBuffer;
    return SEC_E_OK;
}

// Moves a mechanism token into the caller's output buffer, allocated for FreeContextBuffer.
SECURITY_STATUS HandOutToken(gss_buffer_desc& token, SecBuffer* output) {
    OM_uint32 minor = 0;
    if (token.length == 0) {
        gss_release_buffer(&minor, &token);
        return SEC_E_OK;
    }
    if (token.length > std::numeric_limits<uint32_t>::max()) {
        gss_release_buffer(&minor, &token);
        return Fail(SEC_E_INTERNAL_ERROR, "The security token is too large");
    }
    void* copy = std::malloc(token.length);
    if (copy == nullptr) {
        gss_release_buffer(&minor, &token);
        return Fail(SEC_E_INSUFFICIENT_MEMORY, "");
    }
    std::memcpy(copy, token.value, token.length);
    output->cbBuffer = static_cast<uint32_t>(token.length);
    output->pvBuffer = copy;
    gss_release_buffer(&minor, &token);
    return SEC_E_OK;
}

uint32_t ContextAttributes(OM_uint32 flags, const SecBuffer* output) {
    uint32_t attributes = 0;
    if ((flags & GSS_C_DELEG_FLAG) != 0) {
        attributes |= ISC_RET_DELEGATE;
    }
    if ((flags & GSS_C_MUTUAL_FLAG) != 0) {
        attributes |= ISC_RET_MUTUAL_AUTH;
    }
    if (output->pvBuffer != nullptr) {
        attributes |= ISC_RET_ALLOCATED_MEMORY;
    }
    return attributes;
}

constexpr uint32_t kSupportedRequirements = ISC_REQ_DELEGATE | ISC_REQ_MUTUAL_AUTH | ISC_REQ_ALLOCATE_MEMORY;

SECURITY_STATUS CheckRequirements(uint32_t requirements) {
    if ((requirements & ISC_REQ_ALLOCATE_MEMORY) == 0 || (requirements & ~kSupportedRequirements) != 0) {
        return Fail(SEC_E_UNSUPPORTED_FUNCTION,
                    "Only delegation, mutual authentication and allocated output buffers can be requested");
    }
    return SEC_E_OK;
}

}  // namespace

SECURITY_STATUS AcquireCredentialsHandleA(const char* principal, const char* package, uint32_t credentialUse,
                                          CredHandle* credential, TimeStamp* expiry) {
    if (credential == nullptr) {
        return Fail(SEC_E_INVALID_PARAMETER, "No place for the credential handle");
    }
    if (package == nullptr || std::strcmp(package, "Kerberos") != 0) {
        return Fail(SEC_E_SECPKG_NOT_FOUND, std::string("Only the Kerberos package is available, not ") +
                                                (package != nullptr ? package : "(none)"));
    }
    if (principal != nullptr) {
        return Fail(SEC_E_UNSUPPORTED_FUNCTION, "Only the process user's own credentials can be acquired");
    }
    if (credentialUse != SECPKG_CRED_INBOUND && credentialUse != SECPKG_CRED_OUTBOUND) {
        return Fail(SEC_E_INVALID_PARAMETER, "Credentials are either inbound or outbound");
    }

    auto record = std::make_shared<CredentialRecord>();
    record->inbound = credentialUse == SECPKG_CRED_INBOUND;
    gss_OID_set_desc mechanisms = KerberosMechanisms();
    OM_uint32 minor = 0;
    OM_uint32 lifetime = 0;
    OM_uint32 major = gss_acquire_cred(&minor, GSS_C_NO_NAME, GSS_C_INDEFINITE, &mechanisms,
                                       record->inbound ? GSS_C_ACCEPT : GSS_C_INITIATE, &record->credential,
                                       nullptr, &lifetime);
    if (GSS_ERROR(major)) {
        return FailGss(major, minor);
    }
    // Acquiring initiator credentials does not look into the cache yet; a user without a ticket
    // should hear about it here, not at the first exchange.
    if (!record->inbound) {
        gss_name_t name = GSS_C_NO_NAME;
        major = gss_inquire_cred(&minor, record->credential, &name, &lifetime, nullptr, nullptr);
        gss_release_name(&minor, &name);
        if (GSS_ERROR(major)) {
            return FailGss(major, minor);
        }
    }
    if (expiry != nullptr) {
        *expiry = ExpiryFrom(lifetime);
    }
    Credentials().Insert(std::move(record), credential);
    return SEC_E_OK;
}

SECURITY_STATUS FreeCredentialsHandle(CredHandle* credential) {
    if (Credentials().Remove(credential) == nullptr) {
        return Fail(SEC_E_INVALID_HANDLE, "The credential handle is not a live handle");
    }
    return SEC_E_OK;
}

SECURITY_STATUS InitializeSecurityContextW(CredHandle* credential, CtxtHandle* context,
                                           const SEC_WCHAR* targetName, uint32_t contextReq,
                                           SecBufferDesc* input, CtxtHandle* newContext,
                                           SecBufferDesc* output, uint32_t* contextAttr, TimeStamp* expiry) {
    std::shared_ptr<CredentialRecord> credentials = Credentials().Find(credential);
    if (credentials == nullptr) {
        return Fail(SEC_E_INVALID_HANDLE, "The credential handle is not a live handle");
    }
    if (credentials->inbound) {
        return Fail(SEC_E_NO_CREDENTIALS, "Inbound credentials cannot initiate a security context");
    }
    if (SECURITY_STATUS status = CheckRequirements(contextReq); status != SEC_E_OK) {
        return status;
    }
    SecBuffer* out = FindToken(output);
    if (out == nullptr) {
        return Fail(SEC_E_INVALID_PARAMETER, "No output token buffer");
    }
    out->cbBuffer = 0;
    out->pvBuffer = nullptr;

    std::shared_ptr<ContextRecord> record;
    gss_buffer_desc inputToken = GSS_C_EMPTY_BUFFER;
    OM_uint32 minor = 0;
    if (context == nullptr) {
        if (newContext == nullptr) {
            return Fail(SEC_E_INVALID_PARAMETER, "No place for the new context handle");
        }
        if (targetName == nullptr || *targetName == u'\0') {
            return Fail(SEC_E_TARGET_UNKNOWN, "No target name was given");
        }
        record = std::make_shared<ContextRecord>();
        record->initiator = true;
        std::string target = ToUtf8(targetName);
        gss_buffer_desc nameBuffer{target.size(), target.data()};
        OM_uint32 major = gss_import_name(&minor, &nameBuffer, GSS_KRB5_NT_PRINCIPAL_NAME, &record->target);
        if (GSS_ERROR(major)) {
            return FailGss(major, minor);
        }
    } else {
        record = Contexts().Find(context);
        if (record == nullptr || !record->initiator) {
            return Fail(SEC_E_INVALID_HANDLE, "The context handle is not a live initiating context");
        }
        // The mechanism drops a context that failed; going on would silently start a new one.
        if (record->context == GSS_C_NO_CONTEXT) {
            return Fail(SEC_E_INVALID_HANDLE, "The security context failed earlier and cannot continue");
        }
        if (SECURITY_STATUS status = ReadInputToken(input, inputToken); status != SEC_E_OK) {
            return status;
        }
    }

    OM_uint32 flags = 0;
    if ((contextReq & ISC_REQ_DELEGATE) != 0) {
        flags |= GSS_C_DELEG_FLAG;
    }
    if ((contextReq & ISC_REQ_MUTUAL_AUTH) != 0) {
        flags |= GSS_C_MUTUAL_FLAG;
    }
    gss_buffer_desc outputToken = GSS_C_EMPTY_BUFFER;
    OM_uint32 returnedFlags = 0;
    OM_uint32 lifetime = 0;
    OM_uint32 major = gss_init_sec_context(&minor, credentials->credential, &record->context, record->target,
                                           gss_mech_krb5, flags, GSS_C_INDEFINITE, GSS_C_NO_CHANNEL_BINDINGS,
                                           context == nullptr ? GSS_C_NO_BUFFER : &inputToken, nullptr,
                                           &outputToken, &returnedFlags, &lifetime);
    if (GSS_ERROR(major)) {
        OM_uint32 ignored = 0;
        gss_release_buffer(&ignored, &outputToken);
        return FailGss(major, minor);
    }
    if (SECURITY_STATUS status = HandOutToken(outputToken, out); status != SEC_E_OK) {
        return status;
    }
    if (context == nullptr) {
        Contexts().Insert(std::move(record), newContext);
    } else if (newContext != nullptr && newContext != context) {
        *newContext = *context;
    }
    if (contextAttr != nullptr) {
        *contextAttr = ContextAttributes(returnedFlags, out);
    }
    if (expiry != nullptr) {
        *expiry = ExpiryFrom(lifetime);
    }
    return (major & GSS_S_CONTINUE_NEEDED) != 0 ? SEC_I_CONTINUE_NEEDED : SEC_E_OK;
}

SECURITY_STATUS AcceptSecurityContext(CredHandle* credential, CtxtHandle* context, SecBufferDesc* input,
                                      uint32_t contextReq, CtxtHandle* newContext, SecBufferDesc* output,
                                      uint32_t* contextAttr, TimeStamp* expiry) {
    std::shared_ptr<CredentialRecord> credentials = Credentials().Find(credential);
    if (credentials == nullptr) {
        return Fail(SEC_E_INVALID_HANDLE, "The credential handle is not a live handle");
    }
    if (!credentials->inbound) {
        return Fail(SEC_E_NO_CREDENTIALS, "Outbound credentials cannot accept a security context");
    }
    if (SECURITY_STATUS status = CheckRequirements(contextReq); status != SEC_E_OK) {
        return status;
    }
    SecBuffer* out = FindToken(output);
    if (out == nullptr) {
        return Fail(SEC_E_INVALID_PARAMETER, "No output token buffer");
    }
    out->cbBuffer = 0;
    out->pvBuffer = nullptr;
    gss_buffer_desc inputToken = GSS_C_EMPTY_BUFFER;
    if (SECURITY_STATUS status = ReadInputToken(input, inputToken); status != SEC_E_OK) {
        return status;
    }

    std::shared_ptr<ContextRecord> record;
    if (context == nullptr) {
        if (newContext == nullptr) {
            return Fail(SEC_E_INVALID_PARAMETER, "No place for the new context handle");
        }
        record = std::make_shared<ContextRecord>();
    } else {
        record = Contexts().Find(context);
        if (record == nullptr || record->initiator) {
            return Fail(SEC_E_INVALID_HANDLE, "The context handle is not a live accepting context");
        }
        if (record->context == GSS_C_NO_CONTEXT) {
            return Fail(SEC_E_INVALID_HANDLE, "The security context failed earlier and cannot continue");
        }
    }

    OM_uint32 minor = 0;
    gss_buffer_desc outputToken = GSS_C_EMPTY_BUFFER;
    OM_uint32 returnedFlags = 0;
    OM_uint32 lifetime = 0;
    gss_cred_id_t delegated = GSS_C_NO_CREDENTIAL;
    OM_uint32 major = gss_accept_sec_context(&minor, &record->context, credentials->credential, &inputToken,
                                             GSS_C_NO_CHANNEL_BINDINGS, nullptr, nullptr, &outputToken,
                                             &returnedFlags, &lifetime, &delegated);
    OM_uint32 ignored = 0;
    // Delegated credentials would only serve impersonation, which this platform does not offer.
    gss_release_cred(&ignored, &delegated);
    if (GSS_ERROR(major)) {
        gss_release_buffer(&ignored, &outputToken);
        return FailGss(major, minor);
    }
    if (SECURITY_STATUS status = HandOutToken(outputToken, out); status != SEC_E_OK) {
        return status;
    }
    if (context == nullptr) {
        Contexts().Insert(std::move(record), newContext);
    } else if (newContext != nullptr && newContext != context) {
        *newContext = *context;
    }
    if (contextAttr != nullptr) {
        *contextAttr = ContextAttributes(returnedFlags, out);
    }
    if (expiry != nullptr) {
        *expiry = ExpiryFrom(lifetime);
    }
    return (major & GSS_S_CONTINUE_NEEDED) != 0 ? SEC_I_CONTINUE_NEEDED : SEC_E_OK;
}

SECURITY_STATUS CompleteAuthToken(CtxtHandle* context, SecBufferDesc*) {
    if (Contexts().Find(context) == nullptr) {
        return Fail(SEC_E_INVALID_HANDLE, "The context handle is not a live handle");
    }
    return SEC_E_OK;
}

SECURITY_STATUS DeleteSecurityContext(CtxtHandle* context) {
    if (Contexts().Remove(context) == nullptr) {
        return Fail(SEC_E_INVALID_HANDLE, "The context handle is not a live handle");
    }
    return SEC_E_OK;
}

SECURITY_STATUS FreeContextBuffer(void* buffer) {
    std::free(buffer);
    return SEC_E_OK;
}

SECURITY_STATUS QueryCredentialsAttributesW(CredHandle* credential, uint32_t attribute, void* buffer) {
    std::shared_ptr<CredentialRecord> record = Credentials().Find(credential);
    if (record == nullptr) {
        return Fail(SEC_E_INVALID_HANDLE, "The credential handle is not a live handle");
    }
    if (attribute != SECPKG_CRED_ATTR_NAMES) {
        return Fail(SEC_E_UNSUPPORTED_FUNCTION, "Only the names attribute of credentials is available");
    }
    if (buffer == nullptr) {
        return Fail(SEC_E_INVALID_PARAMETER, "No place for the names");
    }
    OM_uint32 minor = 0;
    gss_name_t name = GSS_C_NO_NAME;
    OM_uint32 major = gss_inquire_cred(&minor, record->credential, &name, nullptr, nullptr, nullptr);
    if (GSS_ERROR(major)) {
        return FailGss(major, minor);
    }
    if (name == GSS_C_NO_NAME) {
        return Fail(SEC_E_NO_CREDENTIALS, "The credentials are not bound to one principal");
    }
    SECURITY_STATUS status =
        NameToDomainForm(name, &static_cast<SecPkgCredentials_NamesW*>(buffer)->sUserName);
    gss_release_name(&minor, &name);
    return status;
}

SECURITY_STATUS QueryContextAttributesW(CtxtHandle* context, uint32_t attribute, void* buffer) {
    std::shared_ptr<ContextRecord> record = Contexts().Find(context);
    if (record == nullptr || record->context == GSS_C_NO_CONTEXT) {
        return Fail(SEC_E_INVALID_HANDLE, "The context handle is not a live handle");
    }
    if (attribute != SECPKG_ATTR_NAMES) {
        return Fail(SEC_E_UNSUPPORTED_FUNCTION, "Only the names attribute of a context is available");
    }
    if (buffer == nullptr) {
        return Fail(SEC_E_INVALID_PARAMETER, "No place for the names");
    }
    OM_uint32 minor = 0;
    gss_name_t initiator = GSS_C_NO_NAME;
    OM_uint32 major = gss_inquire_context(&minor, record->context, &initiator, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr);
    if (GSS_ERROR(major)) {
        return FailGss(major, minor);
    }
    SECURITY_STATUS status =
        NameToDomainForm(initiator, &static_cast<SecPkgContext_NamesW*>(buffer)->sUserName);
    gss_release_name(&minor, &initiator);
    return status;
}

bool TranslateNameW(const SEC_WCHAR* accountName, EXTENDED_NAME_FORMAT accountNameFormat,
                    EXTENDED_NAME_FORMAT desiredNameFormat, SEC_WCHAR* translatedName, uint32_t* size) {
    if (accountName == nullptr || size == nullptr || accountNameFormat != NameSamCompatible ||
        desiredNameFormat != NameUserPrincipal) {
        return false;
    }
    std::u16string account(accountName);
    size_t separator = account.find(u'\\');
    if (separator == 0 || separator == std::u16string::npos || separator + 1 == account.size()) {
        return false;
    }
    std::u16string principal = account.substr(separator + 1) + u"@" + account.substr(0, separator);
    uint32_t needed = static_cast<uint32_t>(principal.size() + 1);
    if (translatedName == nullptr || *size < needed) {
        *size = needed;
        return false;
    }
    std::copy(principal.begin(), principal.end(), translatedName);
    translatedName[principal.size()] = u'\0';
    *size = needed;
    return true;
}

SECURITY_STATUS ImpersonateSecurityContext(CtxtHandle* context) {
    if (Contexts().Find(context) == nullptr) {
        return Fail(SEC_E_INVALID_HANDLE, "The context handle is not a live handle");
    }
    return Fail(SEC_E_UNSUPPORTED_FUNCTION, "A thread cannot run as a Kerberos client on this platform");
}

SECURITY_STATUS RevertSecurityContext(CtxtHandle* context) {
    return ImpersonateSecurityContext(context);
}

bool FormatSecurityStatus(SECURITY_STATUS status, std::u16string& text) {
    for (const StatusText& entry : kStatusTexts) {
        if (entry.status != status) {
            continue;
        }
        std::string message = entry.text;
        if (t_lastFailure.status == status && !t_lastFailure.detail.empty()) {
            message += " (" + t_lastFailure.detail + ")";
        }
        text = FromUtf8(message.data(), message.size());
        return true;
    }
    return false;
}

}  // namespace Orvex::Platform
