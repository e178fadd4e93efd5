// DSIExtUnaryFunctor: a unary minus a data source supplies in place of the engine's own, bound to the
// operand data request of the node that owns it.
#pragma once

namespace Orvex::SQLEngine {

class ETDataRequest;

class DSIExtUnaryFunctor {
public:
    virtual ~DSIExtUnaryFunctor() = default;

    // The request stays the owning node's; the functor reads its operand from it.
    void SetDataRequest(ETDataRequest* request) { m_request = request; }

    // Writes the negated operand into the result's cell and answers as RetrieveData does. The node
    // answers a NULL operand itself, so the functor only sees values.
    virtual bool Execute(ETDataRequest& result) = 0;

protected:
    ETDataRequest* GetDataRequest() const { return m_request; }

private:
    ETDataRequest* m_request = nullptr;
};

}  // namespace Orvex::SQLEngine
