#include "TestServer/RowSetBuilder.h"

#include <algorithm>
#include <charconv>

#include "TestServer/ResultSet.h"

namespace Orvex::TestServer {

namespace {

using Id = hs2::TTypeId;

// The member a value of each type travels in; everything not listed travels as text.
enum class Member { Bool, Byte, I16, I32, I64, Double, String, Binary };

Member MemberOf(Id::type id, bool columnar) {
    switch (id) {
    case Id::BOOLEAN_TYPE:
        return Member::Bool;
    case Id::TINYINT_TYPE:
        return Member::Byte;
    case Id::SMALLINT_TYPE:
        return Member::I16;
    case Id::INT_TYPE:
        return Member::I32;
    case Id::BIGINT_TYPE:
        return Member::I64;
    case Id::FLOAT_TYPE:
    case Id::DOUBLE_TYPE:
        return Member::Double;
    case Id::BINARY_TYPE:
        // The row form has no binary member.
        return columnar ? Member::Binary : Member::String;
    default:
        return Member::String;
    }
}

// Rows a block reserves room for before it knows how many the cursor holds: a client's maxRows is
// not trusted to size an allocation.
constexpr int64_t kReserveLimit = 65536;

template <class Column, class Value>
void Append(Column& column, std::string& nulls, size_t row, bool isNull, Value&& value) {
    if (isNull) {
        if (nulls.size() <= row / 8) {
            nulls.resize(row / 8 + 1, '\0');
        }
        nulls[row / 8] = static_cast<char>(nulls[row / 8] | (1 << (row % 8)));
    }
    column.values.emplace_back(std::forward<Value>(value));
}

struct ColumnWriter {
    Member member;
    hs2::TColumn column;

    void Reserve(size_t rows) {
        switch (member) {
        case Member::Bool:
            column.boolVal.values.reserve(rows);
            break;
        case Member::Byte:
            column.byteVal.values.reserve(rows);
            break;
        case Member::I16:
            column.i16Val.values.reserve(rows);
            break;
        case Member::I32:
            column.i32Val.values.reserve(rows);
            break;
        case Member::I64:
            column.i64Val.values.reserve(rows);
            break;
        case Member::Double:
            column.doubleVal.values.reserve(rows);
            break;
        case Member::String:
            column.stringVal.values.reserve(rows);
            break;
        case Member::Binary:
            column.binaryVal.values.reserve(rows);
            break;
        }
    }

    void Add(const ResultSet& results, size_t c, size_t row) {
        const bool isNull = results.IsNull(c);
        switch (member) {
        case Member::Bool:
            Append(column.boolVal, column.boolVal.nulls, row, isNull, !isNull && results.GetInt(c) != 0);
            break;
        case Member::Byte:
            Append(column.byteVal, column.byteVal.nulls, row, isNull,
                   static_cast<int8_t>(isNull ? 0 : results.GetInt(c)));
            break;
        case Member::I16:
            Append(column.i16Val, column.i16Val.nulls, row, isNull,
                   static_cast<int16_t>(isNull ? 0 : results.GetInt(c)));
            break;
        case Member::I32:
            Append(column.i32Val, column.i32Val.nulls, row, isNull,
                   static_cast<int32_t>(isNull ? 0 : results.GetInt(c)));
            break;
        case Member::I64:
            Append(column.i64Val, column.i64Val.nulls, row, isNull, isNull ? 0 : results.GetInt(c));
            break;
        case Member::Double:
            Append(column.doubleVal, column.doubleVal.nulls, row, isNull,
                   isNull ? 0.0 : results.GetDouble(c));
            break;
        case Member::String:
            Append(column.stringVal, column.stringVal.nulls, row, isNull,
                   isNull ? std::string_view() : results.GetText(c));
            break;
        case Member::Binary:
            Append(column.binaryVal, column.binaryVal.nulls, row, isNull,
                   isNull ? std::string_view() : results.GetText(c));
            break;
        }
    }

    void Finish(size_t rows) {
        // The bitmap covers every row of the block, so a reader never runs past it.
        const size_t bytes = (rows + 7) / 8;
        switch (member) {
        case Member::Bool:
            column.boolVal.nulls.resize(bytes, '\0');
            column.__isset.boolVal = true;
            break;
        case Member::Byte:
            column.byteVal.nulls.resize(bytes, '\0');
            column.__isset.byteVal = true;
            break;
        case Member::I16:
            column.i16Val.nulls.resize(bytes, '\0');
            column.__isset.i16Val = true;
            break;
        case Member::I32:
            column.i32Val.nulls.resize(bytes, '\0');
            column.__isset.i32Val = true;
            break;
        case Member::I64:
            column.i64Val.nulls.resize(bytes, '\0');
            column.__isset.i64Val = true;
            break;
        case Member::Double:
            column.doubleVal.nulls.resize(bytes, '\0');
            column.__isset.doubleVal = true;
            break;
        case Member::String:
            column.stringVal.nulls.resize(bytes, '\0');
            column.__isset.stringVal = true;
            break;
        case Member::Binary:
            column.binaryVal.nulls.resize(bytes, '\0');
            column.__isset.binaryVal = true;
            break;
        }
    }
};

hs2::TColumnValue RowValue(const ResultSet& results, size_t c, Member member) {
    hs2::TColumnValue value;
    const bool isNull = results.IsNull(c);
    switch (member) {
    case Member::Bool:
        if (!isNull)
            value.boolVal.__set_value(results.GetInt(c) != 0);
        value.__isset.boolVal = true;
        break;
    case Member::Byte:
        if (!isNull)
            value.byteVal.__set_value(static_cast<int8_t>(results.GetInt(c)));
        value.__isset.byteVal = true;
        break;
    case Member::I16:
        if (!isNull)
            value.i16Val.__set_value(static_cast<int16_t>(results.GetInt(c)));
        value.__isset.i16Val = true;
        break;
    case Member::I32:
        if (!isNull)
            value.i32Val.__set_value(static_cast<int32_t>(results.GetInt(c)));
        value.__isset.i32Val = true;
        break;
    case Member::I64:
        if (!isNull)
            value.i64Val.__set_value(results.GetInt(c));
        value.__isset.i64Val = true;
        break;
    case Member::Double:
        if (!isNull)
            value.doubleVal.__set_value(results.GetDouble(c));
        value.__isset.doubleVal = true;
        break;
    case Member::String:
    case Member::Binary:
        if (!isNull)
            value.stringVal.__set_value(std::string(results.GetText(c)));
        value.__isset.stringVal = true;
        break;
    }
    return value;
}

}  // namespace

int64_t RowSetBuilder::Fill(ResultSet& results, const std::vector<HiveType>& wireTypes, int64_t maxRows,
                            bool columnar, hs2::TRowSet& rowSet) {
    const size_t columnCount = wireTypes.size();
    std::vector<Member> members;
    for (const HiveType& type : wireTypes) {
        members.push_back(MemberOf(type.Id(), columnar));
    }
    const size_t reserve = static_cast<size_t>(std::clamp<int64_t>(maxRows, 0, kReserveLimit));
    int64_t rows = 0;
    if (!columnar) {
        rowSet.rows.reserve(reserve);
        for (; rows < maxRows && results.HasRow(); ++rows, results.Advance()) {
            hs2::TRow row;
            row.colVals.reserve(columnCount);
            for (size_t c = 0; c < columnCount; ++c) {
                row.colVals.push_back(RowValue(results, c, members[c]));
            }
            rowSet.rows.push_back(std::move(row));
        }
        return rows;
    }
    std::vector<ColumnWriter> writers(columnCount);
    for (size_t c = 0; c < columnCount; ++c) {
        writers[c].member = members[c];
        writers[c].Reserve(reserve);
    }
    for (; rows < maxRows && results.HasRow(); ++rows, results.Advance()) {
        for (size_t c = 0; c < columnCount; ++c) {
            writers[c].Add(results, c, static_cast<size_t>(rows));
        }
    }
    std::vector<hs2::TColumn> columns;
    columns.reserve(columnCount);
    for (ColumnWriter& writer : writers) {
        writer.Finish(static_cast<size_t>(rows));
        columns.push_back(std::move(writer.column));
    }
    rowSet.__set_columns(std::move(columns));
    return rows;
}

std::string RowSetBuilder::TextRow(const ResultSet& results) {
    std::string row;
    const auto& columns = results.Columns();
    for (size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) {
            row += '\t';
        }
        if (results.IsNull(c)) {
            row += "NULL";
            continue;
        }
        switch (MemberOf(columns[c].type.Id(), true)) {
        case Member::Bool:
            row += results.GetInt(c) != 0 ? "true" : "false";
            break;
        case Member::Byte:
        case Member::I16:
        case Member::I32:
        case Member::I64:
            row += std::to_string(results.GetInt(c));
            break;
        case Member::Double: {
            char buffer[32];
            const double value = results.GetDouble(c);
            auto end = columns[c].type.Id() == Id::FLOAT_TYPE
                           ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value)).ptr
                           : std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
            row.append(buffer, end);
            break;
        }
        default:
            row += results.GetText(c);
            break;
        }
    }
    return row;
}

}  // namespace Orvex::TestServer
