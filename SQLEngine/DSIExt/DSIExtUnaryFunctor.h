// DSIExtUnaryFunctor: a unary minus a data source supplies in place of the engine's own, bound to the
// operand data request of the node that owns it.
#pragma once

namespace Orvex::SQLEngine {

class ETDataRequest;

// A data source supplies its own unary arithmetic through a subclass, which computes its result from
// the operand request the node set here.
class DSIExtUnaryFunctor {
public:
    virtual ~DSIExtUnaryFunctor() = default;

    // Not owned; the node that uses the functor calls this once, when it is built.
    void SetOperandRequest(ETDataRequest* request) { m_operandRequest = request; }

    // Writes the result of the operand into the result's cell and answers as RetrieveData does. The node
    // answers a NULL operand itself, so the functor only sees values.
    virtual bool Execute(ETDataRequest& result) = 0;

protected:
    ETDataRequest* GetOperandRequest() const { return m_operandRequest; }

private:
    ETDataRequest* m_operandRequest = nullptr;
};

}  // namespace Orvex::SQLEngine
