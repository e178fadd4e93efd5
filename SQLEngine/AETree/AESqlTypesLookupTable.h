// AESqlTypesLookupTable: the type-promotion rules that choose the SQL type of a binary operation's
// result from the types of its two operands.
#pragma once

#include <array>
#include <cstdint>

#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// Operation kinds: 0 binary plus, 1 binary minus, 2 divide, 3 multiply, 4 boolean operation (the
// common type in which two sides are compared), 5 union (the common type of set-operation columns
// and CASE branches).
class AESqlTypesLookupTable {
public:
    static constexpr int32_t kTypeCount = 36;
    static constexpr int32_t kKindCount = 6;
    static constexpr int16_t kIncompatible = -999;

    // The result's SQL type code (ODBC 3 codes for date and time). Throws SESqlErrorException
    // InvalidSqlDataType for a type without a row, then SEInvalidArgumentException for a kind outside
    // 0..5, then IncompatibleBinaryOperandTypes for a pair the kind cannot combine.
    static int16_t GetResultType(int32_t kind, const Support::SqlTypeMetadata& left,
                                 const Support::SqlTypeMetadata& right);

    // Inline because expression typing and its benchmark call it per operand pair: the hot path is
    // two table reads, and every refusal leaves through an out-of-line thrower.
    static int16_t GetResultTypeForTypes(int32_t kind, int16_t leftType, bool isLeftUnsigned,
                                         int16_t rightType, bool isRightUnsigned) {
        if (isLeftUnsigned != isRightUnsigned) {
            // Only the unsigned side grows, so that the wider type can hold both ranges.
            if (isLeftUnsigned) {
                leftType = WidenUnsigned(leftType);
            } else {
                rightType = WidenUnsigned(rightType);
            }
        }
        // One read gives the pair's place in a kind's block of cells, or -1 when a type has no row.
        const uint32_t leftSlot = static_cast<uint32_t>(leftType - kMinCode);
        const uint32_t rightSlot = static_cast<uint32_t>(rightType - kMinCode);
        const int32_t pair =
            (leftSlot | rightSlot) < kCodeSlots ? s_pairOfCodes[leftSlot * kCodeSlots + rightSlot] : -1;
        if (pair < 0 || static_cast<uint32_t>(kind) >= static_cast<uint32_t>(kKindCount)) {
            ThrowInvalidTypeOrKind(FindTypeIndex(leftType) < 0 ? leftType : rightType, pair < 0);
        }
        const int16_t cell = s_cells[kind * kTypeCount * kTypeCount + pair];
        if (cell == kIncompatible) {
            ThrowIncompatible(kind, leftType, rightType);
        }
        return cell;
    }

    // 0..35; throws InvalidSqlDataType for a code without a row.
    static int16_t GetTypeIndex(int16_t sqlType);

    static Support::orvex_wstring GetOperationName(int32_t kind);

    // The rule code of AEMetadataUtils for an arithmetic or union kind; the boolean operation has
    // none and is refused like an unknown kind.
    static int32_t GetMetadataOperation(int32_t kind);

private:
    static constexpr int16_t kMinCode = -11;
    static constexpr int16_t kMaxCode = 113;
    // A power of two at least kMaxCode - kMinCode + 1, so that one test bounds both slots.
    static constexpr uint32_t kCodeSlots = 128;

    static int16_t WidenUnsigned(int16_t sqlType) {
        switch (sqlType) {
        case -6:
            return 5;  // TINYINT to SMALLINT
        case 5:
            return 4;  // SMALLINT to INTEGER
        case 4:
            return -5;  // INTEGER to BIGINT
        case -5:
            return 3;  // BIGINT to DECIMAL
        default:
            return sqlType;
        }
    }

    static int32_t FindTypeIndex(int16_t sqlType) {
        const uint32_t slot = static_cast<uint32_t>(sqlType - kMinCode);
        return slot < s_indexOfCode.size() ? s_indexOfCode[slot] : -1;
    }

    // The type is reported first, as the lookup maps the codes before it examines the kind.
    [[noreturn]] static void ThrowInvalidTypeOrKind(int16_t sqlType, bool isTypeInvalid);
    [[noreturn]] static void ThrowInvalidType(int16_t sqlType);
    [[noreturn]] static void ThrowInvalidKind();
    [[noreturn]] static void ThrowIncompatible(int32_t kind, int16_t leftType, int16_t rightType);

    // Generated at compile time from the rules in the .cpp: kind-major, then left, then right.
    static const std::array<int16_t, kKindCount * kTypeCount * kTypeCount> s_cells;
    // Type code minus kMinCode to the row index, -1 for a code without a row.
    static const std::array<int8_t, kMaxCode - kMinCode + 1> s_indexOfCode;
    // Both codes minus kMinCode to left row index * kTypeCount + right row index, -1 when either
    // code has no row.
    static const std::array<int16_t, kCodeSlots * kCodeSlots> s_pairOfCodes;
};

}  // namespace Orvex::SQLEngine
