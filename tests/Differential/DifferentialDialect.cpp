#include "Differential/DifferentialDialect.h"

#include <cstdio>
#include <cstdlib>

namespace Orvex::Differential {

const std::vector<DialectRule>& GetDialectRules() {
    static const std::vector<DialectRule> rules{
        {"CHAR padding", ColumnKind::Char, "pads a CHAR(n) value with blanks to n characters",
         "keeps the text as given (TEXT affinity)", "trailing blanks removed on both sides"},
        {"type affinity", ColumnKind::Integer, "converts every value to the column's type, or refuses it",
         "keeps a value in the storage class the declared type's affinity picks (1 in a DOUBLE column is "
         "REAL 1.0, 7 in a VARCHAR column is the text '7')",
         "cells read through the declared type: integers as 64-bit integers, DOUBLE and REAL as doubles "
         "written with 17 significant digits; scripts give numeric columns numbers only"},
        {"REAL-backed DECIMAL", ColumnKind::Decimal, "keeps DECIMAL(p,s) exactly, with s decimals",
         "keeps a DECIMAL as a double (NUMERIC affinity)",
         "both rounded to the declared scale; scripts keep precisions at 15 digits or fewer"},
        {"CHAR in set operations", ColumnKind::Char,
         "gives a UNION of CHAR columns as VARCHAR, its values padded as the CHAR columns held them",
         "declares the union's column as its first SELECT's column",
         "a VARCHAR column where SQLite declares CHAR is compared as CHAR"},
        {"signed zero", ColumnKind::Real, "may keep -0.0 where arithmetic or a literal gives it",
         "may keep or drop the sign of a zero likewise", "-0 read as 0, the two being one value"},
        {"dates as text", ColumnKind::Date, "keeps a DATE and reads it back as YYYY-MM-DD",
         "keeps the text it was given (NUMERIC affinity leaves a date text alone)",
         "as text; scripts write dates as YYYY-MM-DD"},
    };
    return rules;
}

bool KindsAgree(ColumnKind store, ColumnKind declared) {
    if (declared == ColumnKind::Exact) {
        return store == ColumnKind::Integer || store == ColumnKind::Decimal;
    }
    return declared == ColumnKind::Other || store == declared ||
           (declared == ColumnKind::Char && store == ColumnKind::Text);
}

Cell NormalizeCell(const ColumnType& type, const Cell& cell) {
    if (!cell) {
        return cell;
    }
    switch (type.kind) {
    case ColumnKind::Char: {
        std::string text = *cell;
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    case ColumnKind::Decimal: {
        char text[64];
        // A zero, or a negative value that rounds to one, is written without a sign: the sign of zero is
        // not compared.
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(type.scale),
                      std::strtod(cell->c_str(), nullptr));
        const std::string rounded = text;
        return rounded.find_first_not_of("-0.") == std::string::npos && rounded[0] == '-' ? rounded.substr(1)
                                                                                          : rounded;
    }
    case ColumnKind::Real:
        return *cell == "-0" ? Cell("0") : cell;
    case ColumnKind::Exact: {
        // The value's digits: no trailing fraction zeros, no point without a fraction, no signed zero.
        std::string text = *cell;
        if (text.find('.') != std::string::npos) {
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') {
                text.pop_back();
            }
        }
        return text == "-0" ? std::string("0") : text;
    }
    default:
        return cell;
    }
}

}  // namespace Orvex::Differential
