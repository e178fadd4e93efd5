#include "ODBC/ExplicitAppDescriptor.h"

#include <sqlext.h>

#include "ODBC/IDescriptorDeleteListener.h"
#include "Support/CriticalSectionLock.h"

namespace Orvex::ODBC {

ExplicitAppDescriptor::ExplicitAppDescriptor(HandleValue handle, Support::IMessageSource* messageSource,
                                             Support::ILogger* log, Connection* connection)
    : AppDescriptor(handle, messageSource, log, connection, true, SQL_DESC_ALLOC_USER) {}

ExplicitAppDescriptor::~ExplicitAppDescriptor() {
    // A copy: each statement unregisters itself from the set while it is told.
    std::set<IDescriptorDeleteListener*> listeners;
    {
        Support::CriticalSectionLock lock(GetLock());
        listeners = m_deleteListeners;
    }
    for (IDescriptorDeleteListener* listener : listeners) {
        // A destructor must not throw; a statement that cannot revert has nothing left to point at
        // this descriptor anyway once it is told.
        try {
            listener->OnDescriptorDeleted(this);
        } catch (...) {
        }
    }
}

bool ExplicitAppDescriptor::IsExplicit() {
    return true;
}

void ExplicitAppDescriptor::RegisterDeleteListener(IDescriptorDeleteListener* listener) {
    Support::CriticalSectionLock lock(GetLock());
    m_deleteListeners.insert(listener);
}

void ExplicitAppDescriptor::UnregisterDeleteListener(IDescriptorDeleteListener* listener) {
    Support::CriticalSectionLock lock(GetLock());
    m_deleteListeners.erase(listener);
}

}  // namespace Orvex::ODBC
