// AELikePredicate: a value matched against a pattern, with an optional ESCAPE expression; it fixes
// once the character type in which the two are matched.
#pragma once

#include <cstdint>

#include "SQLEngine/AETree/AEBinaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;

using AELikePredicateBase = AEBinaryExprT<AEBooleanExpr, AEValueExpr, AEValueExpr,
                                          Support::SharedPtr<AEValueExpr>, Support::SharedPtr<AEValueExpr>>;

class AELikePredicate : public AELikePredicateBase {
public:
    // Value and pattern are required ("InvalidArgument"); the ESCAPE expression may be empty. An
    // operand that does not convert to CHAR throws SQL error 19. The context is read while the node is
    // built.
    AELikePredicate(DSIExtDataEngineContext* context, Support::SharedPtr<AEValueExpr> value,
                    Support::SharedPtr<AEValueExpr> pattern, Support::SharedPtr<AEValueExpr> escape);
    AELikePredicate(const AELikePredicate& other);
    ~AELikePredicate() override;

    void Accept(AENodeVisitor& visitor) override;
    AELikePredicate* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    // 3 with an ESCAPE expression, else 2.
    uint64_t GetNumChildren() const override;
    // 0 the value, 1 the pattern, 2 the ESCAPE expression; another index throws "InvalidArgument".
    const AENode* GetChild(uint64_t index) const override;
    AENode* GetChild(uint64_t index) override;
    bool IsPredicate() const override;
    const AELikePredicate* GetAsLikePredicate() const override;
    AELikePredicate* GetAsLikePredicate() override;

    bool HasEscapeChar() const { return static_cast<bool>(m_escape); }
    AEValueExpr* GetEscapeChar() const { return m_escape.Get(); }
    // Fills an empty ESCAPE slot: null is "InvalidArgument", a held expression "InvalidOperation".
    void SetEscapeCharacter(Support::SharedPtr<AEValueExpr> escape);
    // Empties the slot; the expression keeps naming this node as its parent. None is
    // "InvalidOperation".
    Support::SharedPtr<AEValueExpr> TakeEscapeCharacter();

private:
    void InitializeMetadata(DSIExtDataEngineContext* context);

    Support::SharedPtr<AEValueExpr> m_escape;
};

}  // namespace Orvex::SQLEngine
