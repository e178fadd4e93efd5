// DSIExtProcedureColumnsMetadataSource: the rows of SQLProcedureColumns: each listed procedure's
// parameters in order, then the columns of each result set it declares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtPartiallyFilteredMetadataSource.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtSkippedObjects.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtTypeNameMap.h"
#include "Support/SharedPtr.h"

namespace Orvex::DSI {
class IColumns;
class IResult;
class IResults;
}  // namespace Orvex::DSI

namespace Orvex::SQLEngine {

class DSIExtSqlDataEngine;

// Procedures are opened one at a time. One that fails to open for a reason of its own is left out
// with a warning; a cancel or a failed connection ends the call.
class DSIExtProcedureColumnsMetadataSource : public DSIExtPartiallyFilteredMetadataSource {
public:
    // Reads the engine's type information once, here. An empty data engine throws
    // SEInvalidArgumentException.
    DSIExtProcedureColumnsMetadataSource(const DSI::DSIMetadataRestrictions& restrictions,
                                         Support::AutoPtr<MetadataHelper> helper,
                                         DSIExtSqlDataEngine* dataEngine);
    ~DSIExtProcedureColumnsMetadataSource() override;

    // Releases the current procedure.
    void CloseCursor() override;
    bool GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset, int64_t maxSize) override;
    bool Move(uint32_t direction, int64_t offset) override;

private:
    using ParameterList = std::vector<Support::AutoPtr<DSIExtParameterDescription>>;

    static DSIExtSqlDataEngine& CheckEngine(DSIExtSqlDataEngine* dataEngine);
    // The select columns of a result set, or null for a row count.
    static DSI::IColumns* ColumnsOf(DSI::IResult* result);

    // The next procedure that opens, its walk not begun; false at the end of the list.
    bool GetNextProcedure();
    // Steps through the current procedure's parameters; false past the last one.
    bool NextParameter();
    // Steps through the columns of the current procedure's result sets; false past the last one.
    bool NextResultColumn();

    bool WriteParameterCell(int32_t tag, Support::SqlData* io_data, int64_t offset, int64_t maxSize);
    bool WriteResultColumnCell(int32_t tag, Support::SqlData* io_data, int64_t offset, int64_t maxSize);

    DSIExtSqlDataEngine& m_dataEngine;
    DSIExtTypeNameMap m_typeNames;
    DSIExtSkippedObjects m_skipped;
    Support::SharedPtr<DSIExtProcedure> m_procedure;
    const ParameterList* m_parameters = nullptr;
    size_t m_parameterIndex = 0;
    DSI::IResults* m_results = nullptr;
    DSI::IColumns* m_resultColumns = nullptr;
    uint16_t m_columnIndex = 0;
    bool m_started = false;
    bool m_onParameter = false;
    bool m_hasReturnValue = false;
    bool m_walkingParameters = false;
    bool m_resultsStarted = false;
};

}  // namespace Orvex::SQLEngine
