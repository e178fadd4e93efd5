// ResultColumnPieceSource: a result column read in pieces of a bounded size.
#pragma once

#include "ODBC/ResultColumnSource.h"

namespace Orvex::ODBC {

class ResultColumnPieceSource : public ResultColumnSource {
public:
    using ResultColumnSource::ResultColumnSource;
    ~ResultColumnPieceSource() override;

    Support::SqlData& GetPiece(int64_t offset, int64_t maxSize) override;
};

}  // namespace Orvex::ODBC
