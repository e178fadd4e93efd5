// Connection strings through the Driver Manager with a value far longer than any the driver takes:
// the error names the key.
#include <string>

#include <gtest/gtest.h>

#include "EndToEnd/DriverManagerSession.h"

namespace Orvex::EndToEnd {
namespace {

TEST(ConnectionKeyLength, OverlongValueIsRefusedByName) {
    TestServerProcess server;
    const struct {
        const char* key;
        size_t length;
    } cases[] = {{"UID", 100 * 1024}, {"PWD", 1024 * 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        DriverManagerConnection connection(server.Hs2Port(),
                                           std::string(c.key) + "=" + std::string(c.length, 'v') + ";");
        EXPECT_FALSE(connection.Connected());
        EXPECT_EQ(connection.Error().substr(0, 6), "HY090:") << connection.Error();
        EXPECT_NE(connection.Error().find(c.key), std::string::npos) << connection.Error();
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
