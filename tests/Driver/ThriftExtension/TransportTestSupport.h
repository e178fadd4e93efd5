// Equipment of the transport tests: throw-away certificates, `openssl s_server` as an independent TLS
// peer, and a scripted peer that answers with fixed bytes and keeps what the client sent.
#pragma once

#include <arpa/inet.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TVirtualTransport.h>

#include "Driver/LoopbackService.h"
#include "TCLIService.h"
#include "tests/SourceTree.h"

namespace Orvex::ThriftExtension::Testing {

// Certificates made once per test program (see tests/TestServer/make-test-certs), removed at exit.
class TestCertificates {
public:
    static const TestCertificates& Get() {
        static TestCertificates certificates;
        return certificates;
    }
    std::string File(const std::string& name) const { return m_dir + "/" + name; }
    std::string Passphrase() const {
        std::string passphrase;
        std::ifstream(File("client-key.pass")) >> passphrase;
        return passphrase;
    }
    ~TestCertificates() { std::filesystem::remove_all(m_dir); }

private:
    TestCertificates() {
        char pattern[] = "/tmp/orvex-transport-certs-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("no temporary directory for certificates");
        }
        m_dir = pattern;
        const std::string command = Orvex::Testing::MakeTestCertsCommand() + " " + m_dir + " >/dev/null";
        if (std::system(command.c_str()) != 0) {
            throw std::runtime_error("cannot make test certificates: " + command);
        }
        // A certificate for a name that is not the server's, trusted as its own anchor.
        const std::string other =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj "
            "/CN=other.test -addext subjectAltName=DNS:other.test,DNS:*.test -days 30 -keyout " +
            File("other-name.key") + " -out " + File("other-name.pem") + " 2>/dev/null";
        if (std::system(other.c_str()) != 0) {
            throw std::runtime_error("cannot make a certificate: " + other);
        }
    }
    std::string m_dir;
};

using Orvex::Testing::FreePort;
using Orvex::Testing::Listening;

// `openssl s_server` on loopback, echoing each line reversed; stopped with the object.
class OpenSslServer {
public:
    explicit OpenSslServer(std::vector<std::string> options) : m_port(FreePort()) {
        std::vector<std::string> arguments = {"openssl", "s_server", "-quiet",
                                              "-rev",    "-accept",  "127.0.0.1:" + std::to_string(m_port)};
        arguments.insert(arguments.end(), options.begin(), options.end());
        m_process = std::make_unique<Orvex::Testing::ChildService>(arguments, "/dev/null", m_port);
    }
    bool Running() const { return m_process->Started() && Listening(m_port); }
    int Port() const { return m_port; }

private:
    int m_port;
    std::unique_ptr<Orvex::Testing::ChildService> m_process;
};

// A peer that answers with fixed bytes and keeps everything written to it.
class ScriptedPeer : public apache::thrift::transport::TVirtualTransport<ScriptedPeer> {
public:
    explicit ScriptedPeer(std::string answer, uint32_t largestRead = UINT32_MAX)
        : m_answer(std::move(answer)), m_largestRead(largestRead) {}

    bool isOpen() const override { return true; }
    void open() override {}
    void close() override {}
    uint32_t read(uint8_t* buffer, uint32_t length) {
        const uint32_t count =
            static_cast<uint32_t>(std::min<size_t>({length, m_largestRead, m_answer.size() - m_position}));
        std::memcpy(buffer, m_answer.data() + m_position, count);
        m_position += count;
        ++m_reads;
        return count;
    }
    void write(const uint8_t* buffer, uint32_t length) {
        m_written.append(reinterpret_cast<const char*>(buffer), length);
    }
    void flush() override {}

    const std::string& Written() const { return m_written; }
    size_t Unread() const { return m_answer.size() - m_position; }
    int Reads() const { return m_reads; }
    void Append(const std::string& more) { m_answer += more; }

private:
    std::string m_answer;
    uint32_t m_largestRead;
    size_t m_position = 0;
    std::string m_written;
    int m_reads = 0;
};

// Opens a session and runs one query of integers over the transport, buffered as the driver's
// connections are; returns the first column.
inline std::vector<int32_t> QueryIds(std::shared_ptr<apache::thrift::transport::TTransport> transport,
                                     const std::string& sql) {
    namespace hs2 = apache::hive::service::cli::thrift;
    auto buffered = std::make_shared<apache::thrift::transport::TBufferedTransport>(transport, 65536, 65536);
    hs2::TCLIServiceClient client(std::make_shared<apache::thrift::protocol::TBinaryProtocol>(buffered));
    if (!buffered->isOpen()) {
        buffered->open();
    }
    hs2::TOpenSessionResp opened;
    client.OpenSession(opened, hs2::TOpenSessionReq());
    hs2::TExecuteStatementReq execute;
    execute.sessionHandle = opened.sessionHandle;
    execute.statement = sql;
    hs2::TExecuteStatementResp executed;
    client.ExecuteStatement(executed, execute);
    hs2::TFetchResultsReq fetch;
    fetch.operationHandle = executed.operationHandle;
    fetch.maxRows = 100000;
    hs2::TFetchResultsResp fetched;
    client.FetchResults(fetched, fetch);
    return fetched.results.columns.at(0).i32Val.values;
}

inline std::string Be32(uint32_t value) {
    const uint32_t big = htonl(value);
    return std::string(reinterpret_cast<const char*>(&big), 4);
}

}  // namespace Orvex::ThriftExtension::Testing
