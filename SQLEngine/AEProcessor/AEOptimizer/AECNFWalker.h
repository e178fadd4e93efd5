// AECNFWalker: walks a condition as its list of clauses, the operands of its AND tree read left to right,
// and removes single clauses while the rest of the condition stays well formed.
#pragma once

#include <cstdint>

#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class AEBooleanExpr;

// A clause is a node that is no AND and whose ancestors up to the condition's root are all ANDs: the
// clauses of (A AND B) AND (C AND D) are A, B, C, D. The walker borrows the slot that owns the condition
// and replaces or empties it as clauses go; the slot must outlive the walker.
class AECNFWalker {
public:
    // An empty slot throws "InvalidArgument".
    explicit AECNFWalker(Support::AutoPtr<AEBooleanExpr>& conditionSlot);

    bool HasMoreClauses() const { return m_next != nullptr; }
    uint64_t GetClauseCount() const;
    // The next clause, which becomes the current one; none pending throws "InvalidOperation".
    AEBooleanExpr* GetNextClause();
    // Takes the current clause out of the condition and hands it to the caller (within what the caller
    // receives, the clause may still sit under its emptied AND: deleting it deletes the clause). The
    // walk goes on after it, and positions keep counting the clauses as they stood when the walk
    // began. No current clause (none yet, or removed already) throws "InvalidOperation".
    Support::AutoPtr<AEBooleanExpr> RemoveCurClause();
    // Deletes the whole condition and empties the slot.
    void RemoveAllClauses();
    // Starts the walk again over what the slot now holds.
    void Reset();

private:
    static AEBooleanExpr* LeftmostClause(AEBooleanExpr* node);
    void Advance(AEBooleanExpr* from);

    Support::AutoPtr<AEBooleanExpr>& m_slot;
    AEBooleanExpr* m_current = nullptr;
    AEBooleanExpr* m_next = nullptr;
};

}  // namespace Orvex::SQLEngine
