// StatementAttributes: the attribute store of one statement handle; it routes each attribute to where
// its value lives and follows statement attributes set on the connection.
#pragma once

#include <map>

#include <sqltypes.h>

#include "ODBC/AttributeStore.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"

namespace Orvex::ODBC {

class ConnectionAttributes;
class Statement;

// Local attributes live in the base's value map; the data-store ones as properties of the data store
// statement; descriptor fields in the statement's descriptors; anything else as a custom property of
// the data store statement. The lock is taken after the connection store's (it notifies us under its
// own) and before any descriptor lock.
class StatementAttributes : public AttributeStore {
public:
    // Takes the connection's statement-level values and starts listening to its store.
    StatementAttributes(Statement& statement, ConnectionAttributes& connectionAttributes);
    ~StatementAttributes() override;

    void OnParentAttributeChanged(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;
    void GetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                      SQLINTEGER* stringLength) override;
    void SetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) override;

    // The current value, owned by the store or the data store statement: valid until the next change.
    const Support::AttributeData& GetAttributeData(SQLINTEGER attribute);
    // The same without taking the lock, for callers that hold it.
    const Support::AttributeData& FindAttributeData(SQLINTEGER attribute);
    // For an attribute the catalogue does not know; throws "InvalidAttrIdent" (HY092) when the data
    // store statement does not have it either.
    Support::AttributeDataType GetCustomAttributeType(SQLINTEGER attribute);
    // Puts back the values the data store adjusted since the cursor opened.
    void RevertAdjustedValues();

    // A new value with the store's default; throws "ObtainDefaultStmtAttrValueFailed" for an attribute
    // without one.
    static Support::AutoPtr<Support::AttributeData> GetDefaultValue(SQLINTEGER attribute);
    // The cursor shapes this driver gives: forward-only, read-only, insensitive, non-scrollable,
    // without bookmarks. Every other attribute takes any value.
    // An integer value of any width and sign as unsigned: stores keep their values in whichever width
    // they chose. Throws "AttrDataTypeNotRecog" for strings and pointers.
    static uint64_t ReadUnsigned(const Support::AttributeData& data);
    static bool IsSupportedAttributeValue(SQLINTEGER attribute, const Support::AttributeData& value);

private:
    void InitializeLocalValues();
    void ApplyConnectionDataStoreValues();
    void SetDescriptorFieldAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength);
    void SetAppDescriptorAttribute(SQLINTEGER attribute, SQLPOINTER value);
    // Whether the data store connection reports automatic IPD population; throws when it has no
    // such property and required is set.
    bool IsAutoIPDSupported(bool required);

    Statement& m_statement;
    ConnectionAttributes& m_connectionAttributes;
    std::map<SQLINTEGER, Support::AutoPtr<Support::AttributeData>> m_savedValues;
};

}  // namespace Orvex::ODBC
