// SparkTypeRules: the types Spark gives arithmetic over two operands and a value that one of several
// branches gives (CASE, COALESCE, the columns of a UNION), decimals by its precision rules.
#pragma once

#include <optional>

#include "TestServer/HiveType.h"

namespace Orvex::TestServer {

class SparkTypeRules {
public:
    struct Operand {
        HiveType type;
        // An integer literal's digits, 0 for anything else: beside a decimal a literal widens to a
        // decimal of its own digits, where a column takes the digits its whole type may hold.
        int literalDigits = 0;
    };

    // `op` is one of + - * / %. None where Spark's result is not a number or the test server's values
    // would not be Spark's: SQLite takes the remainder of whole numbers only, so % types integers only.
    static std::optional<HiveType> Arithmetic(char op, const Operand& left, const Operand& right);

    // The type that values of both types take together; none where Spark has none.
    static std::optional<HiveType> Wider(const HiveType& first, const HiveType& second);
};

}  // namespace Orvex::TestServer
