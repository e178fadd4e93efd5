// ConversionFrame: the steps that every Convert body shares: the NULL step, where an application
// value lives and how much room it has, bounded copies and text writes, and the checks of
// application-supplied descriptor fields that the families rely on.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::Support {

class IStringConverter;

class ConversionFrame {
public:
    // Steps 1 and 2 of every body: true when the source is NULL, after the target's null flag was set
    // and nothing else of it touched (the body then returns no result); otherwise the target's null
    // flag is cleared and false returned.
    static bool TakeNull(const SqlData& source, SqlCData& target) { return TakeNullOf(source, target); }
    static bool TakeNull(const SqlData& source, SqlData& target) { return TakeNullOf(source, target); }
    static bool TakeNull(const SqlCData& source, SqlData& target) { return TakeNullOf(source, target); }

    // Bytes a body may write at SqlCData::GetBuffer: the C type's fixed octet length for fixed-length C
    // types, otherwise the buffer length the application gave. 0 without a buffer, and 0 for a buffer
    // length that came from a negative SQLLEN, so that no body ever writes on the strength of it.
    // Inline because fixed-size bodies ask it for every value.
    static int64_t GetRoom(const SqlCData& target) {
        if (target.GetDataPointer() == nullptr) {
            return 0;
        }
        const uint64_t room = target.GetBufferCapacity();
        // The buffer length is the application's signed SQLLEN stored unsigned: a negative one wraps.
        return room > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? 0
                                                                                 : static_cast<int64_t>(room);
    }

    // Bytes of input at SqlCData::GetBuffer for a C-to-SQL conversion: its length, or -1 when that
    // length cannot be used (negative, or positive without a buffer); the body then returns
    // CreateInvalidInputLength. Inline because every parameter value asks it.
    static int64_t GetInputLength(const SqlCData& source) {
        const int64_t length = source.GetLength();
        if (length < 0 || (length > 0 && source.GetDataPointer() == nullptr)) {
            return -1;
        }
        return length;
    }

    // Writes a fixed-size value (a C number, date, time, interval or GUID structure) to the application
    // value and sets the converted length to its size. The application's buffer length is not the
    // room here: ODBC sizes such buffers by their type (SQL_C_GUID included, which the description
    // does not mark fixed-size). Writes nothing and returns CreateInvalidInputLength's result without a
    // buffer, or when the value is larger than the C type's fixed size. Goes through memcpy because
    // bind offsets need not keep the buffer aligned.
    template <class T>
    static AutoPtr<ConversionResult> StoreInCBuffer(const T& in_value, SqlCData& io_target) {
        io_target.SetConvertedLength(static_cast<int64_t>(sizeof(T)));
        const SqlCTypeMetadata& metadata = io_target.GetMetadata();
        if (io_target.GetBuffer() == nullptr ||
            (metadata.IsFixedSize() && metadata.GetFixedOctetLength() < sizeof(T))) {
            return CreateInvalidInputLength();
        }
        std::memcpy(io_target.GetBuffer(), &in_value, sizeof(T));
        return nullptr;
    }

    // Reads a fixed-size value from an application value, unaligned like StoreInCBuffer; without a
    // buffer nothing is read and CreateInvalidInputLength's result comes back.
    template <class T>
    static AutoPtr<ConversionResult> LoadFromCBuffer(const SqlCData& in_source, T& out_value) {
        if (in_source.GetBuffer() == nullptr) {
            return CreateInvalidInputLength();
        }
        std::memcpy(&out_value, in_source.GetBuffer(), sizeof(T));
        return nullptr;
    }

    // Copies min(count, room) bytes to the application value, sets its converted length to count (the
    // full length the application is told) and its written length to the bytes copied; a cut returns
    // StrRightTrunc with the kept bytes stored.
    static AutoPtr<ConversionResult> CopyToCBuffer(const void* bytes, int64_t count, SqlCData& target);

    // How a body reacts when a value does not fit the room of a SQL target.
    enum class CutRule {
        // Keep what fits and warn (StrRightTrunc): copies between SQL values, fetches.
        Warn,
        // Store what fits but fail (StrRightTruncErr): targets that must not lose data.
        Fail,
    };

    // Stores count bytes into a character or binary SQL value whose room is room bytes (for C-to-SQL
    // targets the value length the caller set before the call): the converted length becomes count,
    // SqlData::SetLength gets min(count, room) and that many bytes are copied; a cut returns the
    // result of rule. Never writes more than the buffer the target reports after SetLength.
    static AutoPtr<ConversionResult> CopyToSqlData(const void* bytes, uint64_t count, SqlData& target,
                                                   uint64_t room, CutRule rule);

    // Stores count bytes into a variable-length SQL value that grows to hold them (SqlData::SetLength
    // count, then the copy); a target that cannot grow (an attached buffer shorter than count) keeps
    // what fits and the result is StrRightTrunc.
    static AutoPtr<ConversionResult> WriteToSqlData(const void* bytes, uint64_t count, SqlData& target);

    // The text of a non-character value (a number, date or interval written in ASCII) into a character
    // target through WriteNarrowTextToCBuffer or WriteNarrowTextToSqlData: when the text does not fit
    // (an application buffer needs room for a terminator too, a cell never counts one), nothing is
    // written and the result is NumericValOutOfRange with no range side, since a cut would change the
    // value.
    static AutoPtr<ConversionResult> WriteValueText(const char* text, int32_t count, SqlCData& target);
    static AutoPtr<ConversionResult> WriteValueText(const char* text, int32_t count, SqlData& target);

    // The string converter of the live Platform; converters also work before one exists (tests, tools),
    // through a process-wide converter of the same kind.
    static IStringConverter& GetStringConverter();

    // Application descriptor fields reach the bodies unchecked. A fractional-seconds precision outside
    // 0 to 9 or an interval leading precision outside 1 to 9 cannot be honoured: these return an error
    // result (SQLSTATE HY104) for such a value, null for a usable one.
    // Inline because every fetched timestamp asks it.
    static AutoPtr<ConversionResult> CheckFractionalPrecision(int64_t precision) {
        if (precision >= 0 && precision <= MAX_FRACTIONAL_PRECISION) {
            return nullptr;
        }
        return CreateFractionalPrecisionExceeded();
    }
    static AutoPtr<ConversionResult> CheckLeadingPrecision(uint64_t precision);

    // The input rules every parameter conversion shares, run right after TakeNull so that each family
    // answers alike: character and binary values need a usable GetInputLength (SQL_NTS and other
    // negative lengths included: the ODBC layer has measured the text before a converter sees it),
    // every other C type a buffer, both HY090 (CreateInvalidInputLength); a timestamp's or an interval
    // with seconds' fractional precision, and an interval's leading precision, the checks above
    // (HY104). Null when the value may be converted.
    static AutoPtr<ConversionResult> CheckInput(const SqlCData& source);

    // The same precision rules for an application buffer that receives a value, run right after
    // TakeNull on the fetch road. Null when the buffer's description may be used. Inline because every
    // fetched value asks it, while only timestamp and interval buffers carry precisions to check.
    static AutoPtr<ConversionResult> CheckTarget(const SqlCData& target) {
        static_assert(TDW_SQL_C_INTERVAL_YEAR_TO_MONTH - TDW_SQL_C_TYPE_TIMESTAMP == 13,
                      "the timestamp and the thirteen interval C types are one run of codes");
        const TDWType type = target.GetMetadata().GetTDWType();
        if (type < TDW_SQL_C_TYPE_TIMESTAMP || type > TDW_SQL_C_INTERVAL_YEAR_TO_MONTH) {
            return nullptr;
        }
        return CheckTargetPrecisions(target);
    }

    // The error result for a source whose GetInputLength is -1, or for an application value that has
    // no buffer where one is needed (SQLSTATE HY090).
    static AutoPtr<ConversionResult> CreateInvalidInputLength();

private:
    static constexpr int64_t MAX_FRACTIONAL_PRECISION = 9;

    static AutoPtr<ConversionResult> CheckTargetPrecisions(const SqlCData& target);
    static AutoPtr<ConversionResult> CreateFractionalPrecisionExceeded();

    // Inline because it runs once per value of every row.
    template <class Source, class Target>
    static bool TakeNullOf(const Source& source, Target& target) {
        if (source.IsNull()) {
            target.SetNull(true);
            return true;
        }
        target.SetNull(false);
        return false;
    }
};

}  // namespace Orvex::Support
