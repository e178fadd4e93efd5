#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Setup/QuarnConfigurationChoices.h"
#include "Driver/Setup/QuarnConfigurationDialog.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "DriverSupport/Resources/DSDialogTemplates.h"
#include "Platform/Dialog/DialogWindow.h"
#include "Platform/ScriptedDialogHost.h"

namespace Orvex::Quarn {
namespace {

namespace Ids = QuarnMainDialogIds;
using Platform::DialogWindow;
using Support::orvex_wstring;

std::u16string ThreadedText(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// Holds each dialog open until the other one is open too.
class DialogRendezvous {
public:
    void ArriveAndWait(int round) {
        std::unique_lock<std::mutex> lock(m_lock);
        ++m_arrived[round % 2];
        m_changed.notify_all();
        m_changed.wait(lock, [this, round] { return m_arrived[round % 2] >= 2; });
    }
    void Reset(int round) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_arrived[round % 2] = 0;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_arrived[2] = {0, 0};
};

TEST(QuarnConfigurationDialogThreaded, TwoPromptsAtOnceEachEditTheirOwnConfiguration) {
    Platform::Testing::ScriptedDialogHost host;
    DialogRendezvous rendezvous;
    constexpr int kRounds = 40;
    // Each dialog finds out which one it is from the host it shows, and answers with that thread's port.
    host.SetScript(DriverSupport::DSDialogTemplates::DSN_CONFIGURATION, [&rendezvous](DialogWindow& window) {
        const std::u16string shownHost = window.GetItemText(Ids::HOST);
        const std::string name(shownHost.begin(), shownHost.end());
        const int round = std::stoi(name.substr(name.find('-') + 1));
        rendezvous.ArriveAndWait(round);
        const bool first = name.substr(0, 1) == "a";
        EXPECT_TRUE(window.UserType(Ids::PORT, ThreadedText(first ? "1111" : "2222")));
        EXPECT_TRUE(window.UserSelectText(Ids::AUTH_MECH, first ? u"User Name" : u"Kerberos"));
        // Kerberos names are editable only in the dialog that chose Kerberos.
        EXPECT_NE(first, window.UserType(Ids::KRB_HOST_FQDN, shownHost));
        EXPECT_NE(first, window.UserType(Ids::KRB_SERVICE_NAME, u"hive"));
        EXPECT_TRUE(window.UserClick(Ids::OK));
    });

    const auto prompt = [](const std::string& prefix, int round, std::string& outcome) {
        SparkODBC::Testing::LogLineRecorder log(Support::LOG_OFF);
        QuarnDSNConfiguration configuration(log);
        const std::string hostName = prefix + "-" + std::to_string(round);
        configuration.SetHost(orvex_wstring(ThreadedText(hostName)));
        configuration.SetSparkServerType(orvex_wstring(u"3"));
        configuration.SetAuthMech(orvex_wstring(u"3"));
        QuarnConfigurationDialog dialog(configuration,
                                        orvex_wstring(QuarnConfigurationDialog::CONNECTION_DIALOG_TITLE));
        dialog.SetDsnNameEditable(false);
        dialog.SetDsnNameRequired(false);
        const intptr_t result = dialog.Show(nullptr);
        outcome = std::to_string(result) + " " +
                  configuration.GetPort().GetAsEncodedString(Support::ENC_UTF8) + " " +
                  configuration.GetAuthMech().GetAsEncodedString(Support::ENC_UTF8) + " " +
                  configuration.GetKrbHostFQDN().GetAsEncodedString(Support::ENC_UTF8);
    };
    for (int round = 0; round < kRounds; ++round) {
        std::string first;
        std::string second;
        std::thread a(prompt, "a", round, std::ref(first));
        std::thread b(prompt, "b", round, std::ref(second));
        a.join();
        b.join();
        rendezvous.Reset(round);
        const std::string suffix = std::to_string(round);
        EXPECT_EQ("1 1111 2 ", first);
        EXPECT_EQ("1 2222 1 b-" + suffix, second);
    }
}

}  // namespace
}  // namespace Orvex::Quarn
