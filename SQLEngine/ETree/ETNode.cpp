#include "SQLEngine/ETree/ETNode.h"

#include "SQLEngine/ETree/ETNodeIterator.h"

namespace Orvex::SQLEngine {

ETNodeIterator ETNode::GetChildIterator() {
    return ETNodeIterator(this);
}

}  // namespace Orvex::SQLEngine
