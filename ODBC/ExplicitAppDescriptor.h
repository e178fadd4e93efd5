// ExplicitAppDescriptor: an application descriptor the application allocated on a connection; it
// remembers the statements using it so they can fall back to their own when it is freed.
#pragma once

#include <set>

#include "ODBC/AppDescriptor.h"

namespace Orvex::ODBC {

class ExplicitAppDescriptor : public AppDescriptor {
public:
    ExplicitAppDescriptor(HandleValue handle, Support::IMessageSource* messageSource, Support::ILogger* log,
                          Connection* connection);
    // Tells every registered statement, which then stops using this descriptor.
    ~ExplicitAppDescriptor() override;

    bool IsExplicit() override;
    // A listener registered twice is held once; removing an absent one does nothing.
    void RegisterDeleteListener(IDescriptorDeleteListener* listener) override;
    void UnregisterDeleteListener(IDescriptorDeleteListener* listener) override;

private:
    std::set<IDescriptorDeleteListener*> m_deleteListeners;
};

}  // namespace Orvex::ODBC
