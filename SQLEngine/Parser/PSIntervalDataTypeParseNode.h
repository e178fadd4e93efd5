// PSIntervalDataTypeParseNode: an interval data type (kinds 0 YEAR to 12 SECOND) with its precisions;
// its text is the type as SQL, for example INTERVAL DAY(2) TO SECOND(6).
#pragma once

#include <cstdint>

#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex::SQLEngine {

class PSIntervalDataTypeParseNode final : public PSParseNode {
public:
    // Kind: the interval literal type minus 10 (0 YEAR, 1 YEAR TO MONTH, ..., 12 SECOND).
    PSIntervalDataTypeParseNode(int32_t intervalKind, int32_t leadingPrecision, int32_t fractionalPrecision);
    ~PSIntervalDataTypeParseNode() override;

    PSDataType GetDataType() const override { return PS_DT_INTERVAL_DATATYPE; }
    void Accept(IParseTreeVisitor& visitor) override;
    int32_t GetIntervalDataType() const override { return m_intervalKind; }
    // "PS_DT_INTERVAL_DATATYPE: ", the SQL text and "; ".
    Support::orvex_wstring GetLogString() const override;
    PSParseNode* Clone() const override;

    int32_t GetLeadingPrecision() const { return m_leadingPrecision; }
    int32_t GetFractionalPrecision() const { return m_fractionalPrecision; }
    // The ODBC SQL type code (101 to 113); SEInvalidArgumentException for a kind outside 0..12.
    int16_t GetSqlType() const;

private:
    Support::orvex_wstring ComposeSqlText() const;

    int32_t m_intervalKind;
    int32_t m_leadingPrecision;
    int32_t m_fractionalPrecision;
};

}  // namespace Orvex::SQLEngine
