#include "TestServer/WebHdfsServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include "TestServer/WebHdfsStore.h"

namespace Orvex::TestServer {

namespace {

constexpr size_t kWebHdfsMaxHeadBytes = 64 * 1024;
constexpr size_t kWebHdfsMaxBodyBytes = 64 * 1024 * 1024;
constexpr const char* kWebHdfsPrefix = "/webhdfs/v1";

std::string WebHdfsLower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string WebHdfsUpper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string WebHdfsTrim(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) {
        return std::string();
    }
    return text.substr(begin, text.find_last_not_of(" \t\r\n") + 1 - begin);
}

int WebHdfsHexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// A malformed escape stays as it was.
std::string WebHdfsPercentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && WebHdfsHexDigit(text[i + 1]) >= 0 &&
            WebHdfsHexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(WebHdfsHexDigit(text[i + 1]) * 16 + WebHdfsHexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Parameter names folded to lower case, as the name node reads them.
std::map<std::string, std::string> WebHdfsQuery(const std::string& query) {
    std::map<std::string, std::string> parameters;
    size_t start = 0;
    while (start < query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string pair = query.substr(start, end - start);
        const size_t equals = pair.find('=');
        const std::string name = WebHdfsPercentDecode(pair.substr(0, equals));
        const std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        parameters[WebHdfsLower(name)] = WebHdfsPercentDecode(value);
        start = end + 1;
    }
    return parameters;
}

std::string WebHdfsJsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string WebHdfsFileStatusJson(const std::string& name, const WebHdfsStore::File& file,
                                  WebHdfsServer::Fault fault) {
    const bool mistyped = fault == WebHdfsServer::Fault::MistypedJson;
    auto number = [mistyped](int64_t value) {
        return mistyped ? "\"" + std::to_string(value) + "\"" : std::to_string(value);
    };
    std::string json = "{\"accessTime\":" + number(file.accessTime) + ",\"blockSize\":" + number(134217728) +
                       ",\"childrenNum\":0,\"group\":\"supergroup\",\"length\":" +
                       number(static_cast<int64_t>(file.content.size())) +
                       ",\"modificationTime\":" + number(file.modificationTime) +
                       ",\"owner\":" + WebHdfsJsonString(file.owner) +
                       ",\"pathSuffix\":" + WebHdfsJsonString(name) +
                       ",\"permission\":" + WebHdfsJsonString(file.permission);
    if (fault != WebHdfsServer::Fault::MissingMember) {
        json += ",\"replication\":" + number(1);
    }
    return json + ",\"type\":\"FILE\"}";
}

std::string WebHdfsRemoteException(const std::string& exception, const std::string& message) {
    return "{\"RemoteException\":{\"exception\":" + WebHdfsJsonString(exception) +
           ",\"javaClassName\":\"java.io." + exception + "\",\"message\":" + WebHdfsJsonString(message) +
           "}}";
}

bool WebHdfsSendAll(int socket, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

WebHdfsServer::WebHdfsServer(WebHdfsStore& store) : m_store(store) {}

WebHdfsServer::~WebHdfsServer() {
    Stop();
}

void WebHdfsServer::Start(int port) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0) {
        throw std::runtime_error("WebHDFS: no socket");
    }
    const int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(m_wake, O_CLOEXEC) != 0) {
        const std::string reason = std::strerror(errno);
        Stop();
        throw std::runtime_error("WebHDFS: cannot listen on port " + std::to_string(port) + ": " + reason);
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

void WebHdfsServer::Stop() {
    if (m_wake[1] >= 0) {
        const char stop = 's';
        (void)!::write(m_wake[1], &stop, 1);
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    for (int* fd : {&m_listener, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

std::vector<WebHdfsServer::Request> WebHdfsServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_requestsMutex);
    return m_requests;
}

void WebHdfsServer::SetCannedReply(const std::string& body) {
    std::lock_guard<std::mutex> lock(m_requestsMutex);
    m_cannedReply = body;
}

void WebHdfsServer::FailNext(const std::string& op, bool atDataNode) {
    std::lock_guard<std::mutex> lock(m_requestsMutex);
    m_failure = OneShotFailure{WebHdfsUpper(op), atDataNode};
}

bool WebHdfsServer::TakeFailure(const std::string& op, bool atDataNode) {
    std::lock_guard<std::mutex> lock(m_requestsMutex);
    if (!m_failure || m_failure->op != op || m_failure->atDataNode != atDataNode) {
        return false;
    }
    m_failure.reset();
    return true;
}

void WebHdfsServer::ClearRequests() {
    std::lock_guard<std::mutex> lock(m_requestsMutex);
    m_requests.clear();
}

bool WebHdfsServer::WaitReadable(int socket) {
    pollfd fds[2] = {{socket, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    while (true) {
        const int ready = ::poll(fds, 2, -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        return ready > 0 && (fds[1].revents & POLLIN) == 0 && (fds[0].revents & (POLLIN | POLLHUP)) != 0;
    }
}

void WebHdfsServer::Serve() {
    while (WaitReadable(m_listener)) {
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            continue;
        }
        ServeConnection(socket);
        ::close(socket);
    }
}

void WebHdfsServer::ServeConnection(int socket) {
    Request request;
    if (!ReadRequest(socket, request)) {
        WebHdfsSendAll(socket, Reply(400, "Bad Request", std::string()));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_requestsMutex);
        m_requests.push_back(request);
    }
    if (m_fault == Fault::Stall) {
        char scratch[4096];
        while (WaitReadable(socket) && ::recv(socket, scratch, sizeof scratch, 0) > 0) {
        }
        return;
    }
    WebHdfsSendAll(socket, Answer(request));
}

bool WebHdfsServer::ReadRequest(int socket, Request& request) {
    std::string data;
    size_t headEnd = std::string::npos;
    char buffer[16384];
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (data.size() > kWebHdfsMaxHeadBytes || !WaitReadable(socket)) {
            return false;
        }
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    size_t lineStart = 0;
    size_t lineEnd = data.find("\r\n");
    const std::string requestLine = data.substr(0, lineEnd);
    const size_t firstSpace = requestLine.find(' ');
    const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    if (firstSpace == std::string::npos || secondSpace == std::string::npos) {
        return false;
    }
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    while (lineEnd < headEnd) {
        lineStart = lineEnd + 2;
        lineEnd = data.find("\r\n", lineStart);
        const std::string line = data.substr(lineStart, lineEnd - lineStart);
        const size_t colon = line.find(':');
        if (colon != std::string::npos) {
            request.headers[WebHdfsLower(line.substr(0, colon))] = WebHdfsTrim(line.substr(colon + 1));
        }
    }
    size_t length = 0;
    const auto contentLength = request.headers.find("content-length");
    if (contentLength != request.headers.end()) {
        const std::string& text = contentLength->second;
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), length);
        if (parsed.ec != std::errc() || length > kWebHdfsMaxBodyBytes) {
            return false;
        }
    } else if (request.headers.count("transfer-encoding") > 0) {
        return false;
    }
    const auto expect = request.headers.find("expect");
    if (expect != request.headers.end() && WebHdfsLower(expect->second) == "100-continue" &&
        !WebHdfsSendAll(socket, "HTTP/1.1 100 Continue\r\n\r\n")) {
        return false;
    }
    request.body = data.substr(headEnd + 4);
    while (request.body.size() < length) {
        if (!WaitReadable(socket)) {
            return false;
        }
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return false;
        }
        request.body.append(buffer, static_cast<size_t>(n));
    }
    request.body.resize(length);
    return true;
}

std::string WebHdfsServer::Answer(const Request& request) {
    const size_t question = request.target.find('?');
    const std::string rawPath = request.target.substr(0, question);
    const std::string query =
        question == std::string::npos ? std::string() : request.target.substr(question + 1);
    if (rawPath.compare(0, std::strlen(kWebHdfsPrefix), kWebHdfsPrefix) != 0) {
        return Reply(404, "Not Found", std::string());
    }
    std::string path = WebHdfsPercentDecode(rawPath.substr(std::strlen(kWebHdfsPrefix)));
    if (path.empty()) {
        path = "/";
    }
    std::map<std::string, std::string> parameters = WebHdfsQuery(query);
    const std::string op = WebHdfsUpper(parameters["op"]);
    const bool atDataNode = parameters.count("datanode") > 0;
    const std::string user = parameters.count("user.name") > 0 ? parameters["user.name"] : "dr.who";
    const Fault fault = m_fault;

    if (request.method == "PUT" && op == "FAILNEXT") {
        FailNext(parameters["failop"], WebHdfsLower(parameters["failat"]) == "datanode");
        return Reply(200, "OK", "{\"boolean\":true}");
    }
    if (TakeFailure(op, atDataNode)) {
        return Reply(500, "Internal Server Error",
                     WebHdfsRemoteException("IOException", "Injected failure of " + op + " " + path));
    }
    if (request.method == "PUT" && op == "CREATE") {
        if (!atDataNode) {
            return Redirect(request, rawPath);
        }
        const std::string permission = parameters.count("permission") > 0 ? parameters["permission"] : "755";
        m_store.Create(path, user, permission);
        m_store.Append(path, request.body);
        return Reply(201, "Created", std::string());
    }
    if (request.method == "POST" && op == "APPEND") {
        const auto file = m_store.Status(path);
        if (!file) {
            return Reply(404, "Not Found",
                         WebHdfsRemoteException("FileNotFoundException", "File does not exist: " + path));
        }
        // Simple authentication: the caller is whom user.name names, and only the owner writes a file
        // that others may not write.
        const bool othersWrite = !file->permission.empty() && ((file->permission.back() - '0') & 2) != 0;
        if (user != file->owner && !othersWrite) {
            return Reply(403, "Forbidden",
                         WebHdfsRemoteException(
                             "AccessControlException",
                             "Permission denied: user=" + user + ", access=WRITE, inode=\"" + path + "\""));
        }
        if (!atDataNode) {
            return Redirect(request, rawPath);
        }
        m_store.Append(path, request.body);
        return Reply(200, "OK", std::string());
    }
    if (request.method == "GET" && (op == "GETFILESTATUS" || op == "LISTSTATUS")) {
        std::lock_guard<std::mutex> lock(m_requestsMutex);
        if (m_cannedReply) {
            return Reply(200, "OK", *m_cannedReply);
        }
    }
    if (request.method == "GET" && op == "GETFILESTATUS") {
        const auto file = m_store.Status(path);
        if (!file) {
            return Reply(404, "Not Found",
                         WebHdfsRemoteException("FileNotFoundException", "File does not exist: " + path));
        }
        // The status of one file names no file: its pathSuffix is empty.
        return Reply(200, "OK",
                     "{\"FileStatus\":" + WebHdfsFileStatusJson(std::string(), *file, fault) + "}");
    }
    if (request.method == "GET" && op == "LISTSTATUS") {
        std::string json = "{\"FileStatuses\":{\"FileStatus\":[";
        bool first = true;
        for (const auto& [name, file] : m_store.List(path)) {
            json += (first ? "" : ",") + WebHdfsFileStatusJson(name, file, fault);
            first = false;
        }
        return Reply(200, "OK", json + "]}}");
    }
    if (request.method == "DELETE" && op == "DELETE") {
        return Reply(200, "OK",
                     std::string("{\"boolean\":") + (m_store.Delete(path) ? "true" : "false") + "}");
    }
    return Reply(
        400, "Bad Request",
        WebHdfsRemoteException("IllegalArgumentException", "Invalid value for webhdfs parameter \"op\""));
}

std::string WebHdfsServer::Redirect(const Request& request, const std::string& path) {
    const size_t question = request.target.find('?');
    std::string location =
        "http://127.0.0.1:" + std::to_string(m_port) + path + "?" +
        (question == std::string::npos ? std::string() : request.target.substr(question + 1)) +
        "&datanode=true";
    switch (m_fault.load()) {
    case Fault::NoLocation:
        location.clear();
        break;
    case Fault::FileRedirect:
        location = "file:///dev/null";
        break;
    default:
        break;
    }
    return Reply(307, "Temporary Redirect", std::string(), location);
}

std::string WebHdfsServer::Reply(int status, const std::string& reason, const std::string& body,
                                 const std::string& location) const {
    const bool lowerCase = m_fault == Fault::LowerCaseHeaders;
    auto header = [lowerCase](const std::string& name, const std::string& value) {
        return (lowerCase ? WebHdfsLower(name) : name) + ": " + value + "\r\n";
    };
    std::string sent = body;
    if (m_fault == Fault::BadJson && !sent.empty()) {
        sent.resize(sent.size() / 2);
    }
    std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
    reply += header("Content-Type", "application/json");
    reply += header("Content-Length", std::to_string(sent.size()));
    reply += header("Connection", "close");
    if (!location.empty()) {
        reply += header("Location", location);
    }
    return reply + "\r\n" + sent;
}

}  // namespace Orvex::TestServer
