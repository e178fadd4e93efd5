// ClauseContext: where the text a generator operation writes will stand; the top of the generator's
// clause stack tells every operation which clause it is writing.
#pragma once

#include <cstdint>

namespace Orvex::SparkODBC {

enum ClauseContext : int32_t {
    CLAUSE_GROUP_BY = 0,
    CLAUSE_HAVING = 1,
    CLAUSE_ON = 2,
    CLAUSE_SELECT_LIST = 3,
    CLAUSE_ORDER_BY = 4,
    CLAUSE_FROM = 5,
    CLAUSE_TOP_COUNT = 6,
    CLAUSE_WHERE = 7,
    CLAUSE_STATEMENT = 8,
    CLAUSE_UPDATE_TARGET = 9,
    CLAUSE_SET_LIST = 10,
};

}  // namespace Orvex::SparkODBC
