// Equipment of the WebHDFS tests: the test server's WebHDFS endpoint over its in-memory HDFS, and the
// key and parameters of a driver error as one text.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "TestServer/WebHdfsServer.h"
#include "TestServer/WebHdfsStore.h"

namespace Orvex::SparkODBC::Testing {

class WebHdfsEndpoint : public ::testing::Test {
protected:
    void SetUp() override { server.Start(0); }
    void TearDown() override { server.Stop(); }

    std::string BaseUrl() const { return "127.0.0.1:" + std::to_string(server.Port()); }

    // The targets of the requests so far, in order.
    std::vector<std::string> Targets() const {
        std::vector<std::string> targets;
        for (const auto& request : server.Requests()) {
            targets.push_back(request.method + " " + request.target);
        }
        return targets;
    }

    TestServer::WebHdfsStore store;
    TestServer::WebHdfsServer server{store};
};

// "Key(param1|param2)" of the ErrorException that action throws; "no error" when it throws none.
inline std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Support::ErrorException& error) {
        std::string text = error.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8) + "(";
        for (size_t i = 0; i < error.GetMessageParams().size(); ++i) {
            text += (i == 0 ? "" : "|") + error.GetMessageParams()[i].GetAsEncodedString(Support::ENC_UTF8);
        }
        return text + ")";
    }
    return "no error";
}

}  // namespace Orvex::SparkODBC::Testing
