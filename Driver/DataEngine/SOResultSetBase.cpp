#include "Driver/DataEngine/SOResultSetBase.h"

#include "DSI/OperationCanceledException.h"
#include "Driver/Core/SOHiveClient.h"
#include "Driver/Core/SOHiveQueryContext.h"
#include "Driver/Core/SOStatement.h"
#include "Driver/DataEngine/SOFetchThread.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* kResultSetBaseNamespace = "Orvex::SparkODBC";
constexpr const char* kResultSetBaseClass = "SOResultSetBase";
constexpr int32_t kResultSetBaseComponent = 100;

[[noreturn]] void ThrowResultSetIllegalOperation() {
    throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, kResultSetBaseComponent,
                                  u"QuarnIllegalOperation");
}

}  // namespace

SOResultSetBase::SOResultSetBase(SOStatement& statement, SOConnectionSettings& settings,
                                 SOHiveQueryContext& context)
    : m_statement(statement),
      m_client(statement.GetClient()),
      m_settings(settings),
      m_context(&context),
      m_log(statement.GetLog()),
      m_rowParsingRequired(m_client.IsRowParsingRequired()) {
    m_log->LogFunctionEntrance(kResultSetBaseNamespace, kResultSetBaseClass, "SOResultSetBase");
}

SOResultSetBase::~SOResultSetBase() {
    m_log->LogFunctionEntrance(kResultSetBaseNamespace, kResultSetBaseClass, "~SOResultSetBase");
    StopFetching();
}

void SOResultSetBase::StartOver(SOHiveQueryContext& fresh) {
    m_log->LogFunctionEntrance(kResultSetBaseNamespace, kResultSetBaseClass, "StartOver");
    StopFetching();
    m_blockRowCount = 0;
    m_context = &fresh;
}

void SOResultSetBase::StopFetching() {
    if (m_fetchThread) {
        m_fetchThread->Stop();
        try {
            m_fetchThread->Join();
        } catch (...) {
            // The thread's own destructor tries again; a destructor must not throw.
        }
        m_fetchThread.reset();
    }
    if (m_context->cursor) {
        m_context->cursor->currentBlock = nullptr;
    }
}

bool SOResultSetBase::RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize) {
    if (column >= m_context->retrievers.size() || m_context->cursor == nullptr ||
        m_context->cursor->currentBlock == nullptr) {
        ThrowResultSetIllegalOperation();
    }
    return m_context->retrievers[column]->RetrieveData(*data, m_currentRow + 1, offset, maxSize);
}

bool SOResultSetBase::HasRowCount() {
    m_log->LogFunctionEntrance(kResultSetBaseNamespace, kResultSetBaseClass, "HasRowCount");
    return false;
}

int64_t SOResultSetBase::GetRowCount() {
    m_log->LogFunctionEntrance(kResultSetBaseNamespace, kResultSetBaseClass, "GetRowCount");
    return -1;
}

DSI::IColumns* SOResultSetBase::GetSelectColumns() {
    m_log->LogFunctionEntrance(kResultSetBaseNamespace, kResultSetBaseClass, "GetSelectColumns");
    if (GetResultType() == DSI::RESULT_TYPE_ROW_COUNT) {
        return &m_noColumns;
    }
    return m_client.GetResultSetSchema(*m_context);
}

void SOResultSetBase::GetCatalogName(Support::orvex_wstring&) {
    ThrowResultSetIllegalOperation();
}

void SOResultSetBase::GetSchemaName(Support::orvex_wstring&) {
    ThrowResultSetIllegalOperation();
}

void SOResultSetBase::GetTableName(Support::orvex_wstring&) {
    ThrowResultSetIllegalOperation();
}

bool SOResultSetBase::IsOffsetSupported() {
    m_log->LogFunctionEntrance(kResultSetBaseNamespace, kResultSetBaseClass, "IsOffsetSupported");
    return false;
}

SOHiveClient& SOResultSetBase::GetClient() {
    m_log->LogFunctionEntrance(kResultSetBaseNamespace, kResultSetBaseClass, "GetClient");
    return m_client;
}

bool SOResultSetBase::HasStartedFetching() const {
    return m_fetchThread != nullptr;
}

void SOResultSetBase::DoCloseCursor() {
    m_log->LogFunctionEntrance(kResultSetBaseNamespace, kResultSetBaseClass, "DoCloseCursor");
    if (m_context->cursor) {
        m_context->cursor->currentBlock = nullptr;
    }
    m_blockRowCount = 0;
}

bool SOResultSetBase::MoveToBeforeFirstRow() {
    m_log->LogFunctionEntrance(kResultSetBaseNamespace, kResultSetBaseClass, "MoveToBeforeFirstRow");
    return false;
}

bool SOResultSetBase::MoveToNextRow() {
    if (m_context->IsCancelRequested()) {
        throw DSI::OperationCanceledException(kResultSetBaseComponent, u"QuarnQueryCancelled");
    }
    if (m_fetchThread) {
        SOResultCursor& cursor = *m_context->cursor;
        if (cursor.currentBlock != nullptr && ++cursor.currentRow < m_blockRowCount) {
            if (m_rowParsingRequired) {
                m_client.ParseCurrentRow(*m_context);
            }
            return true;
        }
    } else {
        if (!m_context->cursor) {
            // A statement without result columns still walks its (empty) blocks.
            m_context->cursor.reset(new SOResultCursor());
        }
        m_fetchThread.reset(new SOFetchThread(*m_context, m_client, m_log));
        try {
            m_fetchThread->Start();
        } catch (...) {
            // Nothing would ever fill a block: the next move tries to start a thread again.
            m_fetchThread.reset();
            throw;
        }
    }
    return TakeNextBlock();
}

bool SOResultSetBase::TakeNextBlock() {
    SOResultCursor& cursor = *m_context->cursor;
    // Cleared first, so that a failed hand-over leaves no block that the thread may be filling.
    cursor.currentBlock = nullptr;
    m_blockRowCount = 0;
    SORowBlock* block = m_fetchThread->GetNextBlock();
    if (block == nullptr) {
        return false;
    }
    cursor.currentBlock = block;
    cursor.currentRow = 0;
    m_blockRowCount = block->rowCount;
    if (m_rowParsingRequired) {
        m_client.ParseCurrentRow(*m_context);
    }
    return true;
}

}  // namespace Orvex::SparkODBC
