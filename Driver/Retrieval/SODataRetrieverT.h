// SODataRetrieverT: the retriever of one result column, generated for one block layout (columnar or
// row-based), one server value kind and one target; included only by the factories and tests.
//
// Every choice is made when the retriever is made, so reading a cell is this one virtual call: find the
// cell, test NULL, then one fixed conversion. The cell readers check every index against the block
// itself, so a server block that is shorter than it claims is an error, never a read past a vector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "Driver/Core/SODataRetriever.h"
#include "Driver/Core/SOResultCursor.h"
#include "Driver/Core/SORowBlock.h"
#include "Driver/Core/SOValueKind.h"
#include "Driver/Retrieval/SORetrievalUtilities.h"
#include "Driver/Retrieval/SOValueConversions.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "TCLIService_types.h"

namespace Orvex::Support {
class IWarningListener;
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

namespace hs2 = apache::hive::service::cli::thrift;

// The member of a TColumn that carries values of the kind.
template <SOValueKind Kind>
const auto& SOColumnarMember(const hs2::TColumn& in_column) {
    if constexpr (Kind == SO_VK_BOOL) {
        return in_column.boolVal;
    } else if constexpr (Kind == SO_VK_INT8) {
        return in_column.byteVal;
    } else if constexpr (Kind == SO_VK_INT16) {
        return in_column.i16Val;
    } else if constexpr (Kind == SO_VK_INT32) {
        return in_column.i32Val;
    } else if constexpr (Kind == SO_VK_INT64) {
        return in_column.i64Val;
    } else if constexpr (Kind == SO_VK_DOUBLE64) {
        return in_column.doubleVal;
    } else if constexpr (Kind == SO_VK_STRING) {
        return in_column.stringVal;
    } else {
        static_assert(Kind == SO_VK_BINARY);
        return in_column.binaryVal;
    }
}

// What a reader hands the conversion: the value itself, or for text and bytes the block's own string.
template <SOValueKind Kind>
struct SOCellValue {
    using Element = typename std::decay_t<
        decltype(SOColumnarMember<Kind>(std::declval<const hs2::TColumn&>()).values)>::value_type;
    using Type = std::conditional_t<std::is_same_v<Element, std::string>, const std::string*, Element>;
};

// Protocol V6 and later: one TColumn per result column, NULLs in its bitmap (bit r mod 8 of byte r div 8,
// least significant first; rows past the bitmap are not NULL).
struct SOColumnarLayout {
    template <SOValueKind Kind>
    static bool Read(const SOResultCursor& in_cursor, uint16_t in_column,
                     typename SOCellValue<Kind>::Type& out_value) {
        const SORowBlock* block = in_cursor.currentBlock;
        if (block == nullptr || in_column >= block->fetchResponse.results.columns.size()) {
            SOThrowRowSetShapeError(in_column);
        }
        const auto& member = SOColumnarMember<Kind>(block->fetchResponse.results.columns[in_column]);
        const uint64_t row = static_cast<uint64_t>(in_cursor.currentRow);
        const uint64_t byte = row >> 3;
        if (byte < member.nulls.size() &&
            (static_cast<unsigned char>(member.nulls[byte]) >> (row & 7) & 1) != 0) {
            return false;
        }
        if (row >= member.values.size()) {
            SOThrowRowSetShapeError(in_column);
        }
        if constexpr (Kind == SO_VK_STRING || Kind == SO_VK_BINARY) {
            out_value = &member.values[row];
        } else {
            out_value = member.values[row];
        }
        return true;
    }
};

// Protocols below V6: a TRow per row holding one TColumnValue per column; NULL is an unset value.
struct SORowBasedLayout {
    template <SOValueKind Kind>
    static bool Read(const SOResultCursor& in_cursor, uint16_t in_column,
                     typename SOCellValue<Kind>::Type& out_value) {
        const SORowBlock* block = in_cursor.currentBlock;
        const uint64_t row = static_cast<uint64_t>(in_cursor.currentRow);
        if (block == nullptr || row >= block->fetchResponse.results.rows.size() ||
            in_column >= block->fetchResponse.results.rows[row].colVals.size()) {
            SOThrowRowSetShapeError(in_column);
        }
        const hs2::TColumnValue& cell = block->fetchResponse.results.rows[row].colVals[in_column];
        if constexpr (Kind == SO_VK_BOOL) {
            out_value = cell.boolVal.value;
            return cell.boolVal.__isset.value;
        } else if constexpr (Kind == SO_VK_INT8) {
            out_value = cell.byteVal.value;
            return cell.byteVal.__isset.value;
        } else if constexpr (Kind == SO_VK_INT16) {
            // Servers may send SMALLINT in the 32-bit member; its low 16 bits are the value, unchecked.
            const bool fromI32 =
                cell.i32Val.__isset.value && (cell.__isset.i32Val || !cell.i16Val.__isset.value);
            out_value = fromI32 ? static_cast<int16_t>(cell.i32Val.value) : cell.i16Val.value;
            return fromI32 || cell.i16Val.__isset.value;
        } else if constexpr (Kind == SO_VK_INT32) {
            out_value = cell.i32Val.value;
            return cell.i32Val.__isset.value;
        } else if constexpr (Kind == SO_VK_INT64) {
            out_value = cell.i64Val.value;
            return cell.i64Val.__isset.value;
        } else if constexpr (Kind == SO_VK_DOUBLE64) {
            out_value = cell.doubleVal.value;
            return cell.doubleVal.__isset.value;
        } else {
            // The row form has no binary member: bytes travel as text.
            static_assert(Kind == SO_VK_STRING || Kind == SO_VK_BINARY);
            out_value = &cell.stringVal.value;
            return cell.stringVal.__isset.value;
        }
    }
};

// What a target needs of the call besides the value.
struct SOCellRequest {
    int64_t row;
    int64_t offset;
    int64_t maxLength;
    uint16_t column;
    const Support::SqlTypeMetadata* columnType;
    Support::IWarningListener* listener;
};

template <SOValueKind Kind, class V>
const V& SODereference(const V& in_value) {
    return in_value;
}
template <SOValueKind Kind>
const std::string& SODereference(const std::string* in_value) {
    return *in_value;
}

// Character targets (Binary false) and binary targets (Binary true). Text and bytes go out as the
// server sent them, so both groups share the Binary-false class for those kinds. Images of other values
// are built once per cell, on the piece at offset 0, and kept here for the later pieces.
template <bool Binary>
class SOImageTarget {
public:
    template <SOValueKind Kind, class V>
    bool Deliver(const V& in_value, Support::SqlData& out_data, const SOCellRequest& in_request) {
        if constexpr (Kind == SO_VK_STRING || Kind == SO_VK_BINARY) {
            return CopyStringChunkToSqlData(in_value.data(), in_value.size(), out_data, in_request.offset,
                                            in_request.maxLength);
        } else {
            if (in_request.offset == 0) {
                m_imageLength = Binary ? SOMakeByteImage<Kind>(in_value, m_image)
                                       : SOMakeTextImage<Kind>(in_value, m_image);
            }
            return CopyStringChunkToSqlData(m_image, m_imageLength, out_data, in_request.offset,
                                            in_request.maxLength);
        }
    }

private:
    char m_image[kSOImageCapacity] = {};
    size_t m_imageLength = 0;
};

// BIT, the integers, REAL, FLOAT and DOUBLE: one value of the target's width, straight into the cell.
template <SOValueKind TargetKind>
class SOFixedTarget {
public:
    template <SOValueKind Kind, class V>
    bool Deliver(const V& in_value, Support::SqlData& out_data, const SOCellRequest&) {
        using T = typename SOTargetTraits<TargetKind>::Type;
        *static_cast<T*>(out_data.GetBuffer()) = SOConvertToFixed<Kind, TargetKind>(in_value);
        return false;
    }
};

class SODecimalTarget {
public:
    template <SOValueKind Kind, class V>
    bool Deliver(const V& in_value, Support::SqlData& out_data, const SOCellRequest& in_request) {
        if constexpr (Kind == SO_VK_STRING || Kind == SO_VK_BINARY) {
            return RetrieveDecimalText(in_value.data(), in_value.size(), out_data, in_request.row,
                                       in_request.column, *in_request.columnType, in_request.listener);
        } else {
            char text[kSOImageCapacity];
            const size_t length = SOMakeDecimalText<Kind>(in_value, text);
            return RetrieveDecimalValue(text, length, out_data, in_request.row, in_request.column,
                                        *in_request.columnType, in_request.listener);
        }
    }
};

// DATE, TIMESTAMP and the intervals, from text only: the text is parsed strictly into the value type
// of the cell itself, so the cell is written only once the whole text has parsed.
template <class Value>
class SOTemporalTarget {
public:
    template <SOValueKind Kind, class V>
    bool Deliver(const V& in_value, Support::SqlData& out_data, const SOCellRequest&) {
        static_assert(Kind == SO_VK_STRING);
        if constexpr (std::is_same_v<Value, Support::TDWTimestamp>) {
            // The plain reader writes the cell only when the whole text is read.
            if (SOReadPlainTimestamp(in_value.data(), in_value.size(),
                                     *static_cast<Value*>(out_data.GetBuffer()))) {
                return false;
            }
        }
        Value parsed;
        parsed.Parse(in_value.data(), in_value.size(), true);
        *static_cast<Value*>(out_data.GetBuffer()) = parsed;
        return false;
    }
};

template <class Layout, SOValueKind Kind, class Target>
class SODataRetrieverT final : public SODataRetriever, private Target {
public:
    SODataRetrieverT(const Support::SqlTypeMetadata* in_columnType, Support::IWarningListener* in_listener,
                     const SOResultCursor* in_cursor, uint16_t in_column)
        : m_columnType(in_columnType), m_listener(in_listener), m_cursor(in_cursor), m_column(in_column) {}

    bool RetrieveData(Support::SqlData& out_data, int64_t in_row, int64_t in_offset,
                      int64_t in_maxLength) override {
        typename SOCellValue<Kind>::Type value{};
        if (!Layout::template Read<Kind>(*m_cursor, m_column, value)) {
            out_data.SetNull(true);
            return false;
        }
        const SOCellRequest request{in_row, in_offset, in_maxLength, m_column, m_columnType, m_listener};
        return Target::template Deliver<Kind>(SODereference<Kind>(value), out_data, request);
    }

private:
    const Support::SqlTypeMetadata* m_columnType;
    Support::IWarningListener* m_listener;
    const SOResultCursor* m_cursor;
    uint16_t m_column;
};

}  // namespace Orvex::SparkODBC
