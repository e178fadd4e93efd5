// Clients of the test server for its tests: the generated Thrift clients over a loopback socket, and
// a server started in-process per test.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TSocket.h>

#include "TCLIService.h"
#include "TestServer/TestServer.h"
#include "ThriftHive.h"

namespace Orvex::TestServer::Testing {

namespace hs2 = apache::hive::service::cli::thrift;

// What the server sent back to raw bytes, and whether it then closed the connection (rather than
// waiting for more).
struct RawAnswer {
    std::string received;
    bool closed = false;
};

inline RawAnswer RawExchange(int port, const std::string& bytes) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval timeout{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    RawAnswer answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size())) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) {
            answer.received.append(buffer, static_cast<size_t>(n));
        }
        answer.closed = n == 0;
    }
    close(fd);
    return answer;
}

inline std::string Be32(uint32_t value) {
    const uint32_t big = htonl(value);
    return std::string(reinterpret_cast<const char*>(&big), 4);
}

// A SASL PLAIN login, and the client side of its handshake.
struct PlainLogin {
    std::string user;
    std::string password;
};

inline std::string SaslMessage(uint8_t status, const std::string& payload) {
    const auto length = static_cast<uint32_t>(payload.size());
    std::string message(1, static_cast<char>(status));
    for (int shift = 24; shift >= 0; shift -= 8) {
        message += static_cast<char>(length >> shift & 0xFF);
    }
    return message + payload;
}

// One SASL negotiation message from the server: its status and its payload.
inline std::pair<uint8_t, std::string> ReadSaslMessage(apache::thrift::transport::TTransport& socket) {
    uint8_t header[5];
    socket.readAll(header, sizeof header);
    const uint32_t length = static_cast<uint32_t>(header[1]) << 24 | static_cast<uint32_t>(header[2]) << 16 |
                            static_cast<uint32_t>(header[3]) << 8 | header[4];
    std::string payload(std::min<uint32_t>(length, 64 * 1024), '\0');
    if (!payload.empty()) {
        socket.readAll(reinterpret_cast<uint8_t*>(payload.data()), static_cast<uint32_t>(payload.size()));
    }
    return {header[0], payload};
}

// Sends the login; returns the server's answer (its status, its payload).
inline std::pair<uint8_t, std::string> SaslPlainHandshake(apache::thrift::transport::TTransport& socket,
                                                          const PlainLogin& login) {
    const std::string request =
        SaslMessage(1, "PLAIN") + SaslMessage(2, std::string(1, '\0') + login.user + '\0' + login.password);
    socket.write(reinterpret_cast<const uint8_t*>(request.data()), static_cast<uint32_t>(request.size()));
    socket.flush();
    return ReadSaslMessage(socket);
}

// Raw bytes that a SASL server must refuse with `status` before it closes the connection.
inline void ExpectSaslRefusal(int port, const std::string& bytes, uint8_t status) {
    const RawAnswer answer = RawExchange(port, bytes);
    EXPECT_TRUE(answer.closed);
    ASSERT_GE(answer.received.size(), 5u);
    EXPECT_EQ(static_cast<uint8_t>(answer.received[0]), status);
    EXPECT_EQ(answer.received.substr(1, 4), Be32(static_cast<uint32_t>(answer.received.size() - 5)));
}

template <class Client>
struct Connection {
    std::shared_ptr<apache::thrift::transport::TSocket> socket;
    std::shared_ptr<apache::thrift::transport::TTransport> transport;
    std::unique_ptr<Client> client;

    // With a login, the connection authenticates with SASL PLAIN and then sends framed messages. A
    // given socket (TLS) replaces the plain one; a socket `loggedIn` already carries framed messages.
    explicit Connection(int port, const PlainLogin* login = nullptr,
                        std::shared_ptr<apache::thrift::transport::TSocket> over = nullptr,
                        bool loggedIn = false) {
        socket = over != nullptr ? std::move(over)
                                 : std::make_shared<apache::thrift::transport::TSocket>("127.0.0.1", port);
        socket->setRecvTimeout(20000);
        if (login != nullptr) {
            socket->open();
            const auto answer = SaslPlainHandshake(*socket, *login);
            EXPECT_EQ(answer.first, 5) << answer.second;
            transport = std::make_shared<apache::thrift::transport::TFramedTransport>(socket);
        } else if (loggedIn) {
            transport = std::make_shared<apache::thrift::transport::TFramedTransport>(socket);
        } else {
            transport = std::make_shared<apache::thrift::transport::TBufferedTransport>(socket);
        }
        client =
            std::make_unique<Client>(std::make_shared<apache::thrift::protocol::TBinaryProtocol>(transport));
        if (!transport->isOpen()) {  // a TLS socket refuses a second open
            transport->open();
        }
    }
    Client* operator->() { return client.get(); }
};

// A HiveServer2 session on its own connection, with the calls the tests repeat.
class Hs2Session {
public:
    Hs2Session(int port,
               hs2::TProtocolVersion::type version = hs2::TProtocolVersion::HIVE_CLI_SERVICE_PROTOCOL_V8,
               const PlainLogin* login = nullptr,
               std::shared_ptr<apache::thrift::transport::TSocket> socket = nullptr, bool loggedIn = false)
        : connection(port, login, std::move(socket), loggedIn) {
        hs2::TOpenSessionReq req;
        req.client_protocol = version;
        req.__set_username("tester");
        connection->OpenSession(opened, req);
        EXPECT_EQ(opened.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS) << opened.status.errorMessage;
        handle = opened.sessionHandle;
    }

    hs2::TExecuteStatementResp Execute(const std::string& sql, bool async = false) {
        hs2::TExecuteStatementReq req;
        req.sessionHandle = handle;
        req.statement = sql;
        req.__set_runAsync(async);
        hs2::TExecuteStatementResp resp;
        connection->ExecuteStatement(resp, req);
        return resp;
    }

    // Runs a statement that must succeed and returns its operation.
    hs2::TOperationHandle Run(const std::string& sql) {
        hs2::TExecuteStatementResp resp = Execute(sql);
        EXPECT_EQ(resp.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS)
            << sql << ": " << resp.status.errorMessage;
        return resp.operationHandle;
    }

    hs2::TFetchResultsResp Fetch(
        const hs2::TOperationHandle& operation, int64_t maxRows,
        hs2::TFetchOrientation::type orientation = hs2::TFetchOrientation::FETCH_NEXT) {
        hs2::TFetchResultsReq req;
        req.operationHandle = operation;
        req.orientation = orientation;
        req.maxRows = maxRows;
        hs2::TFetchResultsResp resp;
        connection->FetchResults(resp, req);
        return resp;
    }

    hs2::TTableSchema Schema(const hs2::TOperationHandle& operation) {
        hs2::TGetResultSetMetadataReq req;
        req.operationHandle = operation;
        hs2::TGetResultSetMetadataResp resp;
        connection->GetResultSetMetadata(resp, req);
        EXPECT_EQ(resp.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS) << resp.status.errorMessage;
        return resp.schema;
    }

    // Every row of a result as text cells ("NULL" for NULL), whichever form the blocks take.
    std::vector<std::vector<std::string>> Rows(const hs2::TOperationHandle& operation,
                                               int64_t maxRows = 1000);

    Connection<hs2::TCLIServiceClient> connection;
    hs2::TOpenSessionResp opened;
    hs2::TSessionHandle handle;
};

// A server started for one test and stopped after it.
class TestServerTest : public ::testing::Test {
protected:
    void SetUp() override { StartServer(ServerOptions()); }
    void StartServer(const ServerOptions& options) {
        server = std::make_unique<TestServer>(options);
        server->Start();
    }

    std::unique_ptr<TestServer> server;
};

namespace detail {

inline bool IsNull(const std::string& nulls, size_t row) {
    return row / 8 < nulls.size() && (static_cast<unsigned char>(nulls[row / 8]) >> (row % 8) & 1) != 0;
}

template <class Number>
std::string NumberText(Number value) {
    if constexpr (std::is_same_v<Number, bool>) {
        return value ? "true" : "false";
    } else {
        char buffer[32];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
}

template <class Column>
void AppendColumn(const Column& column, size_t c, std::vector<std::vector<std::string>>& rows, size_t first) {
    for (size_t r = 0; r < column.values.size(); ++r) {
        if (rows.size() <= first + r) {
            rows.resize(first + r + 1);
        }
        auto& row = rows[first + r];
        row.resize(std::max(row.size(), c + 1));
        if (IsNull(column.nulls, r)) {
            row[c] = "NULL";
        } else if constexpr (std::is_same_v<Column, hs2::TStringColumn> ||
                             std::is_same_v<Column, hs2::TBinaryColumn>) {
            row[c] = column.values[r];
        } else {
            row[c] = NumberText(column.values[r]);
        }
    }
}

template <class Value>
std::string CellText(const Value& value) {
    if (!value.__isset.value) {
        return "NULL";
    }
    if constexpr (std::is_same_v<Value, hs2::TStringValue>) {
        return value.value;
    } else {
        return NumberText(value.value);
    }
}

}  // namespace detail

inline std::vector<std::vector<std::string>> Hs2Session::Rows(const hs2::TOperationHandle& operation,
                                                              int64_t maxRows) {
    std::vector<std::vector<std::string>> rows;
    while (true) {
        hs2::TFetchResultsResp resp = Fetch(operation, maxRows);
        EXPECT_EQ(resp.status.statusCode, hs2::TStatusCode::SUCCESS_STATUS) << resp.status.errorMessage;
        const size_t first = rows.size();
        const hs2::TRowSet& set = resp.results;
        EXPECT_EQ(set.startRowOffset, static_cast<int64_t>(first));
        size_t added = 0;
        if (set.__isset.columns) {
            for (size_t c = 0; c < set.columns.size(); ++c) {
                const hs2::TColumn& column = set.columns[c];
                if (column.__isset.boolVal)
                    detail::AppendColumn(column.boolVal, c, rows, first);
                if (column.__isset.byteVal)
                    detail::AppendColumn(column.byteVal, c, rows, first);
                if (column.__isset.i16Val)
                    detail::AppendColumn(column.i16Val, c, rows, first);
                if (column.__isset.i32Val)
                    detail::AppendColumn(column.i32Val, c, rows, first);
                if (column.__isset.i64Val)
                    detail::AppendColumn(column.i64Val, c, rows, first);
                if (column.__isset.doubleVal)
                    detail::AppendColumn(column.doubleVal, c, rows, first);
                if (column.__isset.stringVal)
                    detail::AppendColumn(column.stringVal, c, rows, first);
                if (column.__isset.binaryVal)
                    detail::AppendColumn(column.binaryVal, c, rows, first);
            }
            added = rows.size() - first;
        } else {
            for (const hs2::TRow& row : set.rows) {
                std::vector<std::string> cells;
                for (const hs2::TColumnValue& value : row.colVals) {
                    if (value.__isset.boolVal)
                        cells.push_back(detail::CellText(value.boolVal));
                    else if (value.__isset.byteVal)
                        cells.push_back(detail::CellText(value.byteVal));
                    else if (value.__isset.i16Val)
                        cells.push_back(detail::CellText(value.i16Val));
                    else if (value.__isset.i32Val)
                        cells.push_back(detail::CellText(value.i32Val));
                    else if (value.__isset.i64Val)
                        cells.push_back(detail::CellText(value.i64Val));
                    else if (value.__isset.doubleVal)
                        cells.push_back(detail::CellText(value.doubleVal));
                    else
                        cells.push_back(detail::CellText(value.stringVal));
                }
                rows.push_back(std::move(cells));
            }
            added = set.rows.size();
        }
        if (added == 0 || !resp.hasMoreRows) {
            return rows;
        }
    }
}

}  // namespace Orvex::TestServer::Testing
