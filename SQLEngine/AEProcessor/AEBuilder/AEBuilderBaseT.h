// AEBuilderBaseT: the root of every algebra-tree builder: a parse-tree visitor with a slot for the node
// its last visit built, and Build, which runs one visit and hands that node over.
#pragma once

#include <utility>

#include "SQLEngine/AEProcessor/AEBuilder/AEParseTreeVisitor.h"
#include "SQLEngine/AETree/AEStackExtender.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/Parser/PSParseNode.h"

namespace Orvex::SQLEngine {

class AEQueryScope;

// T is the node class built, P the owning pointer that holds it (AutoPtr, or SharedPtr for value nodes).
// The builder never keeps what it built: each Build empties the slot again, so a builder may be used
// for several nodes in turn and its destruction frees nothing that a caller holds.
template <class T, class P>
class AEBuilderBaseT : public AEParseTreeVisitor {
public:
    // The scope is not owned and may be null: statement builders make their own scopes.
    explicit AEBuilderBaseT(AEQueryScope* scope) : m_queryScope(scope) {}

    // The node built from the subtree; the caller owns it. A null node throws "InvalidArgument" and
    // changes nothing; a failed visit passes its exception on and leaves the slot empty.
    P Build(PSParseNode* node) {
        if (node == nullptr) {
            ThrowSEInvalidArgument("AEBuilder\\AEBuilderBaseT", __LINE__);
        }
        m_result = P();
        try {
            // Builders recurse as deep as the statement nests; the extender moves deep recursion off
            // the caller's stack, which may be small.
            AEStackExtender::Run([this, node] {
                node->Accept(*this);
                return true;
            });
        } catch (...) {
            m_result = P();
            throw;
        }
        P built(std::move(m_result));
        m_result = P();
        return built;
    }

    AEQueryScope* GetQueryScope() const { return m_queryScope; }

protected:
    P m_result;

private:
    AEQueryScope* m_queryScope;
};

}  // namespace Orvex::SQLEngine
