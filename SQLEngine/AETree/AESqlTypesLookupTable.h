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
    // two table reads and one test of the cell, and every refusal leaves through an out-of-line
    // thrower.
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
        const uint32_t leftSlot = static_cast<uint32_t>(leftType - kMinCode);
        const uint32_t rightSlot = static_cast<uint32_t>(rightType - kMinCode);
        // With the right slot in range, the pair slot is in range exactly when the left one is: a left
        // code below the table wraps the product to far above it.
        const uint32_t pairSlot = leftSlot * kCodeSlots + rightSlot;
        // Zero-extended once, so that it indexes without a further widening.
        const uint64_t kindSlot = static_cast<uint32_t>(kind);
        // Three separate tests: combined, the compiler computes every flag before one branch.
        if (__builtin_expect(rightSlot >= kCodeSlots, 0)) {
            ThrowRefused(kind, leftType, rightType);
        }
        if (__builtin_expect(pairSlot >= kCodeSlots * kCodeSlots, 0)) {
            ThrowRefused(kind, leftType, rightType);
        }
        if (__builtin_expect(kindSlot >= static_cast<uint64_t>(kKindCount), 0)) {
            ThrowRefused(kind, leftType, rightType);
        }
        // The first read gives the first cell of the pair's kinds (the block of a type without a row
        // when either has none); the kind is the offset from it.
        const int16_t cell = s_cells[s_pairOfCodes[pairSlot] + kindSlot];
        if (cell <= kNoRow) {
            ThrowRefused(kind, leftType, rightType);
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

    // The cells of a pair are kKindSlots apart from the next pair's, a power of two so that the
    // first cell's index is a shift; the block after the last pair is that of a type without a row.
    static constexpr int32_t kKindSlots = 8;
    static constexpr int32_t kNoRowBlock = kTypeCount * kTypeCount;
    // The cell of every kind in the block of a type without a row; below every type code and just
    // above kIncompatible, so that one test of the cell finds both refusals.
    static constexpr int16_t kNoRow = kIncompatible + 1;

    // The type is reported first, as the lookup maps the codes before it examines the kind; then the
    // kind, then an incompatible pair.
    [[noreturn]] static void ThrowRefused(int32_t kind, int16_t leftType, int16_t rightType);
    [[noreturn]] static void ThrowInvalidType(int16_t sqlType);
    [[noreturn]] static void ThrowInvalidKind();
    [[noreturn]] static void ThrowIncompatible(int32_t kind, int16_t leftType, int16_t rightType);

    // Generated at compile time from the rules in the .cpp: (left row * kTypeCount + right row) *
    // kKindSlots + kind, then the block of a type without a row.
    static const std::array<int16_t, (kNoRowBlock + 1) * kKindSlots> s_cells;
    // Type code minus kMinCode to the row index, -1 for a code without a row.
    static const std::array<int8_t, kMaxCode - kMinCode + 1> s_indexOfCode;
    // Both codes minus kMinCode to the index of the pair's first cell in s_cells (that of the block
    // of a type without a row when either code has none).
    static const std::array<uint16_t, kCodeSlots * kCodeSlots> s_pairOfCodes;
};

}  // namespace Orvex::SQLEngine
