// ConversionFrame: the steps that every Convert body shares: the NULL step, where an application
// value lives and how much room it has, bounded copies and text writes, and the checks of
// application-supplied descriptor fields that the families rely on.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"

namespace Orvex::Support {

class IStringConverter;
class SqlCData;
class SqlData;

class ConversionFrame {
public:
    // Steps 1 and 2 of every body: true when the source is NULL, after the target's null flag was set
    // and nothing else of it touched (the body then returns no result); otherwise the target's null
    // flag is cleared and false returned.
    static bool TakeNull(const SqlData& source, SqlCData& target);
    static bool TakeNull(const SqlData& source, SqlData& target);
    static bool TakeNull(const SqlCData& source, SqlData& target);

    // Bytes a body may write at SqlCData::GetBuffer: the C type's fixed octet length for fixed-length C
    // types, otherwise the buffer length the application gave. 0 without a buffer, and 0 for a buffer
    // length that came from a negative SQLLEN, so that no body ever writes on the strength of it.
    static int64_t GetRoom(const SqlCData& target);

    // Bytes of input at SqlCData::GetBuffer for a C-to-SQL conversion: its length, or -1 when that
    // length cannot be used (negative, or positive without a buffer); the body then returns
    // CreateInvalidInputLength.
    static int64_t GetInputLength(const SqlCData& source);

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

    // The string converter of the live Platform; converters also work before one exists (tests, tools),
    // through a process-wide converter of the same kind.
    static IStringConverter& GetStringConverter();

    // Application descriptor fields reach the bodies unchecked. A fractional-seconds precision outside
    // 0 to 9 or an interval leading precision outside 1 to 9 cannot be honoured: these return an error
    // result (SQLSTATE HY104) for such a value, null for a usable one.
    static AutoPtr<ConversionResult> CheckFractionalPrecision(int64_t precision);
    static AutoPtr<ConversionResult> CheckLeadingPrecision(uint64_t precision);

    // The error result for a source whose GetInputLength is -1 (SQLSTATE HY090).
    static AutoPtr<ConversionResult> CreateInvalidInputLength();
};

}  // namespace Orvex::Support
