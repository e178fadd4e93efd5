// SparkExpressionTyper: the type Spark gives one item of a select list, read from its HiveQL tokens.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TestServer/HiveTokenizer.h"
#include "TestServer/HiveType.h"

namespace Orvex::TestServer {

class SparkExpressionTyper {
public:
    // The type of a column named as the statement names it ("t.d", "`k`"); none when it is not known.
    using Resolver = std::function<std::optional<HiveType>(const std::string& reference)>;

    struct Typed {
        HiveType type;
        // The whole item is a CAST.
        bool cast = false;
    };

    // The item in tokens [begin, end) of `text`, an alias at its end read past. Literals, column
    // references, CAST, arithmetic, comparisons and the other predicates, CASE and COALESCE are
    // typed; none when the item holds anything else (another function, a subquery, a NULL alone) or
    // does not read as an expression. Every column reference reaches `resolve`, even when the item's
    // type is none.
    static std::optional<Typed> Type(const std::string& text, const std::vector<HiveToken>& tokens,
                                     size_t begin, size_t end, const Resolver& resolve);
};

}  // namespace Orvex::TestServer
