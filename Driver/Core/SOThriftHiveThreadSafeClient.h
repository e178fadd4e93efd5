// SOThriftHiveThreadSafeClient: one HiveServer1 connection; the calls the driver makes run under the
// connection's lock with profile lines, the others are the generated client's own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Driver/ThriftExtension/TEStreamGuard.h"
#include "Support/CriticalSection.h"
#include "ThriftHive.h"

namespace apache::thrift::protocol {
class TProtocol;
}  // namespace apache::thrift::protocol
namespace apache::thrift::transport {
class TSocket;
}  // namespace apache::thrift::transport

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

class SOThriftHiveThreadSafeClient : public Apache::Hadoop::Hive::ThriftHiveClient {
public:
    // The protocol serves both directions; its transport is opened by the caller afterwards. The
    // logger is borrowed and must outlive this object.
    // The socket, where given, is the one the protocol's transport talks over, and
    // socketTimeoutMilliseconds (0: for ever) the connection's own time-out, which each call gets as
    // SOCallTimeout cuts it.
    SOThriftHiveThreadSafeClient(std::shared_ptr<apache::thrift::protocol::TProtocol> in_protocol,
                                 Support::ILogger* log,
                                 std::shared_ptr<apache::thrift::transport::TSocket> socket = nullptr,
                                 int socketTimeoutMilliseconds = 0);
    ~SOThriftHiveThreadSafeClient() override;

    SOThriftHiveThreadSafeClient(const SOThriftHiveThreadSafeClient&) = delete;
    SOThriftHiveThreadSafeClient& operator=(const SOThriftHiveThreadSafeClient&) = delete;

    // Exceptions reach the caller unchanged, after the lock was left; a request that never left (the
    // connection was closed, the server closed it or sent bytes no call asked for, or the transport
    // failed while the request was written) fails with SORequestNotSentException, so that a caller
    // knows the request may be sent again on a new connection. clean is a short call (SOCallTimeout).
    // A query's rows and schema live on the connection, so execute, the fetches, getSchema and clean
    // of one query must run on this same object.
    void execute(const std::string& in_query) override;
    void fetchOne(std::string& out_row) override;
    void fetchN(std::vector<std::string>& out_rows, int32_t in_numRows) override;
    void fetchAll(std::vector<std::string>& out_rows) override;
    void getSchema(Apache::Hadoop::Hive::Schema& out_schema) override;
    void clean() override;
    void get_all_databases(std::vector<std::string>& out_names) override;
    void get_all_tables(std::vector<std::string>& out_names, const std::string& in_dbName) override;
    void get_schema(std::vector<Apache::Hadoop::Hive::FieldSchema>& out_fields, const std::string& in_dbName,
                    const std::string& in_tableName) override;

    // Whether the server closed the connection while it was idle; false without a known socket. Only
    // for a connection that no one uses meanwhile (one in the pool).
    bool PeerClosed() const;

private:
    // Runs the call under the lock, with the socket time-out SOCallTimeout gives it.
    template <class Call>
    void Locked(const char* in_function, Call&& in_call, bool shortCall = false);

    Support::CriticalSection m_lock;
    Support::ILogger* m_log;
    std::shared_ptr<apache::thrift::transport::TSocket> m_socket;
    int m_socketTimeoutMilliseconds;
    ThriftExtension::TEStreamGuard m_stream;
};

}  // namespace Orvex::SparkODBC
