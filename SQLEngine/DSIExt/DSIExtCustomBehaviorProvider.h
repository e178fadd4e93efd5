// DSIExtCustomBehaviorProvider: the one place where a data source replaces the engine's behaviour
// hooks: coercion, cell comparison, functors, collation and CREATE TABLE columns.
#pragma once

#include <optional>
#include <utility>

#include "SQLEngine/DSIExt/DSIExtCellComparatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtColumnFactory.h"
#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine {

class DSIExtSqlDataEngine;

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

    ICoercionHandler* GetCoercionHandler() const { return m_coercionHandler.Get(); }
    ICellComparatorFactory* GetCellComparatorFactory() const { return m_cellComparatorFactory.Get(); }
    IFunctorFactory* GetFunctorFactory() const { return m_functorFactory.Get(); }
    ICollatorFactory* GetCollatorFactory() const { return m_collatorFactory.Get(); }
    IColumnFactory* GetColumnFactory() const { return m_columnFactory.Get(); }

protected:
    void SetCoercionHandler(Support::AutoPtr<ICoercionHandler> handler);
    void SetCellComparatorFactory(Support::AutoPtr<ICellComparatorFactory> factory);
    void SetFunctorFactory(Support::AutoPtr<IFunctorFactory> factory);
    void SetCollatorFactory(Support::AutoPtr<ICollatorFactory> factory);
    void SetColumnFactory(Support::AutoPtr<IColumnFactory> factory);

private:
    // One hook: an object installed through a Set call is owned; the engine's default lives inside the
    // provider and is only pointed at, so that a statement's context makes no object per default hook.
    template <class Hook>
    class HookSlot {
    public:
        Hook* Get() const { return m_current; }
        // Installing the object already held keeps it.
        void Install(Support::AutoPtr<Hook> object) {
            if (object.get() == m_current) {
                object.release();
                return;
            }
            m_owned = std::move(object);
            m_current = m_owned.get();
        }
        // The object held before, if owned, is deleted.
        void UseDefault(Hook& object) {
            m_owned.reset();
            m_current = &object;
        }

    private:
        Hook* m_current = nullptr;
        Support::AutoPtr<Hook> m_owned;
    };

    // The defaults go before the slots, so that the slots, destroyed first, delete their owned objects
    // in reverse order of declaration: the column factory first, the coercion handler last.
    DSIExtCoercionHandler m_defaultCoercionHandler;
    DSIExtCellComparatorFactory m_defaultCellComparatorFactory;
    DSIExtFunctorFactory m_defaultFunctorFactory;
    DSIExtCollatorFactory m_defaultCollatorFactory;
    // Bound to the engine its Initialize call names.
    std::optional<DSIExtColumnFactory> m_defaultColumnFactory;
    HookSlot<ICoercionHandler> m_coercionHandler;
    HookSlot<ICellComparatorFactory> m_cellComparatorFactory;
    HookSlot<IFunctorFactory> m_functorFactory;
    HookSlot<ICollatorFactory> m_collatorFactory;
    HookSlot<IColumnFactory> m_columnFactory;
};

}  // namespace Orvex::SQLEngine
