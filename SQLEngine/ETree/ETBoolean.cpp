#include "SQLEngine/ETree/ETBoolean.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

ETBoolean operator!(ETBoolean value) {
    switch (value) {
    case ET_TRUE:
        return ET_FALSE;
    case ET_FALSE:
        return ET_TRUE;
    case ET_UNKNOWN:
        return ET_UNKNOWN;
    }
    ThrowSEInvalidOperation("operator!", "ETree\\ETBoolean", __LINE__);
}

}  // namespace Orvex::SQLEngine
