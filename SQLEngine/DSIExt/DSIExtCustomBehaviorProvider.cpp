#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"

#include <utility>

#include "SQLEngine/TemporaryTable/ICellComparator.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;

DSIExtCustomBehaviorProvider::DSIExtCustomBehaviorProvider() = default;

DSIExtCustomBehaviorProvider::~DSIExtCustomBehaviorProvider() = default;

void DSIExtCustomBehaviorProvider::InitializeCellComparatorFactory() {
    m_cellComparatorFactory.UseDefault(m_defaultCellComparatorFactory);
}

void DSIExtCustomBehaviorProvider::InitializeCoercionHandler() {
    m_coercionHandler.UseDefault(m_defaultCoercionHandler);
}

void DSIExtCustomBehaviorProvider::InitializeCollatorFactory() {
    m_collatorFactory.UseDefault(m_defaultCollatorFactory);
}

void DSIExtCustomBehaviorProvider::InitializeColumnFactory(DSIExtSqlDataEngine* dataEngine) {
    // A default bound to another engine is replaced in place; the slot points at the new one at once.
    m_columnFactory.UseDefault(m_defaultColumnFactory.emplace(dataEngine));
}

void DSIExtCustomBehaviorProvider::InitializeFunctorFactory() {
    m_functorFactory.UseDefault(m_defaultFunctorFactory);
}

void DSIExtCustomBehaviorProvider::SetCoercionHandler(AutoPtr<ICoercionHandler> handler) {
    m_coercionHandler.Install(std::move(handler));
}

void DSIExtCustomBehaviorProvider::SetCellComparatorFactory(AutoPtr<ICellComparatorFactory> factory) {
    m_cellComparatorFactory.Install(std::move(factory));
}

void DSIExtCustomBehaviorProvider::SetFunctorFactory(AutoPtr<IFunctorFactory> factory) {
    m_functorFactory.Install(std::move(factory));
}

void DSIExtCustomBehaviorProvider::SetCollatorFactory(AutoPtr<ICollatorFactory> factory) {
    m_collatorFactory.Install(std::move(factory));
}

void DSIExtCustomBehaviorProvider::SetColumnFactory(AutoPtr<IColumnFactory> factory) {
    m_columnFactory.Install(std::move(factory));
}

}  // namespace Orvex::SQLEngine
