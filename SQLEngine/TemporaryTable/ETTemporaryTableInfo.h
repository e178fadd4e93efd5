// ETTemporaryTableInfo: the columns of an execution temporary table, with the long-data columns marked
// and, when rows come from a source relation, the bookmark column that leads back to each long value.
#pragma once

#include "DSI/TemporaryTable/TemporaryTableInfo.h"

namespace Orvex::DSI {
class IColumns;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class ETRelationalExpr;

class ETTemporaryTableInfo : public DSI::TemporaryTableInfo {
public:
    // Without a source, long values keep only their in-row part. With one, the first long-data column
    // makes the bookmark column; the long-data cache is made when cacheLongData is set or the source
    // has no bookmarks to go back to. The columns and the source are not owned.
    ETTemporaryTableInfo(DSI::IColumns* columns, ETRelationalExpr* source, bool cacheLongData);
    ~ETTemporaryTableInfo() override;
};

}  // namespace Orvex::SQLEngine
