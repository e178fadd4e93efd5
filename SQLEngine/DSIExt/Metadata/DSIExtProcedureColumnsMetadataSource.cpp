#include "SQLEngine/DSIExt/Metadata/DSIExtProcedureColumnsMetadataSource.h"

#include <limits>
#include <utility>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IResult.h"
#include "DSI/IResults.h"
#include "DSI/MetadataColumnTag.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtColumnAttributes.h"
#include "SQLEngine/DSIExt/Metadata/DSIExtMetadataCells.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

// COLUMN_TYPE codes of SQLProcedureColumns beyond the parameter kinds.
constexpr int16_t kProcedureColumnReturnValue = 5;
constexpr int16_t kProcedureColumnResultColumn = 3;

// A return value never holds NULL.
constexpr int32_t kProcedureColumnNoNulls = 0;

uint32_t ProcedureColumnSizeOf(const Support::SqlTypeMetadata& type) {
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max();
    const uint64_t length = type.GetLength() > kMax ? kMax : type.GetLength();
    const uint64_t size = type.GetColumnSize(static_cast<uint32_t>(length));
    return static_cast<uint32_t>(size > kMax ? kMax : size);
}

}  // namespace

DSIExtProcedureColumnsMetadataSource::DSIExtProcedureColumnsMetadataSource(
    const DSI::DSIMetadataRestrictions& restrictions, Support::AutoPtr<MetadataHelper> helper,
    DSIExtSqlDataEngine* dataEngine)
    : DSIExtPartiallyFilteredMetadataSource(restrictions, std::move(helper), DSI::DSI_PROCEDURE_NAME),
      m_dataEngine(CheckEngine(dataEngine)),
      m_typeNames(m_dataEngine),
      m_skipped(m_dataEngine.GetStatement(), "DSIExtProcedureColumnsMetadataSource") {}

DSIExtProcedureColumnsMetadataSource::~DSIExtProcedureColumnsMetadataSource() = default;

DSIExtSqlDataEngine& DSIExtProcedureColumnsMetadataSource::CheckEngine(DSIExtSqlDataEngine* dataEngine) {
    if (dataEngine == nullptr) {
        ThrowSEInvalidArgument("Metadata\\DSIExtProcedureColumnsMetadataSource", 48);
    }
    return *dataEngine;
}

DSI::IColumns* DSIExtProcedureColumnsMetadataSource::ColumnsOf(DSI::IResult* result) {
    if (result == nullptr || result->GetResultType() != DSI::RESULT_TYPE_ROW_SET) {
        return nullptr;
    }
    return result->GetSelectColumns();
}

void DSIExtProcedureColumnsMetadataSource::CloseCursor() {
    // Parameters, results and columns belong to the procedure: drop them before it goes.
    m_parameters = nullptr;
    m_results = nullptr;
    m_resultColumns = nullptr;
    m_walkingParameters = false;
    m_resultsStarted = false;
    m_procedure = nullptr;
}

bool DSIExtProcedureColumnsMetadataSource::GetNextProcedure() {
    CloseCursor();
    while (GetNextIdentifier()) {
        try {
            m_procedure =
                m_dataEngine.OpenProcedure(GetCurrentCatalog(), GetCurrentSchema(), GetCurrentName());
        } catch (const Support::ErrorException& error) {
            if (m_dataEngine.EndsCatalogCall(error)) {
                throw;
            }
            m_procedure = nullptr;
            m_skipped.Skip(error, GetCurrentCatalog(), GetCurrentSchema(), GetCurrentName());
            continue;
        }
        if (m_procedure) {
            return true;
        }
    }
    return false;
}

bool DSIExtProcedureColumnsMetadataSource::NextParameter() {
    if (!m_walkingParameters) {
        m_parameters = m_procedure->GetParameters();
        if (m_parameters == nullptr || m_parameters->empty()) {
            m_onParameter = false;
            return false;
        }
        m_parameterIndex = 0;
        m_onParameter = true;
        m_walkingParameters = true;
        m_hasReturnValue = (*m_parameters)[0]->m_kind == kProcedureColumnReturnValue;
        return true;
    }
    if (++m_parameterIndex >= m_parameters->size()) {
        m_onParameter = false;
        m_walkingParameters = false;
        return false;
    }
    return true;
}

bool DSIExtProcedureColumnsMetadataSource::NextResultColumn() {
    if (!m_resultsStarted) {
        m_results = m_procedure->GetResults();
        if (m_results == nullptr) {
            return false;
        }
        m_results->Reset();
        m_resultColumns = ColumnsOf(m_results->GetCurrentResult());
        m_columnIndex = 0;
        m_resultsStarted = true;
    } else {
        ++m_columnIndex;
    }
    for (;;) {
        if (m_resultColumns != nullptr && m_columnIndex < m_resultColumns->GetColumnCount()) {
            m_onParameter = false;
            return true;
        }
        if (!m_results->MoveToNextResult()) {
            break;
        }
        m_resultColumns = ColumnsOf(m_results->GetCurrentResult());
        m_columnIndex = 0;
    }
    m_resultColumns = nullptr;
    m_columnIndex = 0;
    m_resultsStarted = false;
    m_onParameter = true;
    return false;
}

bool DSIExtProcedureColumnsMetadataSource::Move(uint32_t direction, int64_t /*offset*/) {
    DSIExtMetadataCells::CheckDirection(direction);
    if (!m_started) {
        m_started = true;
        if (!GetNextProcedure()) {
            return false;
        }
        m_onParameter = true;
    }
    while (m_procedure) {
        if (m_onParameter && NextParameter()) {
            return true;
        }
        if (NextResultColumn()) {
            return true;
        }
        if (!GetNextProcedure()) {
            return false;
        }
        m_onParameter = true;
    }
    return false;
}

bool DSIExtProcedureColumnsMetadataSource::GetMetadata(int32_t tag, Support::SqlData* io_data, int64_t offset,
                                                       int64_t maxSize) {
    if (IsIdentifierTag(tag)) {
        return WriteIdentifier(tag, io_data, offset, maxSize);
    }
    if (tag == DSI::DSI_REMARKS || tag == DSI::DSI_COLUMN_DEF) {
        return DSIExtMetadataCells::WriteNull(io_data);
    }
    if (m_onParameter) {
        return WriteParameterCell(tag, io_data, offset, maxSize);
    }
    return WriteResultColumnCell(tag, io_data, offset, maxSize);
}

bool DSIExtProcedureColumnsMetadataSource::WriteParameterCell(int32_t tag, Support::SqlData* io_data,
                                                              int64_t offset, int64_t maxSize) {
    const DSIExtParameterDescription& parameter = *(*m_parameters)[m_parameterIndex];
    if (!parameter.m_type) {
        ThrowSEInvalidOperation("GetMetadata", "Metadata\\DSIExtProcedureColumnsMetadataSource", __LINE__);
    }
    const Support::SqlTypeMetadata& type = *parameter.m_type;
    if (DSIExtColumnAttributes::IsAttributeTag(tag)) {
        const int32_t nullable =
            parameter.m_kind == kProcedureColumnReturnValue ? kProcedureColumnNoNulls : parameter.m_nullable;
        const Support::orvex_wstring typeName = m_typeNames.GetName(type.GetSqlType());
        return DSIExtColumnAttributes(type, ProcedureColumnSizeOf(type), nullable, typeName)
            .Write(tag, io_data, offset, maxSize);
    }
    switch (tag) {
    case DSI::DSI_COLUMN_NAME:
        return DSIExtMetadataCells::WriteText(parameter.m_name, io_data, offset, maxSize);
    case DSI::DSI_COLUMN_TYPE:
        return DSIExtMetadataCells::WriteInt16(parameter.m_kind, io_data);
    case DSI::DSI_ORDINAL_POSITION:
        // Positions count from 1 for parameters, the return value being 0.
        return DSIExtMetadataCells::WriteInt32(parameter.m_parameterIndex + (m_hasReturnValue ? 0 : 1),
                                               io_data);
    case DSI::DSI_IS_RESULT_SET_COLUMN:
        return DSIExtMetadataCells::WriteInt16(0, io_data);
    default:
        DSIExtMetadataCells::ThrowBadColumn(tag);
    }
}

bool DSIExtProcedureColumnsMetadataSource::WriteResultColumnCell(int32_t tag, Support::SqlData* io_data,
                                                                 int64_t offset, int64_t maxSize) {
    DSI::IColumn* column = m_resultColumns->GetColumn(m_columnIndex);
    const Support::SqlTypeMetadata& type = *column->GetMetadata();
    if (DSIExtColumnAttributes::IsAttributeTag(tag)) {
        const Support::orvex_wstring typeName = m_typeNames.GetName(type.GetSqlType());
        return DSIExtColumnAttributes(type, column->GetColumnSize(), column->IsNullable(), typeName)
            .Write(tag, io_data, offset, maxSize);
    }
    Support::orvex_wstring text;
    switch (tag) {
    case DSI::DSI_COLUMN_NAME:
        column->GetName(text);
        return DSIExtMetadataCells::WriteText(text, io_data, offset, maxSize);
    case DSI::DSI_COLUMN_TYPE:
        return DSIExtMetadataCells::WriteInt16(kProcedureColumnResultColumn, io_data);
    case DSI::DSI_ORDINAL_POSITION:
        return DSIExtMetadataCells::WriteInt32(m_columnIndex + 1, io_data);
    case DSI::DSI_IS_RESULT_SET_COLUMN:
        return DSIExtMetadataCells::WriteInt16(1, io_data);
    default:
        DSIExtMetadataCells::ThrowBadColumn(tag);
    }
}

}  // namespace Orvex::SQLEngine
