#include "SQLEngine/ETree/ETProcedureResult.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/ETree/Relational/ETProcedure.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETProcedureResultUnit = "ETProcedureResult";
}  // namespace

ETProcedureResult::ETProcedureResult(AEStatement* statement, bool ownsStatement,
                                     Support::SharedPtr<ETProcedureCall> call)
    : m_statement(statement), m_ownsStatement(ownsStatement), m_call(std::move(call)) {
    // Holds an owned statement until the result is known, so a throw does not leak it.
    Support::AutoPtr<AEStatement> owned(ownsStatement ? statement : nullptr);
    if (statement == nullptr || !m_call) {
        ThrowSEInvalidArgument(kETProcedureResultUnit, __LINE__);
    }
    m_current = Procedure().GetCurrentResult();
    owned.release();
}

ETProcedureResult::~ETProcedureResult() {
    // The tree was made from the statement, so it goes first.
    m_current = nullptr;
    m_call = nullptr;
    if (m_ownsStatement) {
        delete m_statement;
    }
}

ETProcedure& ETProcedureResult::Procedure() const {
    // A call node takes no child but a procedure node.
    return static_cast<ETProcedure&>(*m_call->GetProcedureNode());
}

void ETProcedureResult::CloseCursor() {
    m_current->CloseCursor();
    Procedure().Close();
}

void ETProcedureResult::SetDataNeeded(uint16_t column, bool isNeeded) {
    m_current->SetDataNeeded(column, isNeeded);
}

bool ETProcedureResult::GetDataNeeded(uint16_t column) {
    return m_current->GetDataNeeded(column);
}

bool ETProcedureResult::RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset,
                                     int64_t maxSize) {
    return m_current->RetrieveData(column, data, offset, maxSize);
}

bool ETProcedureResult::MarkCell(uint16_t column) {
    return m_current->MarkCell(column);
}

bool ETProcedureResult::HasRowCount() {
    return m_current->HasRowCount();
}

int64_t ETProcedureResult::GetRowCount() {
    return m_current->GetRowCount();
}

DSI::IColumns* ETProcedureResult::GetSelectColumns() {
    return m_current->GetSelectColumns();
}

void ETProcedureResult::SetCursorType(uint32_t cursorType) {
    ETProcedure& procedure = Procedure();
    if (!procedure.IsOpen()) {
        procedure.Open(static_cast<int32_t>(cursorType));
    }
    m_current = procedure.GetCurrentResult();
    m_current->SetCursorType(cursorType);
}

bool ETProcedureResult::Move(uint32_t direction, int64_t offset) {
    return m_current->Move(direction, offset);
}

}  // namespace Orvex::SQLEngine
