// EnvironmentAttributes: the attribute store of one environment handle.
#pragma once

#include <map>

#include "ODBC/AttributeStore.h"

namespace Orvex::ODBC {

class Environment;

// Attributes with a data store environment property key live in the data store environment; the rest
// in this store. Every attribute but SQL_ATTR_ODBC_VERSION needs the version to have been set first.
class EnvironmentAttributes : public AttributeStore {
public:
    explicit EnvironmentAttributes(Environment& environment);
    ~EnvironmentAttributes() override;

    void OnParentAttributeChanged(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;
    // An attribute with no value throws NoDataException "AttrValNotFound".
    void GetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                      SQLINTEGER* stringLength) override;
    // A failed set leaves the store, the version flag and the ODBC 2 behaviour as they were.
    void SetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;

    // Owned by this store or the data store environment; throws as GetAttribute does.
    Support::AttributeData* GetAttributeData(SQLINTEGER attribute);
    // Throws "FuncSeqErr" (HY010) until SQL_ATTR_ODBC_VERSION was set.
    void CheckODBCVersionSet();

private:
    void SetDefaults();
    Support::AttributeData* FindAttributeData(SQLINTEGER attribute);

    Environment& m_environment;
    std::map<SQLINTEGER, Support::AttributeDataType> m_types;
    bool m_isODBCVersionSet = false;
};

}  // namespace Orvex::ODBC
