// The binding and description operations of StatementState: they work on the statement's
// descriptors, the current ARD for columns, the current APD and the IPD for parameters, and the IRD
// for result columns.
#include <algorithm>
#include <limits>

#include <sqlext.h>

#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "ODBC/AppDescriptor.h"
#include "ODBC/Connection.h"
#include "ODBC/DescriptorFieldValidation.h"
#include "ODBC/ImplParamDescriptor.h"
#include "ODBC/ImplRowDescriptor.h"
#include "ODBC/NoDataException.h"
#include "ODBC/QueryManagerBase.h"
#include "ODBC/Statement.h"
#include "ODBC/StatementState.h"
#include "Support/AttributeData.h"
#include "Support/CriticalSectionLock.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

namespace Orvex::ODBC {
namespace {

using Support::CriticalSectionLock;
using Support::TypeConversionInfo;

constexpr const char* kStatementStateBindingClass = "StatementState";

constexpr int32_t kStatementStateBindingDataConvNotSupported = 18;  // 07006
constexpr int32_t kInvalidDescIndex = 19;                           // 07009
constexpr int32_t kInvalidCType = 65;                               // HY003
constexpr int32_t kInvalidSqlType = 66;                             // HY004
constexpr int32_t kStatementStateBindingInvalidLength = 83;         // HY090
constexpr int32_t kInvalidField = 84;                               // HY091
constexpr int32_t kStatementStateBindingNotImplemented = 101;       // HYC00

bool IsIntegerCType(SQLSMALLINT type) {
    switch (type) {
    case SQL_C_LONG:
    case SQL_C_SHORT:
    case SQL_C_UTINYINT:
    case SQL_C_UBIGINT:
    case SQL_C_STINYINT:
    case SQL_C_SBIGINT:
    case SQL_C_ULONG:
    case SQL_C_USHORT:
    case SQL_C_SLONG:
    case SQL_C_SSHORT:
    case SQL_C_TINYINT:
        return true;
    default:
        return false;
    }
}

bool IsUnsignedCType(SQLSMALLINT type) {
    return type == SQL_C_UTINYINT || type == SQL_C_UBIGINT || type == SQL_C_ULONG || type == SQL_C_USHORT ||
           type == SQL_C_TINYINT;
}

bool StatementStateBindingHasFractionalSeconds(int16_t type) {
    return type == 10 || type == 11 || type == 92 || type == 93;
}

SQLSMALLINT ClampToSmallInt(SQLINTEGER value) {
    return static_cast<SQLSMALLINT>(std::min<SQLINTEGER>(value, std::numeric_limits<SQLSMALLINT>::max()));
}

// The IPD fields SQLBindParameter sets beyond the type, per SQL type.
void SetParameterSize(ImplParamDescriptor& ipd, SQLUSMALLINT number, SQLSMALLINT valueType,
                      SQLSMALLINT parameterType, SQLULEN columnSize, SQLSMALLINT decimalDigits) {
    int16_t precision = static_cast<int16_t>(columnSize);
    switch (parameterType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        ipd.SetField(number, SQL_DESC_LENGTH, &columnSize, 0);
        break;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        ipd.SetField(number, SQL_DESC_PRECISION, &precision, 0);
        ipd.SetField(number, SQL_DESC_SCALE, &decimalDigits, 0);
        break;
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
        ipd.SetField(number, SQL_DESC_PRECISION, &precision, 0);
        break;
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_INTERVAL_SECOND:
    case SQL_INTERVAL_DAY_TO_SECOND:
    case SQL_INTERVAL_HOUR_TO_SECOND:
    case SQL_INTERVAL_MINUTE_TO_SECOND:
        ipd.SetField(number, SQL_DESC_PRECISION, &decimalDigits, 0);
        break;
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
        if (IsIntegerCType(valueType)) {
            int16_t isUnsigned = IsUnsignedCType(valueType) ? 1 : 0;
            ipd.SetField(number, SQL_DESC_UNSIGNED, &isUnsigned, 0);
        }
        break;
    default:
        break;
    }
}

}  // namespace

void StatementState::SQLBindCol(SQLUSMALLINT columnNumber, SQLSMALLINT targetType, SQLPOINTER targetValue,
                                SQLLEN bufferLength, SQLLEN* strLenOrInd) {
    LogEntrance(kStatementStateBindingClass, "SQLBindCol");
    if (columnNumber == 0) {
        Fail(kStatementStateBindingNotImplemented, "BookmarkColumnNotSupported");
    }
    if (!TypeConversionInfo::IsCTypeSupported(targetType)) {
        Fail(kStatementStateBindingNotImplemented, "SqlCTypeNotSupported");
    }
    AppDescriptor& ard = m_statement.GetCurrentARD();
    CriticalSectionLock lock(ard.GetLock());
    try {
        const Support::AttributeData* maxColumns =
            m_statement.GetConnection().GetInfoValue(SQL_MAX_COLUMNS_IN_SELECT);
        const uint16_t maximum = maxColumns == nullptr ? 0 : maxColumns->GetUInt16Value();
        uint32_t limit = maximum;
        bool applies = maximum != 0;
        if (QueryManagerBase* queryManager = m_statement.GetQueryManager()) {
            DSI::IResult* result = queryManager->GetCurrentResult();
            if (result != nullptr && result->GetResultType() != 0) {
                const DSI::IColumns* columns = result->GetSelectColumns();
                const uint32_t count =
                    columns == nullptr ? 0 : const_cast<DSI::IColumns*>(columns)->GetColumnCount();
                limit = maximum == 0 ? count : std::min<uint32_t>(maximum, count);
                applies = true;
            } else {
                limit = 0;
            }
        }
        if (applies && columnNumber > limit) {
            Fail(kInvalidDescIndex, "InvalidDescIndex");
        }
        if (targetValue == nullptr) {
            ard.DropRecord(columnNumber);
            return;
        }
        int16_t type = targetType;
        ard.SetField(columnNumber, SQL_DESC_CONCISE_TYPE, &type, 0);
        ard.SetField(columnNumber, SQL_DESC_OCTET_LENGTH, &bufferLength, 0);
        ard.SetField(columnNumber, SQL_DESC_DATA_PTR, targetValue, 0);
        ard.SetField(columnNumber, SQL_DESC_OCTET_LENGTH_PTR, strLenOrInd, 0);
        ard.SetField(columnNumber, SQL_DESC_INDICATOR_PTR, strLenOrInd, 0);
    } catch (...) {
        // A failed bind leaves the column unbound rather than half rebound.
        ard.DropRecord(columnNumber);
        throw;
    }
}

void StatementState::SQLBindParameter(SQLUSMALLINT parameterNumber, SQLSMALLINT inputOutputType,
                                      SQLSMALLINT valueType, SQLSMALLINT parameterType, SQLULEN columnSize,
                                      SQLSMALLINT decimalDigits, SQLPOINTER parameterValue,
                                      SQLLEN bufferLength, SQLLEN* strLenOrInd) {
    LogEntrance(kStatementStateBindingClass, "SQLBindParameter");
    if (!TypeConversionInfo::IsCTypeSupported(valueType)) {
        Fail(kInvalidCType, "SqlCTypeNotSupported");
    }
    if (!TypeConversionInfo::IsSqlTypeSupported(parameterType)) {
        Fail(kInvalidSqlType, "SqlTypeNotSupported");
    }
    if (!TypeConversionInfo::IsCToSqlConversionSupported(valueType, parameterType)) {
        Fail(kStatementStateBindingDataConvNotSupported, "DataConvNotSupported");
    }
    AppDescriptor& apd = m_statement.GetCurrentAPD();
    ImplParamDescriptor& ipd = m_statement.GetIPD();
    CriticalSectionLock apdLock(apd.GetLock());
    CriticalSectionLock ipdLock(ipd.GetLock());
    const int16_t apdCount = apd.GetHeader().count;
    const int16_t ipdCount = ipd.GetHeader().count;
    try {
        apd.SetField(parameterNumber, SQL_DESC_OCTET_LENGTH_PTR, strLenOrInd, 0);
        apd.SetField(parameterNumber, SQL_DESC_INDICATOR_PTR, strLenOrInd, 0);
        int16_t cType = valueType;
        apd.SetField(parameterNumber, SQL_DESC_CONCISE_TYPE, &cType, 0);
        apd.SetField(parameterNumber, SQL_DESC_OCTET_LENGTH, &bufferLength, 0);
        int16_t sqlType = parameterType;
        ipd.SetField(parameterNumber, SQL_DESC_CONCISE_TYPE, &sqlType, 0);
        int16_t direction = inputOutputType;
        ipd.SetField(parameterNumber, SQL_DESC_PARAMETER_TYPE, &direction, 0);
        SetParameterSize(ipd, parameterNumber, valueType, parameterType, columnSize, decimalDigits);
        apd.SetField(parameterNumber, SQL_DESC_DATA_PTR, parameterValue, 0);
    } catch (...) {
        // Only a record this call created goes again; one that existed keeps what was stored.
        if (apd.GetHeader().count != apdCount) {
            apd.DropRecord(parameterNumber);
        }
        if (ipd.GetHeader().count != ipdCount) {
            ipd.DropRecord(parameterNumber);
        }
        throw;
    }
}

void StatementState::SQLDescribeColW(SQLUSMALLINT columnNumber, SQLWCHAR* columnName,
                                     SQLSMALLINT bufferLength, SQLSMALLINT* nameLength, SQLSMALLINT* dataType,
                                     SQLULEN* columnSize, SQLSMALLINT* decimalDigits, SQLSMALLINT* nullable) {
    LogEntrance(kStatementStateBindingClass, "SQLDescribeColW");
    ImplRowDescriptor& ird = m_statement.GetIRD();
    CriticalSectionLock lock(ird.GetLock());
    const int16_t count = ird.HasMetadata() ? ird.GetHeader().count : 0;
    if (columnNumber < 1 || columnNumber > count) {
        Fail(kInvalidDescIndex, "InvalidDescIndex");
    }
    DiagManager& diagnostics = m_statement.GetDiagManager();
    if (columnName != nullptr || nameLength != nullptr) {
        if (columnName != nullptr && bufferLength < 0) {
            Fail(kStatementStateBindingInvalidLength, "InvalidStrOrBuffLen");
        }
        SQLINTEGER length = 0;
        ird.GetField(&diagnostics, columnNumber, SQL_DESC_NAME, columnName, bufferLength, &length, true);
        if (nameLength != nullptr) {
            *nameLength = ClampToSmallInt(length);
        }
    }
    int16_t type = 0;
    ird.GetField(&diagnostics, columnNumber, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr, false);
    if (dataType != nullptr) {
        *dataType = type;
    }
    if (columnSize != nullptr) {
        ird.GetField(&diagnostics, columnNumber, SQL_DESC_LENGTH, columnSize, 0, nullptr, false);
    }
    if (decimalDigits != nullptr) {
        ird.GetField(&diagnostics, columnNumber,
                     StatementStateBindingHasFractionalSeconds(type) ? SQL_DESC_PRECISION : SQL_DESC_SCALE,
                     decimalDigits, 0, nullptr, false);
    }
    if (nullable != nullptr) {
        ird.GetField(&diagnostics, columnNumber, SQL_DESC_NULLABLE, nullable, 0, nullptr, false);
    }
}

StatementState::Result StatementState::DoSQLColAttribute(SQLUSMALLINT columnNumber,
                                                         SQLUSMALLINT fieldIdentifier,
                                                         SQLPOINTER characterAttribute,
                                                         SQLSMALLINT bufferLength, SQLSMALLINT* stringLength,
                                                         SQLLEN* numericAttribute) {
    ImplRowDescriptor& ird = m_statement.GetIRD();
    CriticalSectionLock lock(ird.GetLock());
    auto field = static_cast<int16_t>(fieldIdentifier);
    switch (field) {
    case SQL_DESC_ARRAY_STATUS_PTR:
    case SQL_DESC_DATETIME_INTERVAL_PRECISION:
    case SQL_DESC_ROWS_PROCESSED_PTR:
    case SQL_DESC_DATETIME_INTERVAL_CODE:
    case SQL_DESC_ALLOC_TYPE:
        Fail(kInvalidField, "InvalidColAttrFieldIdent");
    default:
        break;
    }
    DiagManager& diagnostics = m_statement.GetDiagManager();
    SQLINTEGER reportedLength = 8;
    try {
        if (numericAttribute != nullptr && (field == SQL_DESC_LENGTH || field == SQL_DESC_OCTET_LENGTH)) {
            int16_t type = 0;
            ird.GetField(nullptr, columnNumber, SQL_DESC_CONCISE_TYPE, &type, 0, nullptr, false);
            const bool approximate = type == SQL_FLOAT || type == SQL_REAL || type == SQL_DOUBLE;
            const bool exact = type == SQL_NUMERIC || type == SQL_DECIMAL;
            if (field == SQL_DESC_LENGTH && approximate) {
                field = SQL_DESC_PRECISION;
            } else if (field == SQL_DESC_OCTET_LENGTH && exact) {
                field = SQL_DESC_DISPLAY_SIZE;
            }
        }
        switch (GetFieldValueKind(field)) {
        case DescFieldKind::String:
            if (characterAttribute != nullptr && bufferLength < 0) {
                Fail(kStatementStateBindingInvalidLength, "InvalidStrOrBuffLen");
            }
            ird.GetField(&diagnostics, columnNumber, field, characterAttribute, bufferLength, &reportedLength,
                         false);
            break;
        case DescFieldKind::Int16:
            if (numericAttribute != nullptr) {
                int16_t value = 0;
                ird.GetField(&diagnostics, columnNumber, field, &value, 0, nullptr, false);
                *numericAttribute = value;
            }
            break;
        case DescFieldKind::UInt16:
        case DescFieldKind::UInt32:
            if (numericAttribute != nullptr) {
                uint32_t value = 0;
                ird.GetField(&diagnostics, columnNumber, field, &value, 0, nullptr, false);
                *numericAttribute = static_cast<SQLLEN>(value);
            }
            break;
        case DescFieldKind::Int32:
            if (numericAttribute != nullptr) {
                int32_t value = 0;
                ird.GetField(&diagnostics, columnNumber, field, &value, 0, nullptr, false);
                *numericAttribute = value;
            }
            break;
        case DescFieldKind::Len:
        case DescFieldKind::ULen:
            ird.GetField(&diagnostics, columnNumber, field, numericAttribute, 0, nullptr, false);
            break;
        default:
            Fail(kInvalidField, "InvalidDescFieldIdent");
        }
    } catch (const NoDataException&) {
        Fail(kInvalidDescIndex, "InvalidDescIndex");
    }
    if (stringLength != nullptr) {
        *stringLength = ClampToSmallInt(reportedLength);
    }
    return Result(Next(), SQL_SUCCESS);
}

StatementState::Result StatementState::SQLColAttribute(SQLUSMALLINT fieldIdentifier,
                                                       SQLSMALLINT* stringLength, SQLLEN* numericAttribute) {
    LogEntrance(kStatementStateBindingClass, "SQLColAttribute");
    if (fieldIdentifier != SQL_DESC_COUNT) {
        Fail(kInvalidField, "InvalidDescFieldIdent");
    }
    if (numericAttribute != nullptr) {
        ImplRowDescriptor& ird = m_statement.GetIRD();
        CriticalSectionLock lock(ird.GetLock());
        int16_t count = 0;
        try {
            ird.GetHeaderField(SQL_DESC_COUNT, &count, nullptr);
        } catch (const NoDataException&) {
            count = 0;
        }
        *numericAttribute = count;
    }
    if (stringLength != nullptr) {
        *stringLength = 8;
    }
    return Result(Next(), SQL_SUCCESS);
}

void StatementState::SQLNumParams(SQLSMALLINT* parameterCount) {
    LogEntrance(kStatementStateBindingClass, "SQLNumParams");
    if (parameterCount != nullptr) {
        QueryManagerBase* queryManager = m_statement.GetQueryManager();
        *parameterCount =
            static_cast<SQLSMALLINT>(queryManager == nullptr ? 0 : queryManager->GetNumParams());
    }
}

void StatementState::SQLNumResultCols(SQLSMALLINT* columnCount) {
    LogEntrance(kStatementStateBindingClass, "SQLNumResultCols");
    if (columnCount != nullptr) {
        int16_t count = 0;
        try {
            m_statement.GetIRD().GetHeaderField(SQL_DESC_COUNT, &count, nullptr);
        } catch (const NoDataException&) {
            count = 0;
        }
        *columnCount = count;
    }
}

}  // namespace Orvex::ODBC
