// AEMetadataUtils: the rules that complete a result type chosen by the type lookup tables: precision,
// scale, length, octet length, column attributes and collation of the value an operation produces.
#pragma once

#include <cstdint>
#include <vector>

#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::DSI {
class IColumn;
struct DSIColumnMetadata;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class AEValueExpr;

// Rule codes: 0 plus (concatenation for character results), 1 minus, 2 multiply, 3 divide, 8 union
// (also CASE results and common types; 9 and 10 behave as 8 in the precision and scale rules), -1
// comparison (only DeriveResultColumnAttributes and DeriveCollation: collation conflicts become
// errors). Collating coercibility: 0 coercible, 1 explicit, 2 implicit, 3 none.
class AEMetadataUtils {
public:
    AEMetadataUtils() = delete;

    static constexpr int32_t kRulePlus = 0;
    static constexpr int32_t kRuleMinus = 1;
    static constexpr int32_t kRuleMultiply = 2;
    static constexpr int32_t kRuleDivide = 3;
    static constexpr int32_t kRuleUnion = 8;
    static constexpr int32_t kRuleComparison = -1;

    // The type in which both sides are compared; a side that adapts (a character-string literal)
    // takes the other side's type without asking the lookup table.
    static Support::AutoPtr<Support::SqlTypeMetadata> GetComparisonMetadata(
        const Support::SqlTypeMetadata& left, const Support::SqlTypeMetadata& right, bool leftAdapts,
        bool rightAdapts);

    // A character-string literal adapts to the other side; two of them, or none, go through the table.
    static Support::AutoPtr<Support::SqlTypeMetadata> GetComparisonMetadataForOperands(AEValueExpr& left,
                                                                                       AEValueExpr& right);

    // The type in which a value meets a list of items (the values of IN, the columns of a quantified
    // comparison's subquery): the items' highest-ranking type, then the comparison table against the
    // value unless the value is a character-string literal, which adapts. io_working starts as the
    // first item's record and becomes the record of the item whose type won. Binary and incompatible
    // types throw their SQL errors. The items must not be empty.
    static Support::AutoPtr<Support::SqlTypeMetadata> GetItemsComparisonMetadata(
        AEValueExpr& left, const std::vector<DSI::IColumn*>& items, DSI::DSIColumnMetadata& io_working);

    // Folded over the values of IN and quantified comparisons.
    static int16_t GetCommonPrecision(int16_t sqlType, int16_t precision1, int16_t precision2);
    static int16_t GetCommonScale(int16_t sqlType, int16_t commonPrecision, int16_t scale1, int16_t scale2);

    // Nullability, searchability, updatability, flags and collation of the result. Each field of left
    // is read before result's is written, so left and result may be one record (a fold in place).
    static void DeriveResultColumnAttributes(int32_t rule, const DSI::DSIColumnMetadata& left,
                                             const DSI::DSIColumnMetadata& right,
                                             DSI::DSIColumnMetadata& result);
    // Coercibility and collating sequence only, by the dyadic rules of SQL-92; a result without a
    // collating sequence keeps whatever sequence the record held.
    static void DeriveCollation(int32_t rule, const DSI::DSIColumnMetadata& left,
                                const DSI::DSIColumnMetadata& right, DSI::DSIColumnMetadata& result);

    // Characters or bytes for character and binary results, else the type's fixed length. A
    // concatenation's sum saturates at the largest 32-bit length instead of wrapping.
    static uint32_t GetResultLength(int16_t sqlType, bool isSigned, uint32_t leftLength, uint32_t rightLength,
                                    int32_t rule);
    // Whether two descriptions type a value alike: SQL type, sign, precision, scale and length. A node
    // retyped to another precision or scale of the same type has changed as much as one of another type.
    static bool IsSameType(const Support::SqlTypeMetadata& left, const Support::SqlTypeMetadata& right);
    // The bytes a value of length characters of the type (character or wide character) may take in
    // its encoding: each character in the encoding's longest form, but for wide text of two-byte or
    // wider code units, whose length counts code units, one unit each. Saturates instead of wrapping.
    static uint64_t GetCharacterOctetLength(const Support::SqlTypeMetadata& type, uint64_t length);
    // Stores the octet length of io_result's type for a value of resultLength characters.
    static void SetResultOctetLength(int32_t rule, uint64_t resultLength,
                                     const Support::SqlTypeMetadata& left,
                                     const Support::SqlTypeMetadata& right,
                                     Support::SqlTypeMetadata& io_result);

    // Exact-numeric arithmetic: precision at most 38, scale at most 37 (a quotient keeps at least 6);
    // past 38 digits the scale gives way to whole digits, down to 6 places.
    static int16_t GetResultPrecision(int32_t rule, int16_t precision1, int16_t precision2, int16_t scale1,
                                      int16_t scale2);
    static int16_t GetResultScale(int32_t rule, int16_t precision1, int16_t precision2, int16_t scale1,
                                  int16_t scale2);

    // The type of a set operation's column (and of CASE branches): character results over 255
    // become long. A value rather than a heap record: a CASE folds it over its branches into its own
    // result, so a record per step would be allocated only to be copied and freed.
    static Support::SqlTypeMetadata GetUnionMetadata(const Support::SqlTypeMetadata& left,
                                                     const Support::SqlTypeMetadata& right);
};

}  // namespace Orvex::SQLEngine
