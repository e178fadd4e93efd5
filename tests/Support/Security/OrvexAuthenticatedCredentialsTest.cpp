#include "Support/Security/OrvexAuthenticatedCredentials.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Support/InvalidOperationException.h"
#include "Support/Security/ICredentialTask.h"
#include "Support/SupportException.h"
#include "tests/Support/Security/SecurityTestSupport.h"

namespace Orvex::Support::SecurityTest {
namespace {

class OrvexAuthenticatedCredentialsTest : public KerberosTest {
protected:
    AutoPtr<ICredentials> AuthenticateClient() {
        m_kdc->Kinit(TestKdc::kClient);
        m_local = m_provider.CreateCredentialFactory(m_log)->GetLocalCredentials();
        m_service = m_provider.CreateCredentialFactory(m_log);
        AutoPtr<ISecurityContext> context = m_local->GetSecurityContext(kServiceTarget);
        return Exchange(*context, *m_service);
    }

    AutoPtr<ICredentials> m_local;
    AutoPtr<ICredentialFactory> m_service;
};

TEST_F(OrvexAuthenticatedCredentialsTest, ImpersonationIsRefusedWithoutRunningTheTask) {
    AutoPtr<ICredentials> client = AuthenticateClient();
    ASSERT_NE(client, nullptr);
    struct Task : ICredentialTask {
        int runs = 0;
        uintptr_t Execute() override { return static_cast<uintptr_t>(++runs); }
    } task;
    try {
        client->ExecuteAs(task);
        ADD_FAILURE() << "the task ran as the client";
    } catch (const SupportException& error) {
        ExpectSupportError(error, "ThreadImpersonationFailed", "The security operation is not supported");
    }
    EXPECT_EQ(task.runs, 0);
    EXPECT_EQ(m_log.Messages().back().text.rfind("Failed to apply credential impersonation: ", 0), 0u);
}

TEST_F(OrvexAuthenticatedCredentialsTest, ContextAndHandleAreNotOffered) {
    AutoPtr<ICredentials> client = AuthenticateClient();
    ASSERT_NE(client, nullptr);
    auto* sspi = dynamic_cast<SSPICredentials*>(client.get());
    ASSERT_NE(sspi, nullptr);

    struct Case {
        const char* operation;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"OrvexAuthenticatedCredentials::GetSecurityContext",
         [&] { client->GetSecurityContext(kServiceTarget); }},
        {"OrvexAuthenticatedCredentials::GetCredentialHandle", [&] { sspi->GetCredentialHandle(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        try {
            c.call();
            ADD_FAILURE() << "not refused";
        } catch (const InvalidOperationException& error) {
            EXPECT_EQ(Narrow(error.GetMessageKeyOrText()), "InvalidOperation");
            ASSERT_EQ(error.GetMessageParams().size(), 3u);
            EXPECT_EQ(Narrow(error.GetMessageParams()[0]), c.operation);
            EXPECT_EQ(Narrow(error.GetMessageParams()[1]), "Security\\OrvexAuthenticatedCredentials_Windows");
            const std::string line = Narrow(error.GetMessageParams()[2]);
            EXPECT_FALSE(line.empty());
            EXPECT_EQ(line.find_first_not_of("0123456789"), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace Orvex::Support::SecurityTest
