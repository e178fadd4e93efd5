#include "Driver/Setup/QuarnDialogExchange.h"

#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "Driver/Core/LogLineRecorder.h"
#include "Driver/Core/QuarnSspSettingList.h"
#include "Driver/Setup/QuarnDSNConfiguration.h"
#include "Driver/Setup/QuarnSetupException.h"

namespace Orvex::Quarn {
namespace {

using Support::orvex_wstring;

// Two ends of a stream socket, closed with the object.
struct ExchangeSocketPair {
    ExchangeSocketPair() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
    ~ExchangeSocketPair() {
        for (int fd : fds) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }
    void CloseWriter() {
        close(fds[0]);
        fds[0] = -1;
    }
    int fds[2] = {-1, -1};
};

class QuarnDialogExchangeTest : public ::testing::Test {
protected:
    SparkODBC::Testing::LogLineRecorder m_log;
    QuarnDSNConfiguration m_sent{m_log};
    QuarnDSNConfiguration m_received{m_log};
};

// NULL stays NULL and empty stays empty; the secrets, flags, property entries with their options and the
// logging values all arrive.
TEST_F(QuarnDialogExchangeTest, RequestCarriesModeAndConfigurationWhole) {
    m_sent.SetHost(orvex_wstring(u"h\u00e9.example"));
    m_sent.SetDescription(orvex_wstring(u""));
    m_sent.SetPassword(orvex_wstring(u"p\"w}\\d"));
    m_sent.SetSavePassword(true);
    m_sent.GetServerSidePropertySet().GetEntries()[orvex_wstring(u"mapred.queue")] = orvex_wstring(u"a=b");
    m_sent.SetLCaseSspKeyName(orvex_wstring(u"0"));
    m_sent.GetHttpPropertySet().GetEntries()[orvex_wstring(u"X-Trace")] = orvex_wstring(u"1");
    m_sent.SetHTTPPath(orvex_wstring(u"/cliservice"));
    m_sent.GetDsnSettingsStore().SetLogLevel(orvex_wstring(u"4"));
    // The program marks what shows the driver-wide value as its caller found it.
    m_sent.SetFromDriverWide(QuarnDSNConfiguration::SSL, true);
    QuarnDialogMode mode;
    mode.title = orvex_wstring(u"Connection Dialog");
    mode.dsnNameEditable = false;
    mode.editAll = false;
    mode.installerConfigMode = 2;

    QuarnDialogMode received;
    ASSERT_TRUE(QuarnDialogExchange::DecodeRequest(QuarnDialogExchange::EncodeRequest(mode, m_sent), received,
                                                   m_received));
    EXPECT_EQ(received.title, mode.title);
    EXPECT_FALSE(received.dsnNameEditable);
    EXPECT_TRUE(received.dsnNameRequired);
    EXPECT_FALSE(received.editAll);
    EXPECT_EQ(received.installerConfigMode, 2);
    for (int index = 0; index < QuarnDSNConfiguration::SETTING_COUNT; ++index) {
        SCOPED_TRACE(
            QuarnDSNConfiguration::GetSettingKey(static_cast<QuarnDSNConfiguration::Setting>(index)));
        const orvex_wstring& sent = m_sent.GetSetting(static_cast<QuarnDSNConfiguration::Setting>(index));
        const orvex_wstring& got = m_received.GetSetting(static_cast<QuarnDSNConfiguration::Setting>(index));
        EXPECT_EQ(got.IsNull(), sent.IsNull());
        EXPECT_TRUE(got == sent);
        EXPECT_EQ(m_received.IsFromDriverWide(static_cast<QuarnDSNConfiguration::Setting>(index)),
                  index == QuarnDSNConfiguration::SSL);
    }
    EXPECT_TRUE(m_received.GetSavePassword());
    EXPECT_FALSE(m_received.GetSaveClientKeyPassword());
    EXPECT_TRUE(m_received.GetServerSidePropertySet().GetEntries() ==
                m_sent.GetServerSidePropertySet().GetEntries());
    EXPECT_TRUE(m_received.GetLCaseSspKeyName() == orvex_wstring(u"0"));
    EXPECT_TRUE(m_received.GetHttpPropertySet().GetEntries() == m_sent.GetHttpPropertySet().GetEntries());
    EXPECT_TRUE(m_received.GetHTTPPath() == orvex_wstring(u"/cliservice"));
    EXPECT_TRUE(m_received.GetDsnSettingsStore().GetLogLevel() == orvex_wstring(u"4"));
}

TEST_F(QuarnDialogExchangeTest, RepliesGiveTheResultTheEditsOrTheSetupError) {
    m_received.SetHost(orvex_wstring(u"before"));
    m_sent.SetHost(orvex_wstring(u"after"));
    EXPECT_EQ(QuarnDialogExchange::DecodeReply(QuarnDialogExchange::EncodeResult(0, m_sent), m_received), 0);
    EXPECT_TRUE(m_received.GetHost() == orvex_wstring(u"before"));
    EXPECT_EQ(QuarnDialogExchange::DecodeReply(QuarnDialogExchange::EncodeResult(-1, m_sent), m_received),
              -1);
    EXPECT_EQ(QuarnDialogExchange::DecodeReply(QuarnDialogExchange::EncodeResult(1, m_sent), m_received), 1);
    EXPECT_TRUE(m_received.GetHost() == orvex_wstring(u"after"));
    try {
        QuarnDialogExchange::DecodeReply(
            QuarnDialogExchange::EncodeError(QuarnSetupException::REQUEST_FAILED, orvex_wstring(u"DSN")),
            m_received);
        ADD_FAILURE() << "no exception";
    } catch (const QuarnSetupException& error) {
        EXPECT_EQ(error.GetCode(), QuarnSetupException::REQUEST_FAILED);
        EXPECT_TRUE(error.GetDetail() == orvex_wstring(u"DSN"));
    }
}

// A reply the driver cannot trust is a dialog that failed, never a confirmation, and changes nothing.
TEST_F(QuarnDialogExchangeTest, MalformedRepliesAreFailures) {
    m_received.SetHost(orvex_wstring(u"kept"));
    const std::string good = QuarnDialogExchange::EncodeResult(1, m_sent);
    std::string otherVersion = good;
    otherVersion.replace(otherVersion.find("\"version\":1"), 11, "\"version\":2");
    std::string wrongType = good;
    wrongType.replace(wrongType.find("\"savePassword\":false"), 20, "\"savePassword\":0");
    const std::string replies[] = {
        "",
        "[]",
        "{\"version\":1}",
        otherVersion,
        wrongType,
        good.substr(0, good.size() / 2),
        "{\"version\":1,\"result\":2}",
        "{\"version\":1,\"result\":1}",
        "{\"version\":1,\"error\":{\"code\":\"4\"}}",
        "{\"version\":1,\"result\":1,\"configuration\":{\"settings\":[\"\xff\"]}}",
    };
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply.substr(0, 60));
        EXPECT_EQ(QuarnDialogExchange::DecodeReply(reply, m_received), -1);
        EXPECT_TRUE(m_received.GetHost() == orvex_wstring(u"kept"));
    }
}

TEST_F(QuarnDialogExchangeTest, MessagesCrossASocketWholeAndBounded) {
    {
        ExchangeSocketPair pair;
        const std::string message = QuarnDialogExchange::EncodeResult(1, m_sent);
        ASSERT_TRUE(QuarnDialogExchange::WriteMessage(pair.fds[0], message));
        std::string read;
        ASSERT_TRUE(QuarnDialogExchange::ReadMessage(pair.fds[1], read));
        EXPECT_EQ(read, message);
    }
    {
        // A length past the bound is refused before anything is allocated for it.
        ExchangeSocketPair pair;
        const unsigned char header[] = {0x7f, 0xff, 0xff, 0xff};
        ASSERT_EQ(write(pair.fds[0], header, sizeof header), 4);
        std::string read;
        EXPECT_FALSE(QuarnDialogExchange::ReadMessage(pair.fds[1], read));
    }
    {
        // The peer went away inside a message.
        ExchangeSocketPair pair;
        const unsigned char header[] = {0, 0, 0, 10, '{'};
        ASSERT_EQ(write(pair.fds[0], header, sizeof header), 5);
        pair.CloseWriter();
        std::string read;
        EXPECT_FALSE(QuarnDialogExchange::ReadMessage(pair.fds[1], read));
    }
    {
        // Writing to a peer that is gone fails without a SIGPIPE ending the application.
        ExchangeSocketPair pair;
        close(pair.fds[1]);
        pair.fds[1] = -1;
        EXPECT_FALSE(QuarnDialogExchange::WriteMessage(pair.fds[0], std::string(1 << 20, 'x')));
    }
}

}  // namespace
}  // namespace Orvex::Quarn
