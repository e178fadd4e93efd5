// Reading a 100 MB reply stream from loopback through each of the driver's transports, beside a bare
// socket read of the same bytes. A peer thread serves the stream in the form each transport expects;
// the client reads it in 8 KiB pieces, as the protocol reads large values.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TSSLServerSocket.h>
#include <thrift/transport/TSSLSocket.h>
#include <thrift/transport/TServerSocket.h>
#include <thrift/transport/TSocket.h>

#include "Driver/ThriftExtension/TESettings.h"
#include "Driver/ThriftExtension/TETHttpClient.h"
#include "Driver/ThriftExtension/TETSSLSocket.h"
#include "Driver/ThriftExtension/TETSSLSocketFactory.h"
#include "Driver/ThriftExtension/TETSaslClientTransport.h"
#include "bench/FixedIterations.h"

namespace {

using namespace Orvex::ThriftExtension;
namespace transport = apache::thrift::transport;

constexpr uint32_t kStreamBytes = 100 * 1000 * 1000;
constexpr uint32_t kPiece = 8 * 1024;
constexpr uint32_t kFrame = 1024 * 1024;

const std::vector<uint8_t>& Payload() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> made(kFrame);
        for (size_t i = 0; i < made.size(); ++i) {
            made[i] = static_cast<uint8_t>(i * 131);
        }
        return made;
    }();
    return bytes;
}

std::string Be32(uint32_t value) {
    const uint32_t big = htonl(value);
    return std::string(reinterpret_cast<const char*>(&big), 4);
}

enum class Form { Bare, Sasl, Http };

// Serves one connection: reads what the client's login or request needs, then the stream.
void Serve(transport::TTransport& peer, Form form) {
    uint8_t scratch[4096];
    if (form == Form::Bare) {
        peer.readAll(scratch, 4);  // the request
    }
    if (form == Form::Sasl) {
        for (int message = 0; message < 2; ++message) {
            uint8_t header[5];
            peer.readAll(header, 5);
            const uint32_t length = ntohl(*reinterpret_cast<uint32_t*>(header + 1));
            peer.readAll(scratch, std::min<uint32_t>(length, sizeof scratch));
        }
        const std::string complete = std::string(1, '\x05') + Be32(0);
        peer.write(reinterpret_cast<const uint8_t*>(complete.data()), 5);
    }
    if (form == Form::Http) {
        std::string request;
        while (request.find("\r\n\r\n") == std::string::npos) {
            request.append(reinterpret_cast<char*>(scratch), peer.read(scratch, 1));
        }
        peer.readAll(scratch, 4);  // the body the client sent
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kStreamBytes) + "\r\n\r\n";
        peer.write(reinterpret_cast<const uint8_t*>(head.data()), static_cast<uint32_t>(head.size()));
    }
    for (uint32_t sent = 0; sent < kStreamBytes; sent += kFrame) {
        const uint32_t size = std::min(kFrame, kStreamBytes - sent);
        if (form == Form::Sasl) {
            const std::string length = Be32(size);
            peer.write(reinterpret_cast<const uint8_t*>(length.data()), 4);
        }
        peer.write(Payload().data(), size);
    }
    peer.flush();
}

// A listening socket whose peer thread serves each connection in turn.
class Peer {
public:
    Peer(Form form, std::shared_ptr<transport::TSSLSocketFactory> tls = nullptr) {
        m_server = tls ? std::make_shared<transport::TSSLServerSocket>("127.0.0.1", 0, tls)
                       : std::make_shared<transport::TServerSocket>("127.0.0.1", 0);
        m_server->listen();
        m_port = m_server->getPort();
        m_thread = std::thread([this, form] {
            try {
                while (true) {
                    auto client = m_server->accept();
                    Serve(*client, form);
                    client->close();
                }
            } catch (...) {
            }
        });
    }
    ~Peer() {
        // Closing before the thread has left accept would leave it waiting on a closed socket.
        m_server->interrupt();
        m_thread.join();
        m_server->close();
    }
    int Port() const { return m_port; }

private:
    std::shared_ptr<transport::TServerSocket> m_server;
    std::thread m_thread;
    int m_port = 0;
};

void Drain(transport::TTransport& reader, benchmark::State& state) {
    static std::vector<uint8_t> buffer(kPiece);
    uint32_t total = 0;
    while (total < kStreamBytes) {
        const uint32_t got = reader.read(buffer.data(), std::min(kPiece, kStreamBytes - total));
        if (got == 0) {
            state.SkipWithError("the stream ended early");
            return;
        }
        total += got;
    }
}

// Every reply stream answers a request; the peer waits for it before it streams.
void Request(transport::TTransport& writer) {
    writer.write(reinterpret_cast<const uint8_t*>("ping"), 4);
    writer.flush();
}

void SetRate(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStreamBytes);
}

// The least code doing the same work: recv into a 64 KiB buffer.
void BM_BareSocket(benchmark::State& state) {
    Peer peer(Form::Bare);
    std::vector<uint8_t> buffer(64 * 1024);
    for (auto _ : state) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(peer.Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        send(fd, "ping", 4, 0);
        uint64_t total = 0;
        ssize_t got = 0;
        while (total < kStreamBytes && (got = recv(fd, buffer.data(), buffer.size(), 0)) > 0) {
            total += static_cast<uint64_t>(got);
        }
        close(fd);
    }
    SetRate(state);
}

void BM_Binary(benchmark::State& state) {
    Peer peer(Form::Bare);
    for (auto _ : state) {
        auto socket = std::make_shared<transport::TSocket>("127.0.0.1", peer.Port());
        transport::TBufferedTransport buffered(socket, 64 * 1024, 64 * 1024);
        buffered.open();
        Request(buffered);
        Drain(buffered, state);
    }
    SetRate(state);
}

void BM_SaslUnwrapped(benchmark::State& state) {
    Peer peer(Form::Sasl);
    TESettings settings;
    settings.m_saslAuthMech = SASL_PLAIN;
    settings.m_userName = "bench";
    settings.m_password = "bench";
    settings.m_saslReadBufferSize = 64 * 1024;
    for (auto _ : state) {
        auto socket = std::make_shared<transport::TSocket>("127.0.0.1", peer.Port());
        TETSaslClientTransport sasl(socket, &settings, "localhost", nullptr);
        sasl.open();
        Drain(sasl, state);
    }
    SetRate(state);
}

// Certificates for the TLS peer, made once into a temporary directory.
std::string CertificateDirectory() {
    static const std::string directory = [] {
        char pattern[] = "/tmp/orvex-bench-certs-XXXXXX";
        const std::string made = mkdtemp(pattern) != nullptr ? pattern : "";
        const std::string command = std::string(ORVEX_MAKE_TEST_CERTS) + " " + made + " >/dev/null";
        if (made.empty() || std::system(command.c_str()) != 0) {
            return std::string();
        }
        std::atexit([] { std::filesystem::remove_all(CertificateDirectory()); });
        return made;
    }();
    return directory;
}

void BM_Tls(benchmark::State& state) {
    const std::string certificates = CertificateDirectory();
    if (certificates.empty()) {
        state.SkipWithError("no test certificates");
        return;
    }
    auto serverTls = std::make_shared<transport::TSSLSocketFactory>(transport::SSLTLS);
    serverTls->server(true);
    serverTls->loadCertificate((certificates + "/server.pem").c_str());
    serverTls->loadPrivateKey((certificates + "/server.key").c_str());
    Peer peer(Form::Bare, serverTls);
    TESettings settings;
    settings.m_trustedCertsPath = certificates + "/ca.pem";
    TETSSLSocketFactory factory(&settings, nullptr);
    for (auto _ : state) {
        auto socket = factory.newSocket("localhost", static_cast<uint16_t>(peer.Port()), nullptr);
        transport::TBufferedTransport buffered(socket, 64 * 1024, 64 * 1024);
        socket->open();
        Request(buffered);
        Drain(buffered, state);
    }
    SetRate(state);
}

void BM_Http(benchmark::State& state) {
    Peer peer(Form::Http);
    TESettings settings;
    settings.m_httpPath = "/cliservice";
    for (auto _ : state) {
        auto socket = std::make_shared<transport::TSocket>("127.0.0.1", peer.Port());
        socket->open();
        TETHttpClient http(socket, "127.0.0.1", std::to_string(peer.Port()), &settings, nullptr, nullptr);
        http.write(reinterpret_cast<const uint8_t*>("ping"), 4);
        http.flush();
        Drain(http, state);
    }
    SetRate(state);
}

}  // namespace

BENCHMARK(BM_BareSocket)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_Binary)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_SaslUnwrapped)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_Tls)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(OrvexBench::FixedIterations);
BENCHMARK(BM_Http)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(OrvexBench::FixedIterations);
