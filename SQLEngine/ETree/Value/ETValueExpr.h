// ETValueExpr: the base of execution value nodes, shared between holders through an intrusive count.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/ETExpr.h"

namespace Orvex::SQLEngine {

class ETColumnRef;
class ETDataRequest;
class ETParameter;

class ETValueExpr : public ETExpr {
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

    // The SharedPtr protocol; Release deletes the node when the last holder lets it go.
    void Retain() noexcept { ++m_refCount; }
    void Release() noexcept {
        if (--m_refCount == 0) {
            delete this;
        }
    }

private:
    int64_t m_refCount = 0;
};

}  // namespace Orvex::SQLEngine
