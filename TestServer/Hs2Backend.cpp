#include "TestServer/Hs2Backend.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "TestServer/Database.h"

namespace Orvex::TestServer {

Hs2Backend::Hs2Backend(Database& database, const ServerOptions& options)
    : m_options(options),
      m_runner(database, options.hiveVersion, options.sparkDescLayout, options.sparkLiteralTypes),
      m_catalog(database),
      m_faultsLeft(options.faultTimes) {}

Hs2Backend::~Hs2Backend() {
    std::map<std::string, std::shared_ptr<Operation>> operations;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        operations.swap(m_operations);
    }
    for (auto& entry : operations) {
        entry.second->Close();
    }
}

std::string Hs2Backend::RandomBytes() {
    std::string bytes(16, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("no random bytes for a handle");
    }
    return bytes;
}

std::shared_ptr<Session> Hs2Backend::OpenSession(hs2::TProtocolVersion::type protocol,
                                                 const std::string& user) {
    auto session = std::make_shared<Session>();
    session->guid = RandomBytes();
    session->secret = RandomBytes();
    session->protocol = protocol;
    session->user = user;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessions[session->guid] = session;
    return session;
}

std::shared_ptr<Session> Hs2Backend::FindSession(const hs2::TSessionHandle& handle) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_sessions.find(handle.sessionId.guid);
    if (it == m_sessions.end() || it->second->secret != handle.sessionId.secret) {
        return nullptr;
    }
    return it->second;
}

bool Hs2Backend::CloseSession(const hs2::TSessionHandle& handle) {
    std::shared_ptr<Session> session = FindSession(handle);
    if (session == nullptr) {
        return false;
    }
    std::vector<std::shared_ptr<Operation>> operations;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sessions.erase(session->guid);
        for (const std::string& guid : session->operations) {
            auto it = m_operations.find(guid);
            if (it != m_operations.end()) {
                operations.push_back(it->second);
                m_operations.erase(it);
            }
        }
        session->operations.clear();
    }
    for (auto& operation : operations) {
        operation->Close();
    }
    return true;
}

std::shared_ptr<Operation> Hs2Backend::NewOperation(Session& session, hs2::TOperationType::type type) {
    auto operation = std::make_shared<Operation>(type, session.protocol, RandomBytes(), RandomBytes());
    const std::string guid = operation->Handle().operationId.guid;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_operations[guid] = operation;
    session.operations.insert(guid);
    return operation;
}

std::shared_ptr<Operation> Hs2Backend::FindOperation(const hs2::TOperationHandle& handle) {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_operations.find(handle.operationId.guid);
    if (it == m_operations.end() || it->second->Secret() != handle.operationId.secret) {
        return nullptr;
    }
    return it->second;
}

bool Hs2Backend::CloseOperation(const hs2::TOperationHandle& handle) {
    std::shared_ptr<Operation> operation = FindOperation(handle);
    if (operation == nullptr) {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_operations.erase(handle.operationId.guid);
        for (auto& entry : m_sessions) {
            entry.second->operations.erase(handle.operationId.guid);
        }
    }
    operation->Close();
    return true;
}

size_t Hs2Backend::OpenOperationCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_operations.size();
}

Fault Hs2Backend::FaultFor(std::string& statement) {
    Fault own = Fault::TakeFromStatement(statement);
    if (own.kind != Fault::Kind::None) {
        return own;
    }
    // Reply faults of the command line meet calls, not statements.
    const bool forStatements =
        m_options.fault.kind != Fault::Kind::CatalogColumns && !m_options.fault.IsReplyFault();
    return forStatements ? TakeCommandLineFault() : Fault();
}

Fault Hs2Backend::CatalogFault() {
    return m_options.fault.kind == Fault::Kind::CatalogColumns ? TakeCommandLineFault() : Fault();
}

Fault Hs2Backend::TakeCommandLineFault() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_options.fault.kind == Fault::Kind::None || m_faultsLeft == 0) {
        return Fault();
    }
    if (m_faultsLeft > 0) {
        --m_faultsLeft;
    }
    return m_options.fault;
}

}  // namespace Orvex::TestServer
