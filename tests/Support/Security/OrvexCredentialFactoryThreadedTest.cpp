#include "Support/Security/OrvexCredentialFactory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/Support/Security/SecurityTestSupport.h"

namespace Orvex::Support::SecurityTest {
namespace {

using OrvexCredentialFactoryThreadedTest = KerberosTest;

// Every connection thread runs its own exchanges; they share only the process's handles.
TEST_F(OrvexCredentialFactoryThreadedTest, ExchangesOnSeveralThreadsStayApart) {
    m_kdc->Kinit(TestKdc::kClient);
    constexpr int kThreads = 4;
    constexpr int kExchangesPerThread = 3;
    std::atomic<int> authenticated{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            // Each thread keeps its own log: a log is not required to take concurrent writers here.
            RecordingLogger log;
            AutoPtr<ICredentialFactory> service = m_provider.CreateCredentialFactory(log);
            AutoPtr<ICredentials> local = m_provider.CreateCredentialFactory(log)->GetLocalCredentials();
            for (int i = 0; i < kExchangesPerThread; ++i) {
                AutoPtr<ISecurityContext> context = local->GetSecurityContext(kServiceTarget);
                context->SetRequestMutualAuthentication(true);
                AutoArrayPtr<uint8_t> proof;
                AutoPtr<ICredentials> client =
                    service->GetAuthenticatedCredentials(context->GetToken(), proof);
                if (client != nullptr && context->UpdateToken(std::move(proof)).IsNull() &&
                    Narrow(client->GetName()) == "client@ORVEX.TEST") {
                    ++authenticated;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(authenticated.load(), kThreads * kExchangesPerThread);
}

}  // namespace
}  // namespace Orvex::Support::SecurityTest
