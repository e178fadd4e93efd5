#include "ODBC/EnvironmentAttributes.h"

#include "ODBC/Connection.h"
#include "ODBC/Environment.h"
#include "ODBC/ODBCInternalException.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace Orvex::ODBC {

EnvironmentAttributes::EnvironmentAttributes(Environment& environment)
    : AttributeStore(environment.GetDiagManager()), m_environment(environment) {}

EnvironmentAttributes::~EnvironmentAttributes() = default;

void EnvironmentAttributes::OnParentAttributeChanged(SQLINTEGER attribute, SQLPOINTER value,
                                                     SQLINTEGER stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

void EnvironmentAttributes::GetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                                         SQLINTEGER* stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

void EnvironmentAttributes::SetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AttributeData* EnvironmentAttributes::GetAttributeData(SQLINTEGER attribute) {
    throw ODBCInternalException(u"NotBuilt");
}

void EnvironmentAttributes::CheckODBCVersionSet() {
    throw ODBCInternalException(u"NotBuilt");
}

void EnvironmentAttributes::SetDefaults() {
    throw ODBCInternalException(u"NotBuilt");
}

Support::AttributeData* EnvironmentAttributes::FindAttributeData(SQLINTEGER attribute) {
    throw ODBCInternalException(u"NotBuilt");
}

}  // namespace Orvex::ODBC
