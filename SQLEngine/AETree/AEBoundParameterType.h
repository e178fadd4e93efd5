// AEBoundParameterType: the type a statement reads a bound parameter as, from the type the application
// bound and the place the marker stands.
#pragma once

#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class AEParameter;

// A value keeps the type it is bound as, so that a number is never narrowed. Text or BIT where the
// statement computes with a number, a date or a time is read as one, as the servers read such a value:
// text as a DOUBLE or as the date or time, BIT as the number the statement expects. A NULL bound as
// anything but a number is a NULL of the statement's type. A comparison, a cast and a column a value is
// written into take the bound type as it is: they already read text by what it spells.
class AEBoundParameterType {
public:
    AEBoundParameterType() = delete;

    // Installs on the parameter the type it is read as and, where that is not the bound one, the bound
    // type of its value. isNull: the value of the first parameter set is NULL.
    static void Install(AEParameter& parameter, Support::AutoPtr<Support::SqlTypeMetadata> bound,
                        bool isNull);
};

}  // namespace Orvex::SQLEngine
