// SqlValueSource: delivers one SQL value, whole or piece by piece, to an application buffer writer.
#pragma once

#include <cstdint>

namespace Orvex::Support {
class SqlData;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class SqlValueSource {
public:
    explicit SqlValueSource(int16_t number) : m_number(number) {}
    SqlValueSource(const SqlValueSource&) = delete;
    SqlValueSource& operator=(const SqlValueSource&) = delete;
    virtual ~SqlValueSource();

    // The value holding at most maxSize bytes from offset on (-1: the whole rest); afterwards
    // HasDataAvailable tells whether more of it follows. The value stays the source's.
    virtual Support::SqlData& GetPiece(int64_t offset, int64_t maxSize) = 0;
    // A new value for sources that are handed one (output parameters, one per parameter set).
    virtual void SetSqlData(Support::SqlData& data) = 0;
    // The value object without reading anything into it (for choosing converters).
    virtual Support::SqlData& GetSqlData() = 0;
    Support::SqlTypeMetadata& GetMetadata();

    bool HasDataAvailable() const { return m_dataAvailable; }
    void SetDataAvailable(bool available) { m_dataAvailable = available; }
    int16_t GetNumber() const { return m_number; }

private:
    int16_t m_number;
    bool m_dataAvailable = true;
};

}  // namespace Orvex::ODBC
