// SparkLiteralTypes: types the result columns computed from decimal literals as Spark types them, so
// that a literal's type follows its digits: Spark reads 1.5 as DECIMAL(2,1) and 10.25 as DECIMAL(4,2).
#pragma once

#include <string>

namespace Orvex::TestServer {

class ResultSet;

class SparkLiteralTypes {
public:
    // Each numeric column of the result whose item in the statement's select list holds decimal
    // literals becomes a DECIMAL of the widest literal's precision and scale: the literal's own type
    // when the item is the literal alone, else with 11 more digits of precision (at most 38), as Spark
    // types the product of such a literal and an INT.
    static void Apply(const std::string& hiveQL, ResultSet& results);
};

}  // namespace Orvex::TestServer
