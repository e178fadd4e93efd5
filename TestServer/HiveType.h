// HiveType: a column's Hive type as the server declares it, and its forms on the wire.
#pragma once

#include <string>

#include "TCLIService_types.h"

namespace Orvex::TestServer {

namespace hs2 = apache::hive::service::cli::thrift;

class HiveType {
public:
    HiveType() = default;
    HiveType(hs2::TTypeId::type id, int length = 0, int precision = 0, int scale = 0);

    // Reads a declared type ("VARCHAR(32)", "decimal(18,4)", "INT"); anything unknown is STRING,
    // as SQLite lets a column hold any text. A leading "TEXT " only sets SQLite's storage (exact text
    // for decimals) and is skipped.
    static HiveType Parse(const std::string& declared);

    hs2::TTypeId::type Id() const { return m_id; }
    int Length() const { return m_length; }
    int Precision() const { return m_precision; }
    int Scale() const { return m_scale; }

    // The type an older client is told: types newer than its protocol travel as STRING.
    HiveType ForProtocol(hs2::TProtocolVersion::type version) const;
    hs2::TTypeDesc ToTypeDesc() const;

    // "varchar(32)", "decimal(18,4)", "int": the way Hive writes a type in DESCRIBE and schemas.
    std::string Name() const;
    // The JDBC type code that the catalog calls report.
    int JdbcType() const;
    // Column size and decimal digits as the catalog calls report them (0 when not applicable).
    int ColumnSize() const;
    int DecimalDigits() const;

private:
    hs2::TTypeId::type m_id = hs2::TTypeId::STRING_TYPE;
    int m_length = 0;
    int m_precision = 0;
    int m_scale = 0;
};

}  // namespace Orvex::TestServer
