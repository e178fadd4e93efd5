#include "ODBC/ImplicitAppDescriptor.h"

#include <sqlext.h>

namespace Orvex::ODBC {

ImplicitAppDescriptor::ImplicitAppDescriptor(HandleValue handle, Support::IMessageSource* messageSource,
                                             Support::ILogger* log, Connection* connection,
                                             bool bookmarkAllowed)
    : AppDescriptor(handle, messageSource, log, connection, bookmarkAllowed, SQL_DESC_ALLOC_AUTO) {}

ImplicitAppDescriptor::~ImplicitAppDescriptor() = default;

}  // namespace Orvex::ODBC
