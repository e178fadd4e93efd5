// KerberosAcceptor: the server's Kerberos identity, a service principal's keys read from a keytab,
// held as GSSAPI acceptor credentials for the whole life of the server. Every SASL GSSAPI login
// accepts with these, so the process environment (KRB5_KTNAME) plays no part.
#pragma once

#include <string>

#include <gssapi/gssapi.h>
#include <krb5/krb5.h>

namespace Orvex::TestServer {

class KerberosAcceptor {
public:
    // `principal` is "service/host" or "service/host@REALM". Throws std::runtime_error with a message
    // for the user when the keytab holds no key for it.
    KerberosAcceptor(const std::string& keytab, const std::string& principal);
    ~KerberosAcceptor();
    KerberosAcceptor(const KerberosAcceptor&) = delete;
    KerberosAcceptor& operator=(const KerberosAcceptor&) = delete;

    gss_cred_id_t Credentials() const { return m_credentials; }
    // The principal's parts, as SASL names the service it runs.
    const std::string& Service() const { return m_service; }
    const std::string& Host() const { return m_host; }

private:
    void Release();

    krb5_context m_context = nullptr;
    krb5_keytab m_keytab = nullptr;
    krb5_principal m_principal = nullptr;
    gss_cred_id_t m_credentials = GSS_C_NO_CREDENTIAL;
    std::string m_service;
    std::string m_host;
};

}  // namespace Orvex::TestServer
