// orvex-test-server: runs the bundled test server until SIGTERM or SIGINT.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <pthread.h>

#include "TestServer/TestServer.h"
#include "TestServer/WebHdfsServer.h"

int main(int argc, char** argv) {
    using Orvex::TestServer::ServerOptions;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(ServerOptions::Usage(), stdout);
        return 0;
    }
    ServerOptions options;
    try {
        options = ServerOptions::Parse(arguments);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvex-test-server: %s\n%s", error.what(), ServerOptions::Usage());
        return 2;
    }
    // Every thread the server starts inherits this mask, so the signals reach sigwait below only.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    Orvex::TestServer::TestServer server(options);
    try {
        server.Start();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvex-test-server: cannot start: %s\n", error.what());
        return 1;
    }
    std::printf("orvex-test-server listening on 127.0.0.1 hs2=%d hs1=%d", server.Hs2Port(), server.Hs1Port());
    if (server.WebHdfs() != nullptr) {
        std::printf(" webhdfs=%d", server.WebHdfs()->Port());
    }
    std::printf("\n");
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    return 0;
}
