// DSIExtBinaryFunctor: a comparison or arithmetic operation a data source supplies in place of the
// engine's own, bound to the two data requests of the node that owns it.
#pragma once

#include "SQLEngine/ETree/ETBoolean.h"

namespace Orvex::SQLEngine {

class ETDataRequest;

class DSIExtBinaryFunctor {
public:
    virtual ~DSIExtBinaryFunctor() = default;

    // The requests stay the owning node's; the functor reads its operands from them.
    void SetLeftDataRequest(ETDataRequest* request) { m_leftRequest = request; }
    void SetRightDataRequest(ETDataRequest* request) { m_rightRequest = request; }

    // The truth of the current pair of values; NULL operands are the functor's to judge.
    virtual ETBoolean Evaluate() = 0;

    // Arithmetic: writes the value of the current pair into the result's cell (or marks it NULL) and
    // answers as RetrieveData does. A comparison functor is never asked: the default refuses with
    // "InvalidOperation".
    virtual bool Execute(ETDataRequest& result);

protected:
    ETDataRequest* GetLeftDataRequest() const { return m_leftRequest; }
    ETDataRequest* GetRightDataRequest() const { return m_rightRequest; }

private:
    ETDataRequest* m_leftRequest = nullptr;
    ETDataRequest* m_rightRequest = nullptr;
};

}  // namespace Orvex::SQLEngine
