#include "SQLEngine/TemporaryTable/ETCellComparatorByType.h"

#include "SQLEngine/DSIExt/ICollatorFactory.h"
#include "SQLEngine/TemporaryTable/ETBinaryCellComparator.h"
#include "SQLEngine/TemporaryTable/ETCellComparatorT.h"
#include "SQLEngine/TemporaryTable/ETFixedSizeTypeDispatch.h"
#include "SQLEngine/TemporaryTable/ETTrimCharCellComparator.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {

struct FixedCellComparatorMaker {
    template <class T>
    Support::AutoPtr<ICellComparator> Make() {
        return Support::AutoPtr<ICellComparator>(new ETCellComparatorT<T>());
    }
    Support::AutoPtr<ICellComparator> Other() { return Support::AutoPtr<ICellComparator>(); }
};

}  // namespace

Support::AutoPtr<ICellComparator> MakeCellComparatorByType(const Support::SqlTypeMetadata& type,
                                                           const DSI::DSICollation& collation,
                                                           ICollatorFactory& collators) {
    switch (type.GetSqlType()) {
    case 1:
    case 12:
    case -1:
    case -8:
    case -9:
    case -10:
        return Support::AutoPtr<ICellComparator>(new ETTrimCharCellComparator(
            collators.CreateCollator(collation, type.GetEncoding()), type.GetEncoding()));
    case -2:
    case -3:
    case -4:
        return Support::AutoPtr<ICellComparator>(new ETBinaryCellComparator());
    default: {
        FixedCellComparatorMaker maker;
        return DispatchFixedSizeType(type.GetSqlType(), type.IsUnsigned(), maker);
    }
    }
}

}  // namespace Orvex::SQLEngine
