// Hs2Backend: the state that every HiveServer2 connection shares: the data, the sessions and their
// operations, and the fault plan.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "TestServer/Catalog.h"
#include "TestServer/Fault.h"
#include "TestServer/Operation.h"
#include "TestServer/ServerOptions.h"
#include "TestServer/Session.h"
#include "TestServer/StatementRunner.h"

namespace Orvex::TestServer {

class Database;

class Hs2Backend {
public:
    Hs2Backend(Database& database, const ServerOptions& options);
    ~Hs2Backend();

    const ServerOptions& Options() const { return m_options; }
    StatementRunner& Runner() { return m_runner; }
    Catalog& GetCatalog() { return m_catalog; }

    std::shared_ptr<Session> OpenSession(hs2::TProtocolVersion::type protocol, const std::string& user);
    // Null when the handle names no open session.
    std::shared_ptr<Session> FindSession(const hs2::TSessionHandle& handle);
    // Closes the session and every operation it has open; false when there was none.
    bool CloseSession(const hs2::TSessionHandle& handle);

    std::shared_ptr<Operation> NewOperation(Session& session, hs2::TOperationType::type type);
    std::shared_ptr<Operation> FindOperation(const hs2::TOperationHandle& handle);
    bool CloseOperation(const hs2::TOperationHandle& handle);
    // Operations that clients opened and have not closed, their sessions' included.
    size_t OpenOperationCount();

    // The fault a statement meets: its own, else the command line's while that has uses left.
    Fault FaultFor(std::string& statement);
    // The command line's catalog fault while that has uses left; None for any other.
    Fault CatalogFault();

private:
    static std::string RandomBytes();
    Fault TakeCommandLineFault();

    const ServerOptions m_options;
    StatementRunner m_runner;
    Catalog m_catalog;

    std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<Session>> m_sessions;
    std::map<std::string, std::shared_ptr<Operation>> m_operations;
    int64_t m_faultsLeft;
};

}  // namespace Orvex::TestServer
