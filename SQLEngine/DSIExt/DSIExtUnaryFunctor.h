// DSIExtUnaryFunctor: a unary minus a data source supplies in place of the engine's own.
#pragma once

namespace Orvex::SQLEngine {

class DSIExtUnaryFunctor {
public:
    virtual ~DSIExtUnaryFunctor() = default;
};

}  // namespace Orvex::SQLEngine
