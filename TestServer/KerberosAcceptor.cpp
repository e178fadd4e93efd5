#include "TestServer/KerberosAcceptor.h"

#include <algorithm>
#include <stdexcept>

#include <gssapi/gssapi_krb5.h>

namespace Orvex::TestServer {

KerberosAcceptor::KerberosAcceptor(const std::string& keytab, const std::string& principal) {
    const size_t slash = principal.find('/');
    const size_t at = principal.find('@');
    if (slash == 0 || slash == std::string::npos || slash + 1 >= std::min(at, principal.size())) {
        throw std::invalid_argument("the service principal must be service/host[@REALM]: " + principal);
    }
    m_service = principal.substr(0, slash);
    m_host = principal.substr(slash + 1, at == std::string::npos ? std::string::npos : at - slash - 1);

    const auto fail = [this](const std::string& what, krb5_error_code code) {
        std::string message = what;
        if (m_context != nullptr) {
            const char* text = krb5_get_error_message(m_context, code);
            message += ": " + std::string(text);
            krb5_free_error_message(m_context, text);
        }
        Release();
        throw std::runtime_error(message);
    };
    krb5_error_code code = krb5_init_context(&m_context);
    if (code != 0) {
        m_context = nullptr;
        fail("cannot initialise Kerberos", code);
    }
    if ((code = krb5_kt_resolve(m_context, ("FILE:" + keytab).c_str(), &m_keytab)) != 0) {
        fail("cannot open the keytab " + keytab, code);
    }
    if ((code = krb5_parse_name(m_context, principal.c_str(), &m_principal)) != 0) {
        fail("bad service principal " + principal, code);
    }
    // Refuse a keytab without the key now, not at the first login.
    krb5_keytab_entry entry;
    if ((code = krb5_kt_get_entry(m_context, m_keytab, m_principal, 0, 0, &entry)) != 0) {
        fail("the keytab " + keytab + " holds no key for " + principal, code);
    }
    krb5_free_keytab_entry_contents(m_context, &entry);
    OM_uint32 minor = 0;
    if (gss_krb5_import_cred(&minor, nullptr, m_principal, m_keytab, &m_credentials) != GSS_S_COMPLETE) {
        m_credentials = GSS_C_NO_CREDENTIAL;
        fail("cannot use the keytab " + keytab + " for " + principal, static_cast<krb5_error_code>(minor));
    }
}

KerberosAcceptor::~KerberosAcceptor() {
    Release();
}

void KerberosAcceptor::Release() {
    if (m_credentials != GSS_C_NO_CREDENTIAL) {
        OM_uint32 minor = 0;
        gss_release_cred(&minor, &m_credentials);
    }
    if (m_principal != nullptr) {
        krb5_free_principal(m_context, m_principal);
        m_principal = nullptr;
    }
    if (m_keytab != nullptr) {
        krb5_kt_close(m_context, m_keytab);
        m_keytab = nullptr;
    }
    if (m_context != nullptr) {
        krb5_free_context(m_context);
        m_context = nullptr;
    }
}

}  // namespace Orvex::TestServer
