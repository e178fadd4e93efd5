// StatementState: one ODBC statement state; each operation checks a call for that state, carries it
// out and names the state the statement moves to.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "Support/AutoPtr.h"
#include "Support/DiagState.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class ErrorException;
class Variant;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class QueryManager;
class Statement;

// The statement holds the state and calls it inside its call frame (statement locks held, diagnostics
// cleared). An operation that throws leaves the current state installed; the statement posts the error.
// A next state of null means "stay".
class StatementState {
public:
    using Next = Support::AutoPtr<StatementState>;
    using Result = std::pair<Next, SQLRETURN>;

    explicit StatementState(Statement& statement);
    virtual ~StatementState();

    StatementState(const StatementState&) = delete;
    StatementState& operator=(const StatementState&) = delete;

    virtual void SQLBindCol(SQLUSMALLINT columnNumber, SQLSMALLINT targetType, SQLPOINTER targetValue,
                            SQLLEN bufferLength, SQLLEN* strLenOrInd);
    virtual void SQLBindParameter(SQLUSMALLINT parameterNumber, SQLSMALLINT inputOutputType,
                                  SQLSMALLINT valueType, SQLSMALLINT parameterType, SQLULEN columnSize,
                                  SQLSMALLINT decimalDigits, SQLPOINTER parameterValue, SQLLEN bufferLength,
                                  SQLLEN* strLenOrInd);
    // May run on another thread while a long call of the statement is working: it must touch nothing
    // but the query manager's cancel.
    virtual Next SQLCancel();
    virtual Next SQLCloseCursor();
    virtual Result SQLColAttributeW(SQLUSMALLINT columnNumber, SQLUSMALLINT fieldIdentifier,
                                    SQLPOINTER characterAttribute, SQLSMALLINT bufferLength,
                                    SQLSMALLINT* stringLength, SQLLEN* numericAttribute) = 0;
    virtual void SQLDescribeColW(SQLUSMALLINT columnNumber, SQLWCHAR* columnName, SQLSMALLINT bufferLength,
                                 SQLSMALLINT* nameLength, SQLSMALLINT* dataType, SQLULEN* columnSize,
                                 SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable);
    virtual void SQLDescribeParam(SQLUSMALLINT parameterNumber, SQLSMALLINT* dataType, SQLULEN* parameterSize,
                                  SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable);
    // completionType: SQL_COMMIT or SQL_ROLLBACK.
    virtual Result EndTransaction(SQLSMALLINT completionType) = 0;
    virtual Result SQLExecDirectW(SQLWCHAR* statementText, SQLINTEGER textLength) = 0;
    virtual Result SQLExecute() = 0;
    virtual Result SQLExtendedFetch(SQLUSMALLINT fetchOrientation, SQLLEN fetchOffset, SQLULEN* rowCount,
                                    SQLUSMALLINT* rowStatusArray);
    virtual Result SQLFetch() = 0;
    virtual Result SQLFetchScroll(SQLSMALLINT fetchOrientation, SQLLEN fetchOffset) = 0;
    virtual Next SQLFreeStmt(SQLUSMALLINT option);
    virtual void SQLGetCursorNameW(SQLWCHAR* cursorName, SQLSMALLINT bufferLength, SQLSMALLINT* nameLength);
    virtual Result SQLGetData(SQLUSMALLINT columnNumber, SQLSMALLINT targetType, SQLPOINTER targetValue,
                              SQLLEN bufferLength, SQLLEN* strLenOrInd) = 0;
    virtual void SQLGetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                 SQLINTEGER* stringLength);
    virtual Result SQLMoreResults() = 0;
    virtual void SQLNumParams(SQLSMALLINT* parameterCount);
    virtual void SQLNumResultCols(SQLSMALLINT* columnCount);
    virtual Result SQLParamData(SQLPOINTER* valuePtr);
    virtual Result SQLPrepareW(SQLWCHAR* statementText, SQLINTEGER textLength);
    virtual Result SQLPutData(SQLPOINTER data, SQLLEN strLenOrInd);
    virtual SQLRETURN SQLRowCount(SQLLEN* rowCount);
    virtual void SQLSetCursorNameW(SQLWCHAR* cursorName, SQLSMALLINT nameLength);
    virtual Result SQLSetPos(SQLSETPOSIROW rowNumber, SQLUSMALLINT operation, SQLUSMALLINT lockType) = 0;
    virtual void SQLSetStmtAttrW(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength);
    virtual bool HasOpenCursor();
    virtual Result ExecuteCatalogFunction(int32_t catalogFunctionId,
                                          std::vector<Support::Variant>& arguments) = 0;

protected:
    // The application's statement text; a null text is HY009, a negative length other than SQL_NTS
    // HY090.
    static Support::orvex_wstring ConvertStatementText(SQLWCHAR* statementText, SQLINTEGER textLength);
    // Prepares the text through the statement's data engine; the query manager is the caller's.
    Support::AutoPtr<QueryManager> InternalPrepare(const Support::orvex_wstring& text, bool direct);
    // SQL_SUCCESS, SQL_NO_DATA, or SQL_NEED_DATA when a data-at-execution parameter stops it first.
    SQLRETURN InternalExecute(QueryManager& queryManager);
    // Prepares, installs and executes; on failure the statement is left without a query manager.
    SQLRETURN InternalExecDirect(SQLWCHAR* statementText, SQLINTEGER textLength);
    // Replaces the statement's query manager by one over the catalog result; throws on failure.
    void RunCatalogFunction(int32_t catalogFunctionId, std::vector<Support::Variant>& arguments);
    // Column attributes from the IRD, every field (states with a result set).
    Result DoSQLColAttribute(SQLUSMALLINT columnNumber, SQLUSMALLINT fieldIdentifier,
                             SQLPOINTER characterAttribute, SQLSMALLINT bufferLength,
                             SQLSMALLINT* stringLength, SQLLEN* numericAttribute);
    // Column attributes when only the count can be asked (SQL_DESC_COUNT).
    Result SQLColAttribute(SQLUSMALLINT fieldIdentifier, SQLSMALLINT* stringLength, SQLLEN* numericAttribute);
    // The state after a direct execution returned rc: S8 when data is needed, else S5 with a result
    // set or S4. Drops the query manager when that state cannot be made.
    Result EnterAfterExecDirect(SQLRETURN rc);
    // A direct execution that replaces what the statement held (prepared and executed states): a
    // failure is posted here and leaves the statement in S1.
    Result ExecDirectReplacing(const char* className, SQLWCHAR* statementText, SQLINTEGER textLength);
    // A new prepare that replaces what the statement held. With keepOnArgumentError, a text refused
    // for its arguments (HY009, HY090) leaves the old prepared statement in place; every other
    // failure is posted here and leaves the statement in S1, never in a prepared state without a
    // prepared statement.
    Result PrepareReplacing(const char* className, SQLWCHAR* statementText, SQLINTEGER textLength,
                            bool keepOnArgumentError);
    // A catalog function that replaces what the statement held: S5, or S1 with the failure posted
    // here, since the old result is gone either way.
    Result CatalogReplacing(const char* className, int32_t catalogFunctionId,
                            std::vector<Support::Variant>& arguments);
    // SQLSetStmtAttr in a state where the cursor attributes are refused with the given state and key.
    void SetNonCursorAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength,
                               int32_t refusalState, const char* refusalKey);
    // S3 when the prepared statement has a result set, else S2.
    Next MakePreparedState();
    // SQLMoreResults of the executed and cursor states.
    Result MoveToNextResult(bool fromCursor);
    // The connection's cursor commit or rollback behaviour (SQL_CB_*); "InvalidTransType" for any
    // other completion type.
    uint16_t GetCursorBehavior(SQLSMALLINT completionType);
    // The attributes that shape the cursor and so cannot change once it is prepared or open.
    static bool IsCursorAttribute(SQLINTEGER attribute);
    // Whether the statement's query manager stands on a result with a result set.
    bool HasResultSet();
    // The statement's query manager as the executable kind; throws "InvalidQueryMgr" without one.
    QueryManager& GetQueryManager();

    // The trace line every operation starts with.
    void LogEntrance(const char* className, const char* functionName);
    // A refusal of this state: an ErrorException of the ODBC component without row or column.
    [[noreturn]] static void Fail(int32_t diagState, const char* messageKey);
    // Posts on the statement's diagnostics and logs; failures of either are swallowed. For the
    // operations that catch their own errors and return SQL_ERROR with a next state.
    void PostAndLog(Support::ErrorException& exception, const char* className, const char* functionName);
    // The same for whatever is being handled in the current catch block: an ErrorException as it is,
    // an allocation failure as "MemAllocErr", anything else as "GenErr".
    void PostCurrentException(const char* className, const char* functionName);

    Statement& m_statement;
};

// DiagStates of the refusals the states raise.
namespace StatementDiag {
constexpr int32_t PreparedStmtNotCursorSpec = 17;    // 07005
constexpr int32_t InvalidCursorState = 42;           // 24000
constexpr int32_t GeneralError = 63;                 // HY000
constexpr int32_t MemoryAllocation = 64;             // HY001
constexpr int32_t InvalidBufferType = 65;            // HY003
constexpr int32_t InvalidArgumentValue = 69;         // HY009
constexpr int32_t FunctionSequence = 70;             // HY010
constexpr int32_t AttributeCannotBeSetNow = 71;      // HY011
constexpr int32_t InvalidStringOrBufferLength = 83;  // HY090
constexpr int32_t InvalidAttributeIdentifier = 85;   // HY092
}  // namespace StatementDiag

}  // namespace Orvex::ODBC
