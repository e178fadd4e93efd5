// CancellingComparatorProvider: behaviour hooks whose cell comparator orders as Base does and raises a
// cancel flag once it has run a given number of times (never for 0 or less), so that a cancel lands
// at a chosen point of a sort; it counts the comparisons.
#pragma once

#include <cstdint>

#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/ICellComparatorFactory.h"
#include "SQLEngine/SECancelFlag.h"
#include "SQLEngine/TemporaryTable/ICellComparator.h"
#include "Support/AutoPtr.h"

namespace Orvex::SQLEngine::Testing {

template <class Base>
class CancellingComparatorProvider : public DSIExtCustomBehaviorProvider {
public:
    CancellingComparatorProvider(SECancelFlag& flag, int64_t comparisonsBeforeCancel)
        : m_flag(flag), m_remaining(comparisonsBeforeCancel) {
        InitializeCellComparatorFactory();
    }

    void InitializeCellComparatorFactory() override {
        SetCellComparatorFactory(Support::AutoPtr<ICellComparatorFactory>(new Factory(*this)));
    }

    int64_t GetComparisons() const { return m_comparisons; }

private:
    class Comparator : public Base {
    public:
        explicit Comparator(CancellingComparatorProvider& owner) : m_owner(owner) {}
        int32_t Compare(const void* left, uint32_t leftLength, const void* right,
                        uint32_t rightLength) override {
            ++m_owner.m_comparisons;
            if (--m_owner.m_remaining == 0) {
                m_owner.m_flag.store(true);
            }
            return Base::Compare(left, leftLength, right, rightLength);
        }

    private:
        CancellingComparatorProvider& m_owner;
    };

    class Factory : public ICellComparatorFactory {
    public:
        explicit Factory(CancellingComparatorProvider& owner) : m_owner(owner) {}
        Support::AutoPtr<ICellComparator> CreateCellComparator(const Support::SqlTypeMetadata&) override {
            return Support::AutoPtr<ICellComparator>(new Comparator(m_owner));
        }

    private:
        CancellingComparatorProvider& m_owner;
    };

    SECancelFlag& m_flag;
    int64_t m_remaining;
    int64_t m_comparisons = 0;
};

}  // namespace Orvex::SQLEngine::Testing
