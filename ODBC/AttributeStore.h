// AttributeStore: the attribute values of one environment, connection or statement handle, and the
// child stores that follow its changes.
#pragma once

#include <map>
#include <vector>

#include <sqltypes.h>

#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"

namespace Orvex::ODBC {

class DiagManager;

// One recursive lock guards the values, the listeners and every subclass operation. A parent store
// notifies its listeners while holding its own lock, so the order is parent store before child store.
class AttributeStore {
public:
    // diagnostics is the owning handle's, borrowed; attribute calls post their warnings there.
    explicit AttributeStore(DiagManager& diagnostics);
    virtual ~AttributeStore();

    AttributeStore(const AttributeStore&) = delete;
    AttributeStore& operator=(const AttributeStore&) = delete;

    // Called by the parent store after the application set one of its attributes.
    virtual void OnParentAttributeChanged(SQLINTEGER attribute, SQLPOINTER value,
                                          SQLINTEGER stringLength) = 0;
    // Writes the value into the application's buffers (see CopyAttributeDataToBuffer).
    virtual void GetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER bufferLength,
                              SQLINTEGER* stringLength) = 0;
    virtual void SetAttribute(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) = 0;
    // Nothing happens for a store that is not listening.
    virtual void UnregisterListener(AttributeStore* listener);

    // Listeners are borrowed, kept in registration order and never twice.
    void RegisterListener(AttributeStore* listener);

    // A new value, owned by the caller, from the SQLPOINTER of a set call. Integers are the low bits
    // of the pointer value itself. A string is read from the buffer in the driver manager's encoding:
    // stringLength counts bytes, SQL_NTS means NUL-terminated, a null pointer gives the NULL string;
    // any other negative length, or a byte count that splits a code unit, throws "InvalidStrOrBuffLen"
    // (HY090). Another type throws "AttrTypeNotSupported".
    static Support::AutoPtr<Support::AttributeData> MakeAttributeData(SQLPOINTER value,
                                                                      Support::AttributeDataType type,
                                                                      SQLINTEGER stringLength);

protected:
    // Calls every listener with the application's own arguments; subclasses call it at the end of a
    // successful SetAttribute, still holding the lock.
    void NotifyListeners(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength);
    // Stores value and hands back the one it replaced (null when there was none).
    Support::AutoPtr<Support::AttributeData> ReplaceValue(SQLINTEGER attribute,
                                                          Support::AutoPtr<Support::AttributeData> value);
    // The stored value, still owned by the store; null when there is none.
    Support::AttributeData* FindValue(SQLINTEGER attribute);
    DiagManager& GetDiagnostics() { return m_diagnostics; }

    Support::CriticalSection m_lock;

private:
    std::map<SQLINTEGER, Support::AutoPtr<Support::AttributeData>> m_values;
    std::vector<AttributeStore*> m_listeners;
    DiagManager& m_diagnostics;
};

}  // namespace Orvex::ODBC
