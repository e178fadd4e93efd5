#include "ODBC/StatementStateCursor.h"

#include "ODBC/AppDescriptor.h"
#include "ODBC/AppDescriptorRecord.h"
#include "ODBC/CopyAttributeDataToBuffer.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/QueryManagerBase.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementAttributes.h"
#include "ODBC/StatementState1.h"
#include "ODBC/StatementState3.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/TypedDataWrapper/SqlCDataPool.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

namespace Orvex::ODBC {

using Support::CriticalSectionLock;

namespace {

constexpr const char* kStatementStateCursorClass = "StatementStateCursor";
constexpr int32_t kCancelTreatedAsClose = 10;                       // 01S05
constexpr int32_t kInvalidDescriptorIndex = 19;                     // 07009
constexpr int32_t kStatementStateCursorInvalidCursorPosition = 98;  // HY109

QueryManagerBase& RequireQueryManager(Statement& statement) {
    QueryManagerBase* queryManager = statement.GetQueryManager();
    if (queryManager == nullptr) {
        throw ODBCInternalException("InvalidQueryMgr");
    }
    return *queryManager;
}

}  // namespace

StatementStateCursor::StatementStateCursor(Statement& statement)
    : StatementState(statement), m_getDataTarget(Support::SqlCDataPool::GetInstance().Get(SQL_C_DEFAULT)) {}

StatementStateCursor::~StatementStateCursor() {
    if (m_getDataTarget) {
        Support::SqlCDataPool::GetInstance().Return(m_getDataTarget);
    }
}

StatementState::Next StatementStateCursor::SQLCancel() {
    LogEntrance(kStatementStateCursorClass, "SQLCancel");
    if (m_statement.IsInCall()) {
        // Another thread runs a call: it is only asked to stop, and cleans up itself.
        if (QueryManagerBase* queryManager = m_statement.GetQueryManager()) {
            queryManager->Cancel();
        }
        return nullptr;
    }
    if (m_statement.GetDiagManager().IsODBC2Behavior()) {
        m_statement.GetDiagManager().PostWarning(static_cast<Support::DiagState>(kCancelTreatedAsClose),
                                                 Support::ODBC_COMPONENT_ID, "CancelTreatedAsCloseWarn", -1,
                                                 -1);
        return CloseCursor();
    }
    return nullptr;
}

StatementState::Next StatementStateCursor::SQLCloseCursor() {
    LogEntrance(kStatementStateCursorClass, "SQLCloseCursor");
    return CloseCursor();
}

StatementState::Next StatementStateCursor::CloseCursor() {
    RequireQueryManager(m_statement).CloseCursor();
    if (m_statement.IsPrepared()) {
        m_statement.GetAttributes().RevertAdjustedValues();
        return Next(new StatementState3(m_statement));
    }
    m_statement.SetQueryManager(nullptr);
    m_statement.GetAttributes().RevertAdjustedValues();
    return Next(new StatementState1(m_statement));
}

StatementState::Result StatementStateCursor::SQLColAttributeW(
    SQLUSMALLINT columnNumber, SQLUSMALLINT fieldIdentifier, SQLPOINTER characterAttribute,
    SQLSMALLINT bufferLength, SQLSMALLINT* stringLength, SQLLEN* numericAttribute) {
    CriticalSectionLock irdLock(m_statement.GetIRD().GetLock());
    return DoSQLColAttribute(columnNumber, fieldIdentifier, characterAttribute, bufferLength, stringLength,
                             numericAttribute);
}

StatementState::Result StatementStateCursor::EndTransaction(SQLSMALLINT completionType) {
    LogEntrance(kStatementStateCursorClass, "EndTransaction");
    switch (GetCursorBehavior(completionType)) {
    case SQL_CB_DELETE:
        RequireQueryManager(m_statement).CloseCursor();
        return {Next(new StatementState1(m_statement)), SQL_SUCCESS};
    case SQL_CB_CLOSE:
        RequireQueryManager(m_statement).CloseCursor();
        if (m_statement.IsPrepared()) {
            return {Next(new StatementState3(m_statement)), SQL_SUCCESS};
        }
        return {Next(new StatementState1(m_statement)), SQL_SUCCESS};
    default:
        return {nullptr, SQL_SUCCESS};
    }
}

StatementState::Result StatementStateCursor::SQLExecDirectW(SQLWCHAR*, SQLINTEGER) {
    LogEntrance(kStatementStateCursorClass, "SQLExecDirectW");
    Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
}

StatementState::Result StatementStateCursor::SQLExecute() {
    LogEntrance(kStatementStateCursorClass, "SQLExecute");
    if (m_statement.IsPrepared()) {
        Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
    }
    Fail(StatementDiag::FunctionSequence, "FuncSeqErr");
}

StatementState::Next StatementStateCursor::SQLFreeStmt(SQLUSMALLINT option) {
    if (option != SQL_CLOSE) {
        return StatementState::SQLFreeStmt(option);
    }
    LogEntrance(kStatementStateCursorClass, "SQLFreeStmt");
    return CloseCursor();
}

StatementState::Result StatementStateCursor::SQLGetData(SQLUSMALLINT columnNumber, SQLSMALLINT targetType,
                                                        SQLPOINTER targetValue, SQLLEN bufferLength,
                                                        SQLLEN* strLenOrInd) {
    if (bufferLength < 0 && targetValue != nullptr) {
        Fail(StatementDiag::InvalidStringOrBufferLength, "InvalidStrOrBuffLen");
    }
    if (targetType != SQL_ARD_TYPE && targetType != SQL_C_DEFAULT &&
        !Support::TypeConversionInfo::IsCTypeSupported(targetType)) {
        Fail(StatementDiag::InvalidBufferType, "SqlCTypeNotSupported");
    }
    Support::SqlCDataPool& pool = Support::SqlCDataPool::GetInstance();
    const Support::SqlCTypeMetadata* recordMetadata = nullptr;
    int16_t cType = targetType;
    AppDescriptor& ard = m_statement.GetCurrentARD();
    {
        CriticalSectionLock ardLock(ard.GetLock());
        if (targetType == SQL_ARD_TYPE || targetType == SQL_C_DEFAULT) {
            AppDescriptorRecord* record = ard.GetRecord(columnNumber);
            if (targetType == SQL_ARD_TYPE) {
                if (record == nullptr) {
                    Fail(kInvalidDescriptorIndex, "InvalidDescIndex");
                }
                cType = record->GetCData().GetMetadata().GetCType();
            }
            if (record != nullptr) {
                recordMetadata = &record->GetCData().GetMetadata();
            }
        }
        if (m_getDataTarget->GetMetadata().GetCType() != cType) {
            Support::AutoPtr<Support::SqlCData> target = pool.Get(cType);
            pool.Return(m_getDataTarget);
            m_getDataTarget = std::move(target);
        }
        Support::SqlCTypeMetadata& metadata = m_getDataTarget->GetMetadata();
        if (recordMetadata != nullptr) {
            metadata.SetLength(recordMetadata->GetLength());
            metadata.SetPrecision(recordMetadata->GetPrecision());
            metadata.SetScale(recordMetadata->GetScale());
        } else if (cType == SQL_C_CHAR) {
            metadata.SetLength(static_cast<uint64_t>(bufferLength));
        }
    }
    m_getDataTarget->Reset();
    m_getDataTarget->SetDataPointer(targetValue);
    m_getDataTarget->GetMetadata().SetOctetLength(static_cast<uint64_t>(bufferLength < 0 ? 0 : bufferLength));
    RequireQueryManager(m_statement).GetData(columnNumber, *m_getDataTarget, strLenOrInd);
    return {nullptr, SQL_SUCCESS};
}

void StatementStateCursor::SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                           SQLINTEGER* stringLength) {
    LogEntrance(kStatementStateCursorClass, "SQLGetStmtAttrW");
    if (attribute != SQL_ATTR_ROW_NUMBER) {
        StatementState::SQLGetStmtAttrW(attribute, value, bufferLength, stringLength);
        return;
    }
    const int64_t row = RequireQueryManager(m_statement).GetRowNumber();
    const auto data = Support::AttributeData::MakeNewUIntNative(static_cast<uint64_t>(row < 0 ? 0 : row));
    CopyAttributeDataToBuffer(&m_statement.GetDiagManager(), *data, bufferLength, value, stringLength);
}

StatementState::Result StatementStateCursor::SQLMoreResults() {
    LogEntrance(kStatementStateCursorClass, "SQLMoreResults");
    return MoveToNextResult(true);
}

StatementState::Result StatementStateCursor::SQLPrepareW(SQLWCHAR*, SQLINTEGER) {
    LogEntrance(kStatementStateCursorClass, "SQLPrepareW");
    Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
}

void StatementStateCursor::SQLSetCursorNameW(SQLWCHAR*, SQLSMALLINT) {
    LogEntrance(kStatementStateCursorClass, "SQLSetCursorNameW");
    Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
}

StatementState::Result StatementStateCursor::SQLSetPos(SQLSETPOSIROW, SQLUSMALLINT, SQLUSMALLINT) {
    LogEntrance(kStatementStateCursorClass, "SQLSetPos");
    if (StatementAttributes::ReadUnsigned(
            m_statement.GetAttributes().GetAttributeData(SQL_ATTR_CURSOR_TYPE)) != SQL_CURSOR_FORWARD_ONLY) {
        throw ODBCInternalException("InvalidCursorType");
    }
    // A forward-only, read-only cursor has no position to act on.
    if (RequireQueryManager(m_statement).IsCursorOnRow()) {
        Fail(kStatementStateCursorInvalidCursorPosition, "InvalidForwardSetPosOper");
    }
    Fail(kStatementStateCursorInvalidCursorPosition, "InvalidCursorPos");
}

void StatementStateCursor::SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) {
    LogEntrance(kStatementStateCursorClass, "SQLSetStmtAttrW");
    SetNonCursorAttribute(attribute, value, stringLength, StatementDiag::InvalidCursorState,
                          "InvalidCursorState");
}

bool StatementStateCursor::HasOpenCursor() {
    LogEntrance(kStatementStateCursorClass, "HasOpenCursor");
    return true;
}

StatementState::Result StatementStateCursor::ExecuteCatalogFunction(int32_t, std::vector<Support::Variant>&) {
    LogEntrance(kStatementStateCursorClass, "ExecuteCatalogFunction");
    Fail(StatementDiag::InvalidCursorState, "InvalidCursorState");
}

SQLRETURN StatementStateCursor::DoFetch(SQLSMALLINT fetchOrientation, SQLLEN fetchOffset) {
    QueryManagerBase& queryManager = RequireQueryManager(m_statement);
    AppDescriptor& ard = m_statement.GetCurrentARD();
    ImplRowDescriptor& ird = m_statement.GetIRD();
    CriticalSectionLock ardLock(ard.GetLock());
    CriticalSectionLock irdLock(ird.GetLock());
    return queryManager.Fetch(fetchOrientation, fetchOffset, ard.GetHeader().arraySize,
                              ird.GetHeader().arrayStatusPtr, ird.GetHeader().rowsProcessedPtr);
}

SQLRETURN StatementStateCursor::DoExtendedFetch(SQLUSMALLINT fetchOrientation, SQLLEN fetchOffset,
                                                SQLULEN* rowCount, SQLUSMALLINT* rowStatusArray) {
    QueryManagerBase& queryManager = RequireQueryManager(m_statement);
    const uint64_t rowsetSize =
        StatementAttributes::ReadUnsigned(m_statement.GetAttributes().GetAttributeData(SQL_ROWSET_SIZE));
    SQLULEN fetched = 0;
    SQLRETURN rc = SQL_SUCCESS;
    {
        AppDescriptor& ard = m_statement.GetCurrentARD();
        CriticalSectionLock ardLock(ard.GetLock());
        rc = queryManager.Fetch(static_cast<SQLSMALLINT>(fetchOrientation), fetchOffset, rowsetSize,
                                rowStatusArray, &fetched);
    }
    if (rowCount != nullptr) {
        *rowCount = fetched;
    }
    return rc;
}

}  // namespace Orvex::ODBC
