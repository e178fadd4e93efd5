// ImplicitAppDescriptor: the application descriptor a statement allocates for itself.
#pragma once

#include "ODBC/AppDescriptor.h"

namespace Orvex::ODBC {

class ImplicitAppDescriptor : public AppDescriptor {
public:
    ImplicitAppDescriptor(HandleValue handle, Support::IMessageSource* messageSource, Support::ILogger* log,
                          Connection* connection, bool bookmarkAllowed);
    ~ImplicitAppDescriptor() override;
};

}  // namespace Orvex::ODBC
