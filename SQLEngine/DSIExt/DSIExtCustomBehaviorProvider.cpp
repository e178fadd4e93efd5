#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"

#include <utility>

#include "SQLEngine/DSIExt/DSIExtCellComparatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtColumnFactory.h"
#include "SQLEngine/DSIExt/DSIExtFunctorFactory.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;

namespace {

// Installing the object already held must not delete it.
template <class T>
void Install(AutoPtr<T>& io_field, AutoPtr<T> object) {
    if (object.get() != io_field.get()) {
        io_field = std::move(object);
    } else {
        object.release();
    }
}

}  // namespace

DSIExtCustomBehaviorProvider::DSIExtCustomBehaviorProvider() = default;

DSIExtCustomBehaviorProvider::~DSIExtCustomBehaviorProvider() = default;

void DSIExtCustomBehaviorProvider::InitializeCellComparatorFactory() {
    SetCellComparatorFactory(AutoPtr<ICellComparatorFactory>(new DSIExtCellComparatorFactory()));
}

void DSIExtCustomBehaviorProvider::InitializeCoercionHandler() {
    SetCoercionHandler(AutoPtr<ICoercionHandler>(new DSIExtCoercionHandler()));
}

void DSIExtCustomBehaviorProvider::InitializeCollatorFactory() {
    SetCollatorFactory(AutoPtr<ICollatorFactory>(new DSIExtCollatorFactory()));
}

void DSIExtCustomBehaviorProvider::InitializeColumnFactory(DSIExtSqlDataEngine* dataEngine) {
    SetColumnFactory(AutoPtr<IColumnFactory>(new DSIExtColumnFactory(dataEngine)));
}

void DSIExtCustomBehaviorProvider::InitializeFunctorFactory() {
    SetFunctorFactory(AutoPtr<IFunctorFactory>(new DSIExtFunctorFactory()));
}

void DSIExtCustomBehaviorProvider::SetCoercionHandler(AutoPtr<ICoercionHandler> handler) {
    Install(m_coercionHandler, std::move(handler));
}

void DSIExtCustomBehaviorProvider::SetCellComparatorFactory(AutoPtr<ICellComparatorFactory> factory) {
    Install(m_cellComparatorFactory, std::move(factory));
}

void DSIExtCustomBehaviorProvider::SetFunctorFactory(AutoPtr<IFunctorFactory> factory) {
    Install(m_functorFactory, std::move(factory));
}

void DSIExtCustomBehaviorProvider::SetCollatorFactory(AutoPtr<ICollatorFactory> factory) {
    Install(m_collatorFactory, std::move(factory));
}

void DSIExtCustomBehaviorProvider::SetColumnFactory(AutoPtr<IColumnFactory> factory) {
    Install(m_columnFactory, std::move(factory));
}

}  // namespace Orvex::SQLEngine
