#include "Support/Security/OrvexLocalCredentials.h"

#include <gtest/gtest.h>

#include <string>

#include "Support/Security/ICredentialTask.h"
#include "Support/Security/WindowsErrorFormatter.h"
#include "Support/SupportException.h"
#include "tests/Support/Security/SecurityTestSupport.h"

namespace Orvex::Support::SecurityTest {
namespace {

using OrvexLocalCredentialsTest = KerberosTest;

TEST_F(OrvexLocalCredentialsTest, NoTicketFailsToAcquireAndALaterCallTriesAgain) {
    AutoPtr<ICredentials> local = m_provider.CreateCredentialFactory(m_log)->GetLocalCredentials();
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        try {
            local->GetName();
            ADD_FAILURE() << "a name without any ticket";
        } catch (const SupportException& error) {
            ExpectSupportError(error, "FailedToAcquireCredentials", "No Kerberos credentials are available");
        }
        EXPECT_EQ(
            m_log.Messages().back().text.rfind("Failed to acquire credentials: No Kerberos credentials", 0),
            0u);
    }

    m_kdc->Kinit(TestKdc::kClient);
    EXPECT_EQ(Narrow(local->GetName()), "client@ORVEX.TEST");
    EXPECT_EQ(m_log.Messages().back().text,
              "Successfully queried credentials to get username: client@ORVEX.TEST");
}

TEST_F(OrvexLocalCredentialsTest, NameTooLongToTranslateKeepsTheDomainForm) {
    // The translated form gets 256 characters; this principal needs more.
    const std::string user(300, 'u');
    const std::string keytab = m_kdc->Directory() + "/long.keytab";
    m_kdc->AddPrincipal(user);
    m_kdc->ExportKeytab(user, keytab);
    m_kdc->Kinit(user, keytab);

    AutoPtr<ICredentials> local = m_provider.CreateCredentialFactory(m_log)->GetLocalCredentials();
    EXPECT_EQ(Narrow(local->GetName()), "ORVEX.TEST\\" + user);
}

TEST(OrvexLocalCredentials, ExecuteAsRunsTheTaskAsTheProcessUser) {
    struct Task : ICredentialTask {
        int runs = 0;
        uintptr_t Execute() override {
            ++runs;
            return 42;
        }
    } task;
    RecordingLogger log;
    WindowsErrorFormatter formatter;
    OrvexLocalCredentials local(log, formatter, false);
    EXPECT_EQ(local.ExecuteAs(task), 42u);
    EXPECT_EQ(task.runs, 1);
}

}  // namespace
}  // namespace Orvex::Support::SecurityTest
