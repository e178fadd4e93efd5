// DSIExtColumnAttributes: the type-derived cells that SQLColumns and SQLProcedureColumns share, so
// that a column and a parameter of one type describe it the same way.
#pragma once

#include <cstdint>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class SqlData;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class DSIExtColumnAttributes {
public:
    // The described object's type, its size in characters (or bytes, for binary types), its ODBC
    // nullability and the name the data source gives its type.
    DSIExtColumnAttributes(const Support::SqlTypeMetadata& type, uint32_t columnSize, int32_t nullable,
                           const Support::orvex_wstring& typeName);

    // True for DATA_TYPE, TYPE_NAME, the sizes, digits and radix, NULLABLE, IS_NULLABLE, the verbose
    // type and subcode, and USER_DATA_TYPE.
    static bool IsAttributeTag(int32_t tag);
    // Writes one of those cells; true when more of a text remains past maxSize bytes.
    bool Write(int32_t tag, Support::SqlData* io_data, int64_t offset, int64_t maxSize) const;

private:
    // 0 and 1 stay, anything else is unknown (2).
    int16_t GetNullability() const;

    const Support::SqlTypeMetadata& m_type;
    uint32_t m_columnSize;
    int32_t m_nullable;
    const Support::orvex_wstring& m_typeName;
};

}  // namespace Orvex::SQLEngine
