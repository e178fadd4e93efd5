#include "Driver/Core/SOKrbTokenFactory.h"

#include <algorithm>

#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/ThriftExtension/TEUnboundedWait.h"
#include "Driver/ThriftExtension/TEUtils.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/Security/ICredentials.h"
#include "Support/Security/ISecurityContext.h"

namespace Orvex::SparkODBC {

namespace {

constexpr int32_t SO_KRB_TOKEN_FACTORY_DRIVER_COMPONENT_ID = 100;

}  // namespace

SOKrbTokenFactory::SOKrbTokenFactory(const SOConnectionSettings& settings, const std::string& host,
                                     Support::ICredentials* credentials, Support::ILogger* log)
    : m_host(host), m_settings(settings), m_credentials(credentials), m_log(log) {}

std::vector<unsigned char> SOKrbTokenFactory::GetToken() {
    m_log->LogFunctionEntrance("Orvex::SparkODBC", "SOKrbTokenFactory", "GetToken");
    Support::CriticalSectionLock lock(m_lock);
    if (m_credentials == nullptr) {
        throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, SO_KRB_TOKEN_FACTORY_DRIVER_COMPONENT_ID,
                                      "QuarnNoKerberosCredentials");
    }
    if (m_principal.empty()) {
        m_principal =
            m_settings.m_krbServiceName + "/" +
            ThriftExtension::TEUtils::DeriveKerberosHostFQDN(m_host, m_settings.m_krbHostFQDN, m_log);
        if (!m_settings.m_krbRealm.empty()) {
            m_principal += "@" + m_settings.m_krbRealm;
        }
    }
    Support::AutoPtr<Support::ISecurityContext> context =
        m_credentials->GetSecurityContext(Support::orvex_wstring(
            m_principal.data(), static_cast<int32_t>(m_principal.size()), Support::ENC_UTF8));
    context->SetRequestMutualAuthentication(true);
    // The first token asks the KDC for the service's ticket inside the Kerberos library, which waits for
    // it as long as its own configuration says.
    const Support::AutoArrayPtr<uint8_t> token = [&context] {
        const ThriftExtension::TEUnboundedWait kdcWait;
        return context->GetToken();
    }();
    m_pending[std::this_thread::get_id()] = std::move(context);
    return std::vector<unsigned char>(token.Get(), token.Get() + token.GetLength());
}

bool SOKrbTokenFactory::CheckServiceToken(const std::vector<unsigned char>& serviceToken) {
    m_log->LogFunctionEntrance("Orvex::SparkODBC", "SOKrbTokenFactory", "CheckServiceToken");
    Support::AutoPtr<Support::ISecurityContext> context;
    {
        Support::CriticalSectionLock lock(m_lock);
        const auto found = m_pending.find(std::this_thread::get_id());
        if (found == m_pending.end()) {
            return false;
        }
        context = std::move(found->second);
        m_pending.erase(found);
    }
    if (serviceToken.empty()) {
        return false;
    }
    Support::AutoArrayPtr<uint8_t> answer(serviceToken.size());
    std::copy(serviceToken.begin(), serviceToken.end(), answer.Get());
    try {
        // Complete only once the service proved itself: the context refuses an answer that does not.
        return context->UpdateToken(std::move(answer)).GetLength() == 0;
    } catch (const Support::ErrorException&) {
        return false;
    }
}

}  // namespace Orvex::SparkODBC
