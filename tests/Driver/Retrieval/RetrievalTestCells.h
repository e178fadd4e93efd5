// Cells for the retrieval tests: one server value built both as a columnar TColumn and as a row-based
// TColumnValue, target cells made from an SQL type, and the value a cell ends up holding as text.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "Driver/Core/SOResultCursor.h"
#include "Driver/Core/SORowBlock.h"
#include "Driver/Core/SOValueKind.h"
#include "Support/AutoPtr.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"
#include "TCLIService_types.h"

namespace Orvex::SparkODBC::RetrievalTesting {

namespace hs2 = apache::hive::service::cli::thrift;

// One server value of a kind; a null value has no payload.
struct ServerValue {
    SOValueKind kind;
    int64_t integer = 0;
    double number = 0;
    std::string bytes;
    bool isNull = false;
};

inline ServerValue Int(SOValueKind in_kind, int64_t in_value) {
    return {in_kind, in_value, 0, {}, false};
}
inline ServerValue Bool(bool in_value) {
    return {SO_VK_BOOL, in_value ? 1 : 0, 0, {}, false};
}
inline ServerValue Double(double in_value) {
    return {SO_VK_DOUBLE64, 0, in_value, {}, false};
}
inline ServerValue Text(const std::string& in_value) {
    return {SO_VK_STRING, 0, 0, in_value, false};
}
inline ServerValue Bytes(const std::string& in_value) {
    return {SO_VK_BINARY, 0, 0, in_value, false};
}
inline ServerValue Null(SOValueKind in_kind) {
    ServerValue value{in_kind, 0, 0, {}, true};
    return value;
}

template <class Member, class T>
void AppendTo(Member& io_member, const T& in_value, bool in_isNull, size_t in_row) {
    io_member.values.push_back(in_value);
    if (in_isNull) {
        io_member.nulls.resize(in_row / 8 + 1, '\0');
        io_member.nulls[in_row / 8] = static_cast<char>(io_member.nulls[in_row / 8] | (1 << (in_row % 8)));
    }
}

// A columnar column holding the values in order.
inline hs2::TColumn Column(SOValueKind in_kind, const std::vector<ServerValue>& in_values) {
    hs2::TColumn column;
    for (size_t row = 0; row < in_values.size(); ++row) {
        const ServerValue& v = in_values[row];
        switch (in_kind) {
        case SO_VK_BOOL:
            AppendTo(column.boolVal, v.integer != 0, v.isNull, row);
            column.__isset.boolVal = true;
            break;
        case SO_VK_INT8:
            AppendTo(column.byteVal, static_cast<int8_t>(v.integer), v.isNull, row);
            column.__isset.byteVal = true;
            break;
        case SO_VK_INT16:
            AppendTo(column.i16Val, static_cast<int16_t>(v.integer), v.isNull, row);
            column.__isset.i16Val = true;
            break;
        case SO_VK_INT32:
            AppendTo(column.i32Val, static_cast<int32_t>(v.integer), v.isNull, row);
            column.__isset.i32Val = true;
            break;
        case SO_VK_INT64:
            AppendTo(column.i64Val, v.integer, v.isNull, row);
            column.__isset.i64Val = true;
            break;
        case SO_VK_DOUBLE64:
            AppendTo(column.doubleVal, v.number, v.isNull, row);
            column.__isset.doubleVal = true;
            break;
        case SO_VK_STRING:
            AppendTo(column.stringVal, v.bytes, v.isNull, row);
            column.__isset.stringVal = true;
            break;
        default:
            AppendTo(column.binaryVal, v.bytes, v.isNull, row);
            column.__isset.binaryVal = true;
            break;
        }
    }
    return column;
}

// The same value as the row form sends it: SMALLINT in i16Val, bytes as text.
inline hs2::TColumnValue Cell(const ServerValue& in_value) {
    hs2::TColumnValue cell;
    switch (in_value.kind) {
    case SO_VK_BOOL:
        cell.__set_boolVal(hs2::TBoolValue());
        if (!in_value.isNull) {
            cell.boolVal.__set_value(in_value.integer != 0);
        }
        break;
    case SO_VK_INT8:
        cell.__set_byteVal(hs2::TByteValue());
        if (!in_value.isNull) {
            cell.byteVal.__set_value(static_cast<int8_t>(in_value.integer));
        }
        break;
    case SO_VK_INT16:
        cell.__set_i16Val(hs2::TI16Value());
        if (!in_value.isNull) {
            cell.i16Val.__set_value(static_cast<int16_t>(in_value.integer));
        }
        break;
    case SO_VK_INT32:
        cell.__set_i32Val(hs2::TI32Value());
        if (!in_value.isNull) {
            cell.i32Val.__set_value(static_cast<int32_t>(in_value.integer));
        }
        break;
    case SO_VK_INT64:
        cell.__set_i64Val(hs2::TI64Value());
        if (!in_value.isNull) {
            cell.i64Val.__set_value(in_value.integer);
        }
        break;
    case SO_VK_DOUBLE64:
        cell.__set_doubleVal(hs2::TDoubleValue());
        if (!in_value.isNull) {
            cell.doubleVal.__set_value(in_value.number);
        }
        break;
    default:
        cell.__set_stringVal(hs2::TStringValue());
        if (!in_value.isNull) {
            cell.stringVal.__set_value(in_value.bytes);
        }
        break;
    }
    return cell;
}

// A block and a cursor standing on its row 0, filled in either form.
struct BlockFixture {
    SORowBlock block;
    SOResultCursor cursor;

    BlockFixture() { cursor.currentBlock = &block; }

    void SetColumns(std::vector<hs2::TColumn> in_columns, int64_t in_rowCount) {
        block.fetchResponse.results.columns = std::move(in_columns);
        block.fetchResponse.results.__isset.columns = true;
        block.rowCount = in_rowCount;
        block.hasRows = in_rowCount > 0;
        cursor.currentRow = 0;
    }

    void SetRows(std::vector<std::vector<hs2::TColumnValue>> in_rows) {
        block.fetchResponse.results.rows.clear();
        for (auto& values : in_rows) {
            hs2::TRow row;
            row.colVals = std::move(values);
            block.fetchResponse.results.rows.push_back(std::move(row));
        }
        block.rowCount = static_cast<int64_t>(block.fetchResponse.results.rows.size());
        block.hasRows = block.rowCount > 0;
        cursor.currentRow = 0;
    }
};

// The description and cell of a target type.
struct Target {
    Support::AutoPtr<Support::SqlTypeMetadata> type;
    Support::AutoPtr<Support::SqlData> data;
};

inline Target MakeTarget(int16_t in_sqlType, bool in_isUnsigned = false, int16_t in_scale = 0) {
    Target target;
    target.type =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(in_sqlType, in_isUnsigned, 0);
    if (in_sqlType == SQL_DECIMAL) {
        target.type->SetPrecision(38);
        target.type->SetScale(in_scale);
    }
    target.data = Support::SqlDataFactory::GetInstance().CreateNewSqlData(target.type.get());
    return target;
}

template <class T>
std::string NumberText(T in_value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, in_value).ptr);
}

// What the cell holds, as text: numbers in shortest form, text and bytes as they are, "NULL".
inline std::string Render(Support::SqlData& in_data) {
    using namespace Support;
    if (in_data.IsNull()) {
        return "NULL";
    }
    void* buffer = in_data.GetBuffer();
    switch (in_data.GetMetadata()->GetTDWType()) {
    case TDW_SQL_BIT:
    case TDW_SQL_UTINYINT:
        return NumberText(+*static_cast<uint8_t*>(buffer));
    case TDW_SQL_STINYINT:
        return NumberText(+*static_cast<int8_t*>(buffer));
    case TDW_SQL_SSMALLINT:
        return NumberText(*static_cast<int16_t*>(buffer));
    case TDW_SQL_USMALLINT:
        return NumberText(*static_cast<uint16_t*>(buffer));
    case TDW_SQL_SINTEGER:
        return NumberText(*static_cast<int32_t*>(buffer));
    case TDW_SQL_UINTEGER:
        return NumberText(*static_cast<uint32_t*>(buffer));
    case TDW_SQL_SBIGINT:
        return NumberText(*static_cast<int64_t*>(buffer));
    case TDW_SQL_UBIGINT:
        return NumberText(*static_cast<uint64_t*>(buffer));
    case TDW_SQL_REAL:
        return NumberText(*static_cast<float*>(buffer));
    case TDW_SQL_FLOAT:
    case TDW_SQL_DOUBLE:
        return NumberText(*static_cast<double*>(buffer));
    case TDW_SQL_DECIMAL:
        return static_cast<TDWExactNumericType*>(buffer)->ToString(true);
    case TDW_SQL_TYPE_DATE: {
        const auto* date = static_cast<TDWDate*>(buffer);
        return NumberText(date->Year) + "-" + NumberText(date->Month) + "-" + NumberText(date->Day);
    }
    case TDW_SQL_TYPE_TIMESTAMP: {
        const auto* stamp = static_cast<TDWTimestamp*>(buffer);
        return NumberText(stamp->Year) + "-" + NumberText(stamp->Month) + "-" + NumberText(stamp->Day) + " " +
               NumberText(stamp->Hour) + ":" + NumberText(stamp->Minute) + ":" + NumberText(stamp->Second) +
               "." + NumberText(stamp->Fraction);
    }
    case TDW_SQL_INTERVAL_DAY:
    case TDW_SQL_INTERVAL_YEAR: {
        const auto* interval = static_cast<TDWSingleFieldInterval*>(buffer);
        return (interval->IsNegative ? "-" : "") + NumberText(interval->Value);
    }
    default:
        return std::string(static_cast<const char*>(buffer), in_data.GetLength());
    }
}

// An error as "!key|param,param", so that outcomes and errors compare as one text.
inline std::string Render(const Support::ErrorException& in_error) {
    std::string text = "!" + in_error.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
    const char* separator = "|";
    for (const Support::orvex_wstring& param : in_error.GetMessageParams()) {
        text += separator + param.GetAsEncodedString(Support::ENC_UTF8);
        separator = ",";
    }
    return text;
}

}  // namespace Orvex::SparkODBC::RetrievalTesting
