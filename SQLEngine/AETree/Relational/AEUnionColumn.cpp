#include "SQLEngine/AETree/Relational/AEUnionColumn.h"

namespace Orvex::SQLEngine {

// The base only keeps the members' addresses; they are filled before anything reads them.
AEUnionColumn::AEUnionColumn(const Support::SqlTypeMetadata& type, const DSI::DSIColumnMetadata& record)
    : DSI::DSIColumn(&m_type, &m_record), m_type(type), m_record(record) {}

AEUnionColumn::AEUnionColumn(const AEUnionColumn& other)
    : DSI::DSIColumn(&m_type, &m_record), m_type(other.m_type), m_record(other.m_record) {}

AEUnionColumn::~AEUnionColumn() = default;

}  // namespace Orvex::SQLEngine
