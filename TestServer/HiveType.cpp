#include "TestServer/HiveType.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include "TCLIService_constants.h"

namespace Orvex::TestServer {

namespace {

struct TypeRow {
    const char* name;
    hs2::TTypeId::type id;
    int jdbc;
    int columnSize;
};

constexpr std::array<TypeRow, 21> kTypes{{
    {"boolean", hs2::TTypeId::BOOLEAN_TYPE, 16, 1},
    {"tinyint", hs2::TTypeId::TINYINT_TYPE, -6, 3},
    {"smallint", hs2::TTypeId::SMALLINT_TYPE, 5, 5},
    {"int", hs2::TTypeId::INT_TYPE, 4, 10},
    {"integer", hs2::TTypeId::INT_TYPE, 4, 10},
    {"bigint", hs2::TTypeId::BIGINT_TYPE, -5, 19},
    {"float", hs2::TTypeId::FLOAT_TYPE, 6, 7},
    {"double", hs2::TTypeId::DOUBLE_TYPE, 8, 15},
    {"real", hs2::TTypeId::DOUBLE_TYPE, 8, 15},
    {"string", hs2::TTypeId::STRING_TYPE, 12, 2147483647},
    {"text", hs2::TTypeId::STRING_TYPE, 12, 2147483647},
    {"timestamp", hs2::TTypeId::TIMESTAMP_TYPE, 93, 29},
    {"binary", hs2::TTypeId::BINARY_TYPE, -2, 2147483647},
    {"blob", hs2::TTypeId::BINARY_TYPE, -2, 2147483647},
    {"decimal", hs2::TTypeId::DECIMAL_TYPE, 3, 0},
    {"null", hs2::TTypeId::NULL_TYPE, 0, 0},
    {"date", hs2::TTypeId::DATE_TYPE, 91, 10},
    {"varchar", hs2::TTypeId::VARCHAR_TYPE, 12, 0},
    {"char", hs2::TTypeId::CHAR_TYPE, 1, 0},
    {"interval_year_month", hs2::TTypeId::INTERVAL_YEAR_MONTH_TYPE, 1111, 0},
    {"interval_day_time", hs2::TTypeId::INTERVAL_DAY_TIME_TYPE, 1111, 0},
}};

const TypeRow& RowOf(hs2::TTypeId::type id) {
    for (const TypeRow& row : kTypes) {
        if (row.id == id) {
            return row;
        }
    }
    return kTypes[9];  // string
}

std::string HiveTypeLower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

hs2::TTypeQualifierValue IntQualifier(int value) {
    hs2::TTypeQualifierValue q;
    q.__set_i32Value(value);
    return q;
}

}  // namespace

HiveType::HiveType(hs2::TTypeId::type id, int length, int precision, int scale)
    : m_id(id), m_length(length), m_precision(precision), m_scale(scale) {}

HiveType HiveType::Parse(const std::string& declared) {
    std::string text = HiveTypeLower(declared);
    if (text.rfind("text ", 0) == 0) {
        text.erase(0, 5);
    }
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' '; }), text.end());
    const size_t paren = text.find('(');
    const std::string base = text.substr(0, paren);
    int first = 0;
    int second = 0;
    if (paren != std::string::npos) {
        first = std::atoi(text.c_str() + paren + 1);
        const size_t comma = text.find(',', paren);
        if (comma != std::string::npos) {
            second = std::atoi(text.c_str() + comma + 1);
        }
    }
    for (const TypeRow& row : kTypes) {
        if (base != row.name) {
            continue;
        }
        switch (row.id) {
        case hs2::TTypeId::VARCHAR_TYPE:
            return HiveType(row.id, first > 0 ? first : 65535);
        case hs2::TTypeId::CHAR_TYPE:
            return HiveType(row.id, first > 0 ? first : 255);
        case hs2::TTypeId::DECIMAL_TYPE:
            return paren == std::string::npos ? HiveType(row.id, 0, 10, 0)
                                              : HiveType(row.id, 0, first, second);
        default:
            return HiveType(row.id);
        }
    }
    return HiveType(hs2::TTypeId::STRING_TYPE);
}

HiveType HiveType::ForProtocol(hs2::TProtocolVersion::type version) const {
    using V = hs2::TProtocolVersion;
    switch (m_id) {
    case hs2::TTypeId::VARCHAR_TYPE:
        return version < V::HIVE_CLI_SERVICE_PROTOCOL_V3 ? HiveType(hs2::TTypeId::STRING_TYPE) : *this;
    case hs2::TTypeId::CHAR_TYPE:
        return version < V::HIVE_CLI_SERVICE_PROTOCOL_V4 ? HiveType(hs2::TTypeId::STRING_TYPE) : *this;
    case hs2::TTypeId::INTERVAL_YEAR_MONTH_TYPE:
    case hs2::TTypeId::INTERVAL_DAY_TIME_TYPE:
        return version < V::HIVE_CLI_SERVICE_PROTOCOL_V8 ? HiveType(hs2::TTypeId::STRING_TYPE) : *this;
    case hs2::TTypeId::DECIMAL_TYPE:
        // Precision and scale reached the wire only with V4.
        return version < V::HIVE_CLI_SERVICE_PROTOCOL_V4 ? HiveType(m_id) : *this;
    default:
        return *this;
    }
}

hs2::TTypeDesc HiveType::ToTypeDesc() const {
    hs2::TPrimitiveTypeEntry primitive;
    primitive.type = m_id;
    std::map<std::string, hs2::TTypeQualifierValue> qualifiers;
    if ((m_id == hs2::TTypeId::VARCHAR_TYPE || m_id == hs2::TTypeId::CHAR_TYPE) && m_length > 0) {
        qualifiers[hs2::g_TCLIService_constants.CHARACTER_MAXIMUM_LENGTH] = IntQualifier(m_length);
    } else if (m_id == hs2::TTypeId::DECIMAL_TYPE && m_precision > 0) {
        qualifiers[hs2::g_TCLIService_constants.PRECISION] = IntQualifier(m_precision);
        qualifiers[hs2::g_TCLIService_constants.SCALE] = IntQualifier(m_scale);
    }
    if (!qualifiers.empty()) {
        hs2::TTypeQualifiers typeQualifiers;
        typeQualifiers.qualifiers = std::move(qualifiers);
        primitive.__set_typeQualifiers(typeQualifiers);
    }
    hs2::TTypeEntry entry;
    entry.__set_primitiveEntry(primitive);
    hs2::TTypeDesc desc;
    desc.types.push_back(entry);
    return desc;
}

std::string HiveType::Name() const {
    std::string name = RowOf(m_id).name;
    if ((m_id == hs2::TTypeId::VARCHAR_TYPE || m_id == hs2::TTypeId::CHAR_TYPE) && m_length > 0) {
        name += "(" + std::to_string(m_length) + ")";
    } else if (m_id == hs2::TTypeId::DECIMAL_TYPE && m_precision > 0) {
        name += "(" + std::to_string(m_precision) + "," + std::to_string(m_scale) + ")";
    }
    return name;
}

int HiveType::JdbcType() const {
    return RowOf(m_id).jdbc;
}

int HiveType::ColumnSize() const {
    switch (m_id) {
    case hs2::TTypeId::VARCHAR_TYPE:
    case hs2::TTypeId::CHAR_TYPE:
        return m_length;
    case hs2::TTypeId::DECIMAL_TYPE:
        return m_precision;
    default:
        return RowOf(m_id).columnSize;
    }
}

int HiveType::DecimalDigits() const {
    switch (m_id) {
    case hs2::TTypeId::DECIMAL_TYPE:
        return m_scale;
    case hs2::TTypeId::TIMESTAMP_TYPE:
        return 9;
    case hs2::TTypeId::FLOAT_TYPE:
        return 7;
    case hs2::TTypeId::DOUBLE_TYPE:
        return 15;
    default:
        return 0;
    }
}

}  // namespace Orvex::TestServer
