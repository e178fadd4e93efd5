// AEBooleanExpr: the base of every condition: the type both operands of a predicate are compared in,
// its column attributes, and the optimizer's mark on a condition it has placed.
#pragma once

#include <optional>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AENode.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;
class ETBooleanExpr;
class ICoercionHandler;
class AEAnd;
class AEBinaryBooleanExpr;
class AEBooleanTrue;
class AEComparison;
class AEExistsPredicate;
class AEInPredicate;
class AELikePredicate;
class AENot;
class AENullPredicate;
class AEOr;
class AEQuantifiedComparison;

class AEBooleanExpr : public AENode {
public:
    ~AEBooleanExpr() override;

    AEBooleanExpr* Clone() const override = 0;

    bool IsBooleanExpr() const override;
    const AEBooleanExpr* GetAsBooleanExpr() const override;
    AEBooleanExpr* GetAsBooleanExpr() override;

    virtual bool IsBinaryBooleanExpr() const;
    virtual const AEBinaryBooleanExpr* GetAsBinaryBooleanExpr() const;
    virtual AEBinaryBooleanExpr* GetAsBinaryBooleanExpr();
    virtual bool IsPredicate() const;
    // Derives again the type both sides are compared in once an operand was retyped (a dynamic parameter
    // typed at execution below it). The base compares nothing and changes nothing.
    virtual void UpdateMetadata(DSIExtDataEngineContext* context);
    // The node takes the object over and deletes the one it held, unless it is the same object.
    virtual void SetCoercedMetadata(Support::SqlTypeMetadata* metadata);
    // Stays owned by the node; null until a predicate computes it.
    virtual Support::SqlTypeMetadata* GetCoercedMetadata();
    virtual void SetCoercedColumnMetadata(DSI::DSIColumnMetadata* columnMetadata);
    virtual const DSI::DSIColumnMetadata* GetCoercedColumnMetadata() const;
    virtual DSI::DSIColumnMetadata* GetCoercedColumnMetadata();
    virtual void SetOptimized(bool optimized);
    virtual bool IsOptimized() const;
    virtual const AEAnd* GetAsAnd() const;
    virtual AEAnd* GetAsAnd();
    virtual const AEBooleanTrue* GetAsBooleanTrue() const;
    virtual AEBooleanTrue* GetAsBooleanTrue();
    virtual const AEComparison* GetAsComparison() const;
    virtual AEComparison* GetAsComparison();
    virtual const AEExistsPredicate* GetAsExistsPredicate() const;
    virtual AEExistsPredicate* GetAsExistsPredicate();
    virtual const AEInPredicate* GetAsInPredicate() const;
    virtual AEInPredicate* GetAsInPredicate();
    virtual const AELikePredicate* GetAsLikePredicate() const;
    virtual AELikePredicate* GetAsLikePredicate();
    virtual const AENot* GetAsNot() const;
    virtual AENot* GetAsNot();
    virtual const AENullPredicate* GetAsNullPredicate() const;
    virtual AENullPredicate* GetAsNullPredicate();
    virtual const AEOr* GetAsOr() const;
    virtual AEOr* GetAsOr();
    virtual const AEQuantifiedComparison* GetAsQuantifiedComparison() const;
    virtual AEQuantifiedComparison* GetAsQuantifiedComparison();

    ETBooleanExpr* GetETBooleanExpr() const { return m_etBooleanExpr; }
    // Not owned; null throws "InvalidArgument".
    void SetETBooleanExpr(ETBooleanExpr* node);

protected:
    AEBooleanExpr();
    // Copies both metadata objects and the mark; never the parent or the materialized node.
    AEBooleanExpr(const AEBooleanExpr& other);

    // The statement's coercion handler, which predicates read while they are built; a null context
    // throws "InvalidArgument".
    static ICoercionHandler& CoercionHandlerOf(DSIExtDataEngineContext* context);
    // Stores the type a predicate's sides are compared in, and the attributes derived from the two
    // sides' records after the data engine's handler has seen (and may have changed) them.
    void InstallCoercion(ICoercionHandler& handler, Support::AutoPtr<Support::SqlTypeMetadata> type,
                         const DSI::DSIColumnMetadata& left, const DSI::DSIColumnMetadata& right);

private:
    Support::AutoPtr<Support::SqlTypeMetadata> m_coercedMetadata;
    // Held in the node: every predicate derives one, and a record on the heap cost an allocation per
    // predicate built.
    std::optional<DSI::DSIColumnMetadata> m_coercedColumnMetadata;
    bool m_isOptimized = false;
    ETBooleanExpr* m_etBooleanExpr = nullptr;
};

}  // namespace Orvex::SQLEngine
