#include "ODBC/GetStringConverterFactory.h"

#include "Support/Platform.h"
#include "Support/StringConverterFactory.h"

namespace Orvex::ODBC {

Support::IStringConverterFactory& GetStringConverterFactory() {
    if (Support::s_platform != nullptr) {
        return Support::s_platform->GetConverterFactory();
    }
    static Support::StringConverterFactory s_unpooled;
    return s_unpooled;
}

}  // namespace Orvex::ODBC
