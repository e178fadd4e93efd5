#include "SQLEngine/TemporaryTable/Indexes/ETIndexComparator.h"

#include <cassert>

#include "SQLEngine/AETree/SESqlError.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/DSIExt/DSIExtCollatorFactory.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/ICellComparatorFactory.h"
#include "SQLEngine/TemporaryTable/ETCellComparatorByType.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexKey.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlDataTypeUtilities.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETIndexComparatorUnit = "TemporaryTable\\Indexes\\ETIndexComparator";
}  // namespace

ETIndexComparator::ETIndexComparator(const std::vector<Support::SqlTypeMetadata*>& keyTypes,
                                     const std::vector<const DSI::DSICollation*>& collations,
                                     DSIExtCustomBehaviorProvider* provider) {
    if (provider == nullptr || keyTypes.size() != collations.size() || keyTypes.size() > UINT16_MAX) {
        ThrowSEInvalidArgument(kETIndexComparatorUnit, __LINE__);
    }
    Support::AutoPtr<ICollatorFactory> defaultCollators;
    ICollatorFactory* collators = provider->GetCollatorFactory();
    if (collators == nullptr) {
        defaultCollators.reset(new DSIExtCollatorFactory());
        collators = defaultCollators.get();
    }
    ICellComparatorFactory* factory = provider->GetCellComparatorFactory();
    const DSI::DSICollation noCollation;
    m_comparators.reserve(keyTypes.size());
    try {
        for (size_t i = 0; i < keyTypes.size(); ++i) {
            const Support::SqlTypeMetadata* type = keyTypes[i];
            if (type == nullptr) {
                ThrowSEInvalidArgument(kETIndexComparatorUnit, __LINE__);
            }
            Support::AutoPtr<ICellComparator> comparator;
            if (factory != nullptr) {
                comparator = factory->CreateCellComparator(*type);
            }
            if (!comparator) {
                comparator = MakeCellComparatorByType(
                    *type, collations[i] != nullptr ? *collations[i] : noCollation, *collators, true);
            }
            if (!comparator) {
                throw SESqlErrorException(
                    SESqlError(SESqlErrorId::InvalidSqlDataType),
                    {Support::SqlDataTypeUtilities::GetInstance().GetTypeName(type->GetSqlType()),
                     Support::orvex_wstring(kETIndexComparatorUnit), Support::orvex_wstring(u"341")});
            }
            m_comparators.push_back(comparator.release());
        }
    } catch (...) {
        for (ICellComparator* comparator : m_comparators) {
            delete comparator;
        }
        throw;
    }
}

ETIndexComparator::~ETIndexComparator() {
    for (ICellComparator* comparator : m_comparators) {
        delete comparator;
    }
}

int32_t ETIndexComparator::Compare(const ETIndexKey& left, const ETIndexKey& right) const {
    const std::vector<DSIExtKeySegment>& a = left.GetSegments();
    const std::vector<DSIExtKeySegment>& b = right.GetSegments();
    assert(a.size() == m_comparators.size() && b.size() == m_comparators.size());
    const size_t count = a.size();
    for (size_t i = 0; i < count; ++i) {
        if (a[i].m_data == nullptr || b[i].m_data == nullptr) {
            // NULL first; two NULLs are equal.
            const int32_t nulls =
                static_cast<int32_t>(b[i].m_data == nullptr) - static_cast<int32_t>(a[i].m_data == nullptr);
            if (nulls != 0) {
                return nulls;
            }
            continue;
        }
        const int32_t result = m_comparators[i]->Compare(a[i].m_data, static_cast<uint32_t>(a[i].m_length),
                                                         b[i].m_data, static_cast<uint32_t>(b[i].m_length));
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

}  // namespace Orvex::SQLEngine
