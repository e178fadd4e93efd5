#include "ODBC/QueryManagerBase.h"

#include <sql.h>
#include <sqlext.h>

#include "DSI/DSIDriverSingleton.h"
#include "DSI/IDriver.h"
#include "ODBC/AppDescriptor.h"
#include "ODBC/ForwardOnlyResultCursor.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/ODBCInternalException.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementAttributes.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"

namespace Orvex::ODBC {

namespace {

// Driver property 12: 1 lets SQLGetData read any column in any order; otherwise retrieval is ordered.
bool IsRetrievalOrdered() {
    DSI::IDriver* driver = DSI::GetDSIDriver();
    if (driver == nullptr) {
        return true;
    }
    try {
        return driver->GetProperty(12)->GetInt16Value() != 1;
    } catch (const Support::ErrorException&) {
        return true;
    }
}

}  // namespace

QueryManagerBase::QueryManagerBase(Statement& statement) : m_statement(statement) {}

QueryManagerBase::~QueryManagerBase() = default;

bool QueryManagerBase::MoveToNextResult() {
    return false;
}

uint16_t QueryManagerBase::GetNumParams() {
    return 0;
}

void QueryManagerBase::CreateCursor() {
    DSI::IResult* result = GetCurrentResult();
    if (result == nullptr) {
        throw ODBCInternalException("NoMoreDataToFetch");
    }
    StatementAttributes& attributes = m_statement.GetAttributes();
    if (attributes.GetAttributeData(SQL_ATTR_CURSOR_TYPE).GetUIntNativeValue() != SQL_CURSOR_FORWARD_ONLY) {
        throw ODBCInternalException("InvalidCursorType");
    }
    const bool variableBookmarks =
        attributes.GetAttributeData(SQL_ATTR_USE_BOOKMARKS).GetUIntNativeValue() == SQL_UB_VARIABLE;
    const uint64_t maxRows =
        StatementAttributes::ReadUnsigned(attributes.GetAttributeData(SQL_ATTR_MAX_ROWS));
    m_cursor.reset(new ForwardOnlyResultCursor(*result, m_statement.GetDiagManager(), variableBookmarks,
                                               IsRetrievalOrdered(), maxRows));
}

void QueryManagerBase::CloseCursor() {
    m_statement.GetCurrentARD().MarkBindingsChanged();
    m_cursor.reset();
}

SQLRETURN QueryManagerBase::Fetch(SQLSMALLINT orientation, SQLLEN offset, SQLULEN rowsetSize,
                                  SQLUSMALLINT* rowStatus, SQLULEN* rowsFetched) {
    if (m_cursor == nullptr) {
        CreateCursor();
    }
    return m_cursor->FetchScroll(orientation, offset, rowsetSize, m_statement.GetCurrentARD(), rowStatus,
                                 rowsFetched);
}

int64_t QueryManagerBase::GetRowNumber() {
    if (m_cursor == nullptr) {
        throw Support::ErrorException(static_cast<Support::DiagState>(42), Support::ODBC_COMPONENT_ID,
                                      "InvalidCursorPos");
    }
    return m_cursor->GetRowNumber();
}

void QueryManagerBase::GetData(uint16_t column, Support::SqlCData& target, SQLLEN* lengthOrIndicator) {
    if (m_cursor == nullptr) {
        throw Support::ErrorException(static_cast<Support::DiagState>(42), Support::ODBC_COMPONENT_ID,
                                      "InvalidCursorPos");
    }
    m_cursor->GetData(column, target, lengthOrIndicator);
}

bool QueryManagerBase::IsCursorOnRow() const {
    return m_cursor != nullptr && m_cursor->IsOnRowset();
}

}  // namespace Orvex::ODBC
