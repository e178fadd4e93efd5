#include "SQLEngine/AETree/Relational/AEUnionColumn.h"

namespace Orvex::SQLEngine {

AEUnionColumn::AEUnionColumn(const Support::SqlTypeMetadata& type, const DSI::DSIColumnMetadata& record)
    : m_type(type), m_record(record) {}

AEUnionColumn::~AEUnionColumn() = default;

}  // namespace Orvex::SQLEngine
