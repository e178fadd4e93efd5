#include "SQLEngine/DSIExt/Metadata/DSIExtProceduresMetadataSource.h"

#include <utility>

#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtMetadataCells.h"

namespace Orvex::SQLEngine {

namespace {

// PROCEDURE_TYPE codes of SQLProcedures.
constexpr int16_t kProcedureTypeUnknown = 0;
constexpr int16_t kProcedureTypeProcedure = 1;
constexpr int16_t kProcedureTypeFunction = 2;

// The parameter and result-set counts are not known without running the procedure.
constexpr int32_t kProcedureCountUnknown = -1;

}  // namespace

DSIExtProceduresMetadataSource::DSIExtProceduresMetadataSource(
    const DSI::DSIMetadataRestrictions& restrictions, Support::AutoPtr<MetadataHelper> helper,
    DSIExtSqlDataEngine* dataEngine)
    : DSIExtPartiallyFilteredMetadataSource(restrictions, std::move(helper), DSI::DSI_PROCEDURE_NAME),
      m_dataEngine(CheckEngine(dataEngine)) {}

DSIExtProceduresMetadataSource::~DSIExtProceduresMetadataSource() = default;

DSIExtSqlDataEngine& DSIExtProceduresMetadataSource::CheckEngine(DSIExtSqlDataEngine* dataEngine) {
    if (dataEngine == nullptr) {
        ThrowSEInvalidArgument("Metadata\\DSIExtProceduresMetadataSource", 34);
    }
    return *dataEngine;
}

void DSIExtProceduresMetadataSource::CloseCursor() {
    m_procedure = nullptr;
    m_opened = false;
}

bool DSIExtProceduresMetadataSource::Move(uint32_t direction, int64_t /*offset*/) {
    DSIExtMetadataCells::CheckDirection(direction);
    CloseCursor();
    return GetNextIdentifier();
}

bool DSIExtProceduresMetadataSource::GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset,
                                                 int64_t maxSize) {
    if (IsIdentifierTag(tag)) {
        return WriteIdentifier(tag, io_data, offset, maxSize);
    }
    switch (tag) {
    case DSI::DSI_REMARKS:
        return DSIExtMetadataCells::WriteNull(io_data);
    case DSI::DSI_NUM_INPUT_PARAMS:
    case DSI::DSI_NUM_OUTPUT_PARAMS:
    case DSI::DSI_NUM_RESULT_SETS:
        return DSIExtMetadataCells::WriteInt32(kProcedureCountUnknown, io_data);
    case DSI::DSI_PROCEDURE_TYPE:
        if (!m_opened) {
            m_procedure =
                m_dataEngine.OpenProcedure(GetCurrentCatalog(), GetCurrentSchema(), GetCurrentName());
            m_opened = true;
        }
        // A listed procedure the data source then fails to describe is of unknown type.
        if (!m_procedure) {
            return DSIExtMetadataCells::WriteInt16(kProcedureTypeUnknown, io_data);
        }
        return DSIExtMetadataCells::WriteInt16(
            m_procedure->HasReturnValue() ? kProcedureTypeFunction : kProcedureTypeProcedure, io_data);
    default:
        DSIExtMetadataCells::ThrowBadColumn(tag);
    }
}

}  // namespace Orvex::SQLEngine
