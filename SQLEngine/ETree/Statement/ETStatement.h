// ETStatement: the base of execution statements, shared through an intrusive count.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/SERefCountedT.h"

namespace Orvex::SQLEngine {

class ETProcedureCall;
class ETQuery;
class ETRowCountStatement;

// Statements have no open/close protocol of their own.
class ETStatement : public ETNode, public SERefCountedT<ETStatement> {
public:
    uint64_t GetNumChildren() const override { return 1; }
    virtual ETProcedureCall* GetAsProcedureCall();
    virtual ETQuery* GetAsQuery();
    virtual ETRowCountStatement* GetAsRowCountStatement();
};

}  // namespace Orvex::SQLEngine
