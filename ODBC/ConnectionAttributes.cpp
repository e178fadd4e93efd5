#include "ODBC/ConnectionAttributes.h"

#include "ODBC/Connection.h"
#include "ODBC/Environment.h"
#include "ODBC/ODBCInternalException.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

ConnectionAttributes::ConnectionAttributes(Connection& connection, EnvironmentAttributes& parent)
    : AttributeStore(connection.GetDiagManager()), m_connection(connection), m_parent(parent) {}

ConnectionAttributes::~ConnectionAttributes() = default;

void ConnectionAttributes::OnParentAttributeChanged(SQLINTEGER attribute, SQLPOINTER value,
                                                    SQLINTEGER stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

void ConnectionAttributes::GetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                        SQLINTEGER* stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

void ConnectionAttributes::SetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AttributeData* ConnectionAttributes::GetAttributeData(SQLINTEGER attribute) {
    throw ODBCInternalException(u"NotBuilt");
}

bool ConnectionAttributes::IsCustomAttribute(SQLINTEGER attribute) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AttributeDataType ConnectionAttributes::GetCustomAttributeType(SQLINTEGER attribute) {
    throw ODBCInternalException(u"NotBuilt");
}

bool ConnectionAttributes::HasAttributeValue(SQLINTEGER attribute) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AttributeData* ConnectionAttributes::GetStoredAttribute(SQLINTEGER attribute) {
    throw ODBCInternalException(u"NotBuilt");
}

void ConnectionAttributes::SetDefaults() {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AttributeData* ConnectionAttributes::FindAttributeData(SQLINTEGER attribute) {
    throw ODBCInternalException(u"NotBuilt");
}

[[noreturn]] void ConnectionAttributes::ThrowInvalidAttribute(SQLINTEGER attribute) {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
