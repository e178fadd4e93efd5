// DSIExtProceduresMetadataSource: the rows of SQLProcedures, one per listed procedure.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtPartiallyFilteredMetadataSource.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class DSIExtSqlDataEngine;

// A procedure is opened only when its PROCEDURE_TYPE is read, and stays open until the next row.
class DSIExtProceduresMetadataSource : public DSIExtPartiallyFilteredMetadataSource {
public:
    // An empty data engine throws SEInvalidArgumentException.
    DSIExtProceduresMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                   Support::AutoPtr<MetadataHelper> helper, DSIExtSqlDataEngine* dataEngine);
    ~DSIExtProceduresMetadataSource() override;

    // Releases the current procedure.
    void CloseCursor() override;
    // A failure to open the procedure for PROCEDURE_TYPE reaches the caller.
    bool GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset, int64_t maxSize) override;
    bool Move(uint32_t direction, int64_t offset) override;

private:
    static DSIExtSqlDataEngine& CheckEngine(DSIExtSqlDataEngine* dataEngine);

    DSIExtSqlDataEngine& m_dataEngine;
    Support::SharedPtr<DSIExtProcedure> m_procedure;
    bool m_opened = false;
};

}  // namespace Orvex::SQLEngine
