// ConnectionAttributes: the attribute store of one connection handle, which also holds the statement
// attributes set at the connection level until the connection's statements read them.
#pragma once

#include "ODBC/AttributeStore.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"

namespace Orvex::ODBC {

class Connection;

// Values live in three places: this store (the attributes the layer keeps and statement attributes),
// the data store connection's properties (attributes with a property key) and its custom properties
// (the rest). The statement attribute stores of the connection listen to it.
class ConnectionAttributes : public AttributeStore {
public:
    explicit ConnectionAttributes(Connection& connection);
    ~ConnectionAttributes() override;

    void OnParentAttributeChanged(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;
    void GetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                      SQLINTEGER* stringLength) override;
    // A failed set leaves everything as it was and tells no listener.
    void SetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;

    // Owned by this store or the data store connection. Throws "InvalidAttrIdent" (HY092) for an
    // attribute nobody knows and for SQL_ATTR_ANSI_APP, NoDataException for a kept one with no value.
    Support::AttributeData* GetAttributeData(SQLINTEGER attribute);
    bool IsCustomAttribute(SQLINTEGER attribute);
    Support::AttributeDataType GetCustomAttributeType(SQLINTEGER attribute);
    bool HasAttributeValue(SQLINTEGER attribute);
    // The value kept in this store, or null; see the statement attribute store for who asks.
    Support::AttributeData* GetStoredAttribute(SQLINTEGER attribute);

private:
    void SetDefaults();
    Support::AttributeData* FindAttributeData(SQLINTEGER attribute);
    [[noreturn]] void ThrowInvalidAttribute(SQLINTEGER attribute);
    // The value of a statement attribute that the connection's statements would hold: the data store's
    // nearest valid one, with 01S02, where it holds no other. Only once connected, when the data store
    // knows what it can do.
    Support::AutoPtr<Support::AttributeData> HeldByStatements(SQLINTEGER attribute,
                                                              Support::AutoPtr<Support::AttributeData> data);

    Connection& m_connection;
};

}  // namespace Orvex::ODBC
