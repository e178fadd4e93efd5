#include "TestServer/RowSetBuilder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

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
constexpr int64_t kRowSetBuilderReserveLimit = 65536;

void MarkNull(std::string& nulls, size_t row) {
    if (nulls.size() <= row / 8) {
        nulls.resize(row / 8 + 1, '\0');
    }
    nulls[row / 8] = static_cast<char>(nulls[row / 8] | (1 << (row % 8)));
}

// Numbers: the list is cleared, keeping its capacity.
template <class Column, class Value>
void AppendNumber(Column& column, size_t row, bool isNull, Value value) {
    if (isNull) {
        MarkNull(column.nulls, row);
    }
    column.values.push_back(value);
}

// Texts: the strings of the previous block are overwritten in place, so their buffers are reused.
template <class Column>
void AppendText(Column& column, size_t row, bool isNull, std::string_view value) {
    if (isNull) {
        MarkNull(column.nulls, row);
    }
    if (row < column.values.size()) {
        column.values[row].resize(value.size());
        if (!value.empty()) {
            std::memcpy(column.values[row].data(), value.data(), value.size());
        }
    } else {
        column.values.emplace_back(value);
    }
}

// Writes one column of a block into a TColumn that may hold the previous block's values.
class ColumnWriter {
public:
    ColumnWriter(Member member, hs2::TColumn& column) : m_member(member), m_column(column) {
        m_column.__isset = hs2::_TColumn__isset();
        switch (m_member) {
        case Member::Bool:
            Begin(m_column.boolVal);
            m_column.__isset.boolVal = true;
            break;
        case Member::Byte:
            Begin(m_column.byteVal);
            m_column.__isset.byteVal = true;
            break;
        case Member::I16:
            Begin(m_column.i16Val);
            m_column.__isset.i16Val = true;
            break;
        case Member::I32:
            Begin(m_column.i32Val);
            m_column.__isset.i32Val = true;
            break;
        case Member::I64:
            Begin(m_column.i64Val);
            m_column.__isset.i64Val = true;
            break;
        case Member::Double:
            Begin(m_column.doubleVal);
            m_column.__isset.doubleVal = true;
            break;
        case Member::String:
            m_column.stringVal.nulls.clear();
            m_column.__isset.stringVal = true;
            break;
        case Member::Binary:
            m_column.binaryVal.nulls.clear();
            m_column.__isset.binaryVal = true;
            break;
        }
    }

    void Add(const ResultSet& results, size_t c, size_t row) {
        const bool isNull = results.IsNull(c);
        switch (m_member) {
        case Member::Bool:
            AppendNumber(m_column.boolVal, row, isNull, !isNull && results.GetInt(c) != 0);
            break;
        case Member::Byte:
            AppendNumber(m_column.byteVal, row, isNull, static_cast<int8_t>(isNull ? 0 : results.GetInt(c)));
            break;
        case Member::I16:
            AppendNumber(m_column.i16Val, row, isNull, static_cast<int16_t>(isNull ? 0 : results.GetInt(c)));
            break;
        case Member::I32:
            AppendNumber(m_column.i32Val, row, isNull, static_cast<int32_t>(isNull ? 0 : results.GetInt(c)));
            break;
        case Member::I64:
            AppendNumber(m_column.i64Val, row, isNull, isNull ? 0 : results.GetInt(c));
            break;
        case Member::Double:
            AppendNumber(m_column.doubleVal, row, isNull, isNull ? 0.0 : results.GetDouble(c));
            break;
        case Member::String:
            AppendText(m_column.stringVal, row, isNull, isNull ? std::string_view() : results.GetText(c));
            break;
        case Member::Binary:
            AppendText(m_column.binaryVal, row, isNull, isNull ? std::string_view() : results.GetText(c));
            break;
        }
    }

    // The bitmap covers every row of the block, so a reader never runs past it.
    void Finish(size_t rows) {
        const size_t bytes = (rows + 7) / 8;
        switch (m_member) {
        case Member::Bool:
            m_column.boolVal.nulls.resize(bytes, '\0');
            break;
        case Member::Byte:
            m_column.byteVal.nulls.resize(bytes, '\0');
            break;
        case Member::I16:
            m_column.i16Val.nulls.resize(bytes, '\0');
            break;
        case Member::I32:
            m_column.i32Val.nulls.resize(bytes, '\0');
            break;
        case Member::I64:
            m_column.i64Val.nulls.resize(bytes, '\0');
            break;
        case Member::Double:
            m_column.doubleVal.nulls.resize(bytes, '\0');
            break;
        case Member::String:
            m_column.stringVal.values.resize(rows);
            m_column.stringVal.nulls.resize(bytes, '\0');
            break;
        case Member::Binary:
            m_column.binaryVal.values.resize(rows);
            m_column.binaryVal.nulls.resize(bytes, '\0');
            break;
        }
    }

private:
    template <class Column>
    static void Begin(Column& column) {
        column.values.clear();
        column.nulls.clear();
    }

    Member m_member;
    hs2::TColumn& m_column;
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
    const size_t reserve = static_cast<size_t>(std::clamp<int64_t>(maxRows, 0, kRowSetBuilderReserveLimit));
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
    rowSet.columns.resize(columnCount);
    rowSet.__isset.columns = true;
    std::vector<ColumnWriter> writers;
    writers.reserve(columnCount);
    for (size_t c = 0; c < columnCount; ++c) {
        writers.emplace_back(members[c], rowSet.columns[c]);
    }
    for (; rows < maxRows && results.HasRow(); ++rows, results.Advance()) {
        for (size_t c = 0; c < columnCount; ++c) {
            writers[c].Add(results, c, static_cast<size_t>(rows));
        }
    }
    for (ColumnWriter& writer : writers) {
        writer.Finish(static_cast<size_t>(rows));
    }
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
        const Member member = MemberOf(columns[c].type.Id(), true);
        // A text row carries what the table holds: text in a number column goes as that text.
        if (member != Member::Bool && results.IsStoredAsText(c)) {
            row += results.GetText(c);
            continue;
        }
        switch (member) {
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
            // Java's text for them, which a Hive server writes.
            if (!std::isfinite(value)) {
                row += std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
                break;
            }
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
