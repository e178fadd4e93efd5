// DSIExtCustomBehaviorProvider: the one place where a data source replaces the engine's behaviour
// hooks: coercion, cell comparison, functors, collation and CREATE TABLE columns.
#pragma once

#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class DSIExtSqlDataEngine;
class ICellComparatorFactory;
class ICoercionHandler;
class ICollatorFactory;
class IColumnFactory;
class IFunctorFactory;

// Every hook is null until its Initialize call; the statement's context makes them all before any
// stage asks. A data source overrides an Initialize call and installs its own object with the
// matching Set; installing replaces (and deletes) the object held before. Getters lend the object.
class DSIExtCustomBehaviorProvider {
public:
    DSIExtCustomBehaviorProvider();
    virtual ~DSIExtCustomBehaviorProvider();

    DSIExtCustomBehaviorProvider(const DSIExtCustomBehaviorProvider&) = delete;
    DSIExtCustomBehaviorProvider& operator=(const DSIExtCustomBehaviorProvider&) = delete;

    virtual void InitializeCellComparatorFactory();
    virtual void InitializeCoercionHandler();
    virtual void InitializeCollatorFactory();
    // The column factory resolves type names through the engine's context.
    virtual void InitializeColumnFactory(DSIExtSqlDataEngine* dataEngine);
    virtual void InitializeFunctorFactory();

    ICoercionHandler* GetCoercionHandler() const { return m_coercionHandler.get(); }
    ICellComparatorFactory* GetCellComparatorFactory() const { return m_cellComparatorFactory.get(); }
    IFunctorFactory* GetFunctorFactory() const { return m_functorFactory.get(); }
    ICollatorFactory* GetCollatorFactory() const { return m_collatorFactory.get(); }
    IColumnFactory* GetColumnFactory() const { return m_columnFactory.get(); }

protected:
    void SetCoercionHandler(Support::AutoPtr<ICoercionHandler> handler);
    void SetCellComparatorFactory(Support::AutoPtr<ICellComparatorFactory> factory);
    void SetFunctorFactory(Support::AutoPtr<IFunctorFactory> factory);
    void SetCollatorFactory(Support::AutoPtr<ICollatorFactory> factory);
    void SetColumnFactory(Support::AutoPtr<IColumnFactory> factory);

private:
    // Destroyed in reverse order of declaration: the column factory first, the coercion handler last.
    Support::AutoPtr<ICoercionHandler> m_coercionHandler;
    Support::AutoPtr<ICellComparatorFactory> m_cellComparatorFactory;
    Support::AutoPtr<IFunctorFactory> m_functorFactory;
    Support::AutoPtr<ICollatorFactory> m_collatorFactory;
    Support::AutoPtr<IColumnFactory> m_columnFactory;
};

}  // namespace Orvex::SQLEngine
