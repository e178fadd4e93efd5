// SEUtils: names of aggregate kinds, arithmetic operations and scalar functions, the data-type name
// lookups of CAST and CONVERT, the zero-divisor checks and the tree logs' line form.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
class IColumn;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class TDWExactNumericType;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class SEUtils {
public:
    // Kinds 0..9; kind 2 (COUNT(*)) has no name of its own and is refused with every unknown kind
    // (SEInvalidArgumentException).
    static Support::orvex_wstring GetAggregateFunctionName(int32_t kind);

    // Kinds 0..4 (addition, subtraction, multiplication, division, negation).
    static Support::orvex_wstring GetArithmeticOperationName(int32_t kind);

    // Ids 0..74; the overloads by argument count carry their count ("LOCATE2").
    static Support::orvex_wstring GetScalarFunctionName(int32_t id);

    // An ODBC type-constant name ("SQL_BIGINT"), matched whole without regard to case; 0 for none.
    // The ODBC 2 date and time names give the ODBC 3 codes.
    static int16_t GetSqlTypeFromConstantName(const Support::orvex_wstring& name);

    // An SQL-92 data-type name ("DOUBLE PRECISION"), else a type-constant name; 0 for neither. Inner
    // blanks must match exactly: "DOUBLE  PRECISION" is no name.
    static int16_t GetSqlTypeFromTypeName(const Support::orvex_wstring& name);

    // Run per value by the execution tree: they allocate only when they throw DivisionByZero. The
    // comparison is ordered, so -0.0 is refused and a NaN passes.
    static void CheckDivisor(double divisor);
    // Zero at any scale is refused.
    static void CheckExactNumericDivisor(const Support::TDWExactNumericType& divisor);

    // A tree log's line: four spaces per level, then the text in the ANSI encoding with its line
    // breaks written as \n and \r, so that a name holding one still takes one line.
    static std::string FormatTreeLogLine(uint64_t level, const Support::orvex_wstring& text);

    // A column reference's log text: the prefix, then the column's name qualified by its non-empty
    // catalog, schema and table names; an unnamed column is named by its relation's log text (asked
    // only then) and its number.
    static Support::orvex_wstring GetColumnLogString(
        const char16_t* prefix, DSI::IColumn& column, uint16_t columnNumber,
        const std::function<Support::orvex_wstring()>& relationLogString);

    // The scalar-function id that names no function.
    static constexpr int32_t kNoScalarFunction = 75;

private:
    [[noreturn]] static void ThrowDivisionByZero();
};

}  // namespace Orvex::SQLEngine
