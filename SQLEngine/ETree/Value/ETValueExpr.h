// ETValueExpr: the base of execution value nodes, shared between holders through an intrusive count.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/ETExpr.h"
#include "SQLEngine/SERefCountedT.h"

namespace Orvex::SQLEngine {

class ETColumnRef;
class ETDataRequest;
class ETParameter;

class ETValueExpr : public ETExpr, public SERefCountedT<ETValueExpr> {
public:
    void Reset() override {}
    virtual void Open() = 0;
    // Fills the request's cell with the current value (or the part the request asks for); true when
    // more of a long value remains beyond what was delivered.
    virtual bool RetrieveData(ETDataRequest& request) = 0;
    // Aggregates read their operand and accumulate here.
    virtual void Update() {}
    virtual const ETParameter* GetAsParameter() const;
    virtual ETParameter* GetAsParameter();
    virtual const ETColumnRef* GetAsColumnRef() const;
    virtual ETColumnRef* GetAsColumnRef();
};

}  // namespace Orvex::SQLEngine
