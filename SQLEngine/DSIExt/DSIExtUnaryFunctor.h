// DSIExtUnaryFunctor: a unary minus a data source supplies in place of the engine's own.
#pragma once

namespace Orvex::SQLEngine {

class ETDataRequest;

// A data source's subclass adds the operation itself, which computes its result from the operand
// request the node set here.
class DSIExtUnaryFunctor {
public:
    virtual ~DSIExtUnaryFunctor() = default;

    // Not owned; the node that uses the functor calls this once, when it is built.
    void SetOperandRequest(ETDataRequest* request) { m_operandRequest = request; }

protected:
    ETDataRequest* GetOperandRequest() const { return m_operandRequest; }

private:
    ETDataRequest* m_operandRequest = nullptr;
};

}  // namespace Orvex::SQLEngine
