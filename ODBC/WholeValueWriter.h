// WholeValueWriter: converts a value in one step into a buffer of any C type, keeping its converter
// as long as the C type stays the same.
#pragma once

#include "ODBC/AppBufferWriter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"

namespace Orvex::Support {
class SqlCData;
}  // namespace Orvex::Support

namespace Orvex::ODBC {

class WholeValueWriter : public AppBufferWriter {
public:
    using AppBufferWriter::AppBufferWriter;
    ~WholeValueWriter() override;

    // Null is ignored. A target of another C type replaces the converter (which may throw when the
    // pair has no conversion).
    void SetTarget(Support::SqlCData* target);
    void DropConverter();

    // The converter's plain copy size for the current target (see ISqlToCConverter::GetPlainCopySize).
    uint32_t GetPlainCopySize() const { return m_plainCopySize; }

    // Converts the value into the target: the converted length through length, SQL_NULL_DATA for NULL
    // through indicator. Truncations are posted as warnings and answered true; other conversion
    // failures are thrown.
    bool Write(SQLLEN* length, SQLLEN* indicator, int64_t row);

private:
    Support::AutoPtr<Support::ISqlToCConverter> m_converter;
    Support::SqlCData* m_target = nullptr;
    int16_t m_cType = 0;
    // Bytes of the terminator of a character target, 0 for other targets: known once per target, not
    // looked up per row.
    int64_t m_terminatorWidth = 0;
    uint32_t m_plainCopySize = 0;
};

}  // namespace Orvex::ODBC
