// ResultColumnWholeSource: a result column read whole, whatever size is asked for.
#pragma once

#include "ODBC/ResultColumnSource.h"

namespace Orvex::ODBC {

class ResultColumnWholeSource : public ResultColumnSource {
public:
    using ResultColumnSource::ResultColumnSource;
    ~ResultColumnWholeSource() override;

    Support::SqlData& GetPiece(int64_t offset, int64_t maxSize) override;
};

}  // namespace Orvex::ODBC
