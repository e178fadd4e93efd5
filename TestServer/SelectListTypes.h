// SelectListTypes: gives a query's result columns the types the statement gives them, where SQLite
// types an expression by the values it finds.
#pragma once

#include <memory>
#include <string>

#include "TestServer/ResultSet.h"

namespace Orvex::TestServer {

class Database;

class SelectListTypes {
public:
    enum class Typing {
        // Only a column that is a CAST to DOUBLE or FLOAT: SQLite holds NaN as text, which its values
        // would make a STRING.
        FloatingCasts,
        // Every column that Spark types from literals, columns, casts and operators, as
        // SparkExpressionTyper reads them, over each branch of a UNION.
        Spark,
    };

    // The rows of `results`, which `hiveQL` gave, in the types the statement gives their columns;
    // `results` itself where it gives none other. Columns the statement does not type keep theirs.
    static std::unique_ptr<ResultSet> Apply(const std::string& hiveQL, std::unique_ptr<ResultSet> results,
                                            Database& database, Typing typing);
};

}  // namespace Orvex::TestServer
