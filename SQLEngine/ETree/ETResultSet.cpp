#include "SQLEngine/ETree/ETResultSet.h"

#include <utility>

#include "DSI/DSIException.h"
#include "DSI/IColumns.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETResultSetUnit = "ETResultSet";
}  // namespace

ETResultSet::ETResultSet(AEStatement* statement, bool ownsStatement, Support::SharedPtr<ETQuery> query)
    : m_statement(statement), m_ownsStatement(ownsStatement), m_query(std::move(query)), m_root(nullptr) {
    // Holds an owned statement until the description is made, so a throw does not leak it.
    Support::AutoPtr<AEStatement> owned(ownsStatement ? statement : nullptr);
    if (statement == nullptr || !m_query) {
        ThrowSEInvalidArgument(kETResultSetUnit, __LINE__);
    }
    m_root = m_query->GetRelationalRoot();
    m_columns = statement->GetAsQuery()->GetColumns();
    owned.release();
}

ETResultSet::~ETResultSet() {
    // The columns and the execution tree were made from the statement, so they go before it.
    m_columns.reset();
    m_root = nullptr;
    m_query = nullptr;
    if (m_ownsStatement) {
        delete m_statement;
    }
}

void ETResultSet::CloseCursor() {
    m_pieces.Forget();
    m_root->Close();
    m_isOpen = false;
}

bool ETResultSet::RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize) {
    ETDataRequest request(data);
    request.SetOffset(offset);
    request.SetMaxSize(maxSize);
    if (!ETRowPieces::IsPieceRead(*data, offset, maxSize)) {
        return m_root->RetrieveData(column, request);
    }
    return m_pieces.Serve(column, request,
                          [&](ETDataRequest& whole) { m_root->RetrieveData(column, whole); });
}

int64_t ETResultSet::GetRowCount() {
    return m_root->GetRowCount();
}

void ETResultSet::SetCursorType(uint32_t cursorType) {
    m_pieces.Forget();
    try {
        m_root->Open(static_cast<int32_t>(cursorType));
    } catch (...) {
        // The caller never holds a cursor that failed to open, so nothing else closes the tree: the
        // rows a sort or a DISTINCT already copied go now, not with the next execution.
        try {
            m_root->Close();
        } catch (...) {
        }
        throw;
    }
    m_isOpen = true;
}

bool ETResultSet::Move(uint32_t direction, int64_t offset) {
    if (!m_isOpen) {
        ThrowSEInvalidOperation("Move", kETResultSetUnit, __LINE__);
    }
    if (direction != DSI::FETCH_NEXT) {
        throw DSI::DSIException("ResultSetTraverseDirNotSupported",
                                {Support::NumberConverter::ConvertUInt32ToWString(direction)});
    }
    m_pieces.Forget();
    ETMoveRequest request{static_cast<int32_t>(direction), offset};
    return m_root->Move(request);
}

}  // namespace Orvex::SQLEngine
