#include "DSI/SmallIntMetadataFilter.h"

#include <cstring>
#include <string>

#include "DSI/MetadataColumnTag.h"
#include "DSI/MetadataRestrictionGenerator.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::DSI {

namespace {

constexpr int16_t SQL_SMALLINT_CODE = 5;

}  // namespace

SmallIntMetadataFilter::SmallIntMetadataFilter(int32_t in_columnTag, int16_t in_value)
    : DSIMetadataFilter(in_columnTag),
      m_value(in_value),
      m_metadata(Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(SQL_SMALLINT_CODE,
                                                                                         false, 0)),
      m_data(Support::SqlDataFactory::GetInstance().CreateNewSqlData(m_metadata.get())) {}

SmallIntMetadataFilter::~SmallIntMetadataFilter() = default;

bool SmallIntMetadataFilter::Matches() {
    const bool isScope = GetColumnTag() == DSI_SCOPE;
    if (m_data->IsNull()) {
        return isScope;
    }
    int16_t cell = 0;
    std::memcpy(&cell, m_data->GetBuffer(), sizeof(cell));
    return isScope ? cell >= m_value : cell == m_value;
}

void SmallIntMetadataFilter::LogFilter(Support::ILogger* in_logger) {
    if (IsTracing(in_logger)) {
        LogFilterLine(in_logger, "SmallIntMetadataFilter",
                      "Filter value is " + Support::NumberConverter::ConvertInt16ToString(m_value));
    }
}

void SmallIntMetadataFilter::AcceptVisitor(MetadataRestrictionGenerator& in_generator) {
    in_generator.Visit(this);
}

}  // namespace Orvex::DSI
