#include <string>

#include <gtest/gtest.h>
#include <thrift/transport/TSSLSocket.h>

#include "Driver/ThriftExtension/Base64.h"
#include "Driver/ThriftExtension/TEUtils.h"
#include "Support/ErrorException.h"

namespace Orvex::ThriftExtension {
namespace {

using apache::thrift::transport::TSSLException;
using apache::thrift::transport::TTransportException;

TEST(Base64, EncodesEveryLengthModuloThree) {
    const struct {
        const char* bytes;
        const char* encoded;
    } cases[] = {
        {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},          {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string text = c.bytes;
        Base64EncodeInPlace(text);
        EXPECT_EQ(text, c.encoded);
    }
    std::string untouched = "kept";
    Base64Encode(nullptr, 0, untouched);
    EXPECT_EQ(untouched, "kept");
    std::string empty;
    Base64EncodeInPlace(empty);
    EXPECT_EQ(empty, "");
}

TEST(TEUtils, KerberosHostNameOfTheServer) {
    const struct {
        const char* fqdn;
        const char* expected;
    } cases[] = {
        {"_HOST", "hive.example.com"},
        {"_host", "_host"},
        {"Other.Example.COM", "other.example.com"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fqdn);
        EXPECT_EQ(TEUtils::DeriveKerberosHostFQDN("Hive.Example.com", c.fqdn, nullptr), c.expected);
    }
}

std::string KeyOf(const Support::ErrorException& error) {
    return error.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
}

TEST(TEUtils, NamesTheLikelyMismatchOfTheTwoEnds) {
    const struct {
        const char* text;
        bool sasl;
        const char* key;  // null: no mismatch seen
    } sslCases[] = {
        {"SSL_read: Connection reset by peer", true, "TESASLClientToNOSASLServer"},
        {"SSL_read: Connection reset by peer", false, "TENOSASLClientToSASLServer"},
        {"SSL_connect: wrong version number", false, "TESSLCxnToNonSSLServerError"},
        {"SSL_connect: error code: 0", false, "TESSLCxnToNonSSLServerError"},
        {"SSL_connect: certificate verify failed", false, nullptr},
        {"SSL_read: error:0A00045C:SSL routines::tlsv13 alert certificate required", true,
         "TESSLRefusedByServerError"},
        {"SSL_connect: error:0A000412:SSL routines::sslv3 alert bad certificate", false,
         "TESSLRefusedByServerError"},
    };
    for (const auto& c : sslCases) {
        SCOPED_TRACE(c.text);
        try {
            TEUtils::CheckSSLException(TSSLException(c.text), c.sasl);
            EXPECT_EQ(c.key, nullptr);
        } catch (const Support::ErrorException& error) {
            ASSERT_NE(c.key, nullptr);
            EXPECT_EQ(KeyOf(error), c.key);
            EXPECT_EQ(error.GetMessageParams().at(0), Support::orvex_wstring(c.text));
        }
    }
    const struct {
        TTransportException::TTransportExceptionType type;
        const char* text;
        bool sasl;
        bool tls;
        const char* key;
    } transportCases[] = {
        {TTransportException::TIMED_OUT, "timed out", true, false, "TESASLClientToNOSASLServer"},
        {TTransportException::TIMED_OUT, "timed out", false, false, nullptr},
        {TTransportException::END_OF_FILE, "No more data to read.", false, false,
         "TEServerClosedWithoutAnswer"},
        {TTransportException::END_OF_FILE, "No more data to read.", true, false,
         "TENonSSLCxnToSSLServerError"},
        {TTransportException::UNKNOWN, "could not refill buffer", false, false,
         "TEServerClosedWithoutAnswer"},
        {TTransportException::END_OF_FILE, "No more data to read.", true, true, nullptr},
        {TTransportException::CORRUPTED_DATA, "invalid sasl status 21", true, false,
         "TENonSSLCxnToSSLServerError"},
        {TTransportException::CORRUPTED_DATA, "invalid sasl status 99", true, false, nullptr},
        {TTransportException::CORRUPTED_DATA, "invalid sasl status 22", true, true, nullptr},
        {TTransportException::CORRUPTED_DATA, "The server sent an empty SASL frame", true, false, nullptr},
        {TTransportException::NOT_OPEN, "refused", false, false, nullptr},
        // The refusal written into a request that could not leave, which keeps the text only.
        {TTransportException::UNKNOWN, "SSL_write: tlsv13 alert certificate required", false, true,
         "TESSLRefusedByServerError"},
        {TTransportException::UNKNOWN, "SSL_write: tlsv13 alert certificate required", true, true,
         "TESSLRefusedByServerError"},
        // A handshake with a server without TLS, met by a request that could not leave.
        {TTransportException::INTERNAL_ERROR, "SSL_connect: error code: 0", false, true,
         "TESSLCxnToNonSSLServerError"},
        {TTransportException::INTERNAL_ERROR, "SSL_connect: wrong version number", false, true,
         "TESSLCxnToNonSSLServerError"},
        {TTransportException::INTERNAL_ERROR, "SSL_connect: certificate verify failed", false, true, nullptr},
    };
    for (const auto& c : transportCases) {
        SCOPED_TRACE(c.text);
        try {
            TEUtils::CheckTransportException(TTransportException(c.type, c.text), c.sasl, c.tls);
            EXPECT_EQ(c.key, nullptr);
        } catch (const Support::ErrorException& error) {
            ASSERT_NE(c.key, nullptr);
            EXPECT_EQ(KeyOf(error), c.key);
        }
    }
}

}  // namespace
}  // namespace Orvex::ThriftExtension
