// WebHdfsServer: the test server's WebHDFS endpoint on loopback. As name node it answers CREATE and
// APPEND with a 307 whose Location names itself as the data node, which then takes the data; it
// serves file status, directory listings and DELETE over the store. A fault makes it misbehave the
// way a broken or hostile server would, so that clients can be tested against it; a one-shot failure
// makes one request fail as a server in trouble answers, also when armed from another process by
// "PUT /webhdfs/v1/?op=FAILNEXT&failop=CREATE|APPEND[&failat=datanode]". One connection at a time,
// each closed after its reply.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Orvex::TestServer {

class WebHdfsStore;

class WebHdfsServer {
public:
    enum class Fault {
        None,
        NoLocation,        // redirects carry no Location
        FileRedirect,      // redirects point at a local file
        LowerCaseHeaders,  // every reply header name in lower case
        BadJson,           // JSON replies cut short
        MistypedJson,      // numbers of FileStatus objects sent as strings
        MissingMember,     // FileStatus objects lack "replication"
        Stall,             // requests are read and never answered
    };

    struct Request {
        std::string method;
        std::string target;
        // Names in lower case.
        std::map<std::string, std::string> headers;
        std::string body;
    };

    explicit WebHdfsServer(WebHdfsStore& store);
    ~WebHdfsServer();
    WebHdfsServer(const WebHdfsServer&) = delete;
    WebHdfsServer& operator=(const WebHdfsServer&) = delete;

    // Listens on 127.0.0.1 (0 picks a free port); throws std::runtime_error when it cannot.
    void Start(int port);
    void Stop();
    int Port() const { return m_port; }

    void SetFault(Fault fault) { m_fault = fault; }
    // The next request of op ("CREATE", "APPEND"), at the name node or at the data node, answers 500
    // and changes nothing; the ones after it are served again.
    void FailNext(const std::string& op, bool atDataNode);
    // Status and listing requests get this body instead of the store's answer.
    void SetCannedReply(const std::string& body);
    // Every request so far, in order of arrival.
    std::vector<Request> Requests() const;
    void ClearRequests();

private:
    void Serve();
    void ServeConnection(int socket);
    bool ReadRequest(int socket, Request& request);
    std::string Answer(const Request& request);
    std::string Redirect(const Request& request, const std::string& path);
    std::string Reply(int status, const std::string& reason, const std::string& body,
                      const std::string& location = std::string()) const;
    // Waits for data on the socket; false when the server stops or the client went away.
    bool WaitReadable(int socket);
    // Whether the request is the one a one-shot failure waits for; disarms it then.
    bool TakeFailure(const std::string& op, bool atDataNode);

    struct OneShotFailure {
        std::string op;
        bool atDataNode;
    };

    WebHdfsStore& m_store;
    std::atomic<Fault> m_fault{Fault::None};
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_requestsMutex;
    std::vector<Request> m_requests;
    std::optional<std::string> m_cannedReply;
    std::optional<OneShotFailure> m_failure;
};

}  // namespace Orvex::TestServer
