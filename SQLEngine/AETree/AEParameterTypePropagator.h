// AEParameterTypePropagator: derives again, once bindings have typed a statement's dynamic parameters,
// the type of every expression that reads one, however far above it stands.
#pragma once

#include <vector>

namespace Orvex::SQLEngine {

class AEParameter;
class DSIExtDataEngineContext;

// A value the binding retypes reaches its readers through operators, aggregates, column references
// (of a derived table, a grouped relation, a subquery) and the columns of a UNION, so that no node
// reads a value of another type than it describes. An expression whose type the new operand types
// leave as it was stops the walk there.
class AEParameterTypePropagator {
public:
    AEParameterTypePropagator() = delete;

    // Every tree that holds one of the parameters is walked once, bottom-up.
    static void Propagate(const std::vector<AEParameter*>& parameters, DSIExtDataEngineContext* context);
};

}  // namespace Orvex::SQLEngine
