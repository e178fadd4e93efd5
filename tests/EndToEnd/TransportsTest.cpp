// The transports through the unixODBC Driver Manager against the test server: what an application
// writes in its connection string reaches the server as the transport needs it.
#include <string>

#include <gtest/gtest.h>

#include "EndToEnd/DriverManagerSession.h"

namespace Orvex::EndToEnd {
namespace {

// The server answers HTTP at /cliservice only: prefix and path are joined with one slash however
// the application writes them.
TEST(Transports, HttpPathReachesTheServerWithOneSlash) {
    TestServerProcess server({"--transport", "http"});
    for (const char* keys :
         {"HTTPPath=/cliservice;", "HTTPPath=cliservice;", "HttpPathPrefix=/;HTTPPath=/cliservice;"}) {
        SCOPED_TRACE(keys);
        DriverManagerConnection connection(server.Hs2Port(), std::string("ThriftTransport=2;") + keys);
        EXPECT_TRUE(connection.Connected()) << connection.Error();
    }
}

}  // namespace
}  // namespace Orvex::EndToEnd
