#include "ODBC/DiagRecord.h"

#include <algorithm>
#include <iterator>

namespace Orvex::ODBC {
namespace {

// 08007, 25000, 25S01, 25S02, 25S03, 40001, 40002, 40003 and HY012: the transaction conditions.
constexpr int32_t kTransactionStates[] = {25, 43, 44, 45, 46, 52, 53, 54, 72};
static_assert(sizeof(kTransactionStates) / sizeof(kTransactionStates[0]) == 9);

}  // namespace

void DiagRecord::ComputePriority() {
    const char* state = sqlState.GetText();
    if (state[0] == '0' && state[1] == '1') {
        priority = 1;
    } else if (state[0] == '0' && state[1] == '2') {
        priority = 100;
    } else if (std::binary_search(std::begin(kTransactionStates), std::end(kTransactionStates),
                                  static_cast<int32_t>(diagState))) {
        priority = 251;
    } else {
        priority = 201;
    }
}

}  // namespace Orvex::ODBC
