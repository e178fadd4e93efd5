#include "SQLEngine/DSIExt/DSIExtBinaryFunctor.h"

#include "SQLEngine/AETree/SEThrow.h"

namespace Orvex::SQLEngine {

bool DSIExtBinaryFunctor::Execute(ETDataRequest&) {
    ThrowSEInvalidOperation("Execute", "DSIExt\\DSIExtBinaryFunctor", __LINE__);
}

}  // namespace Orvex::SQLEngine
