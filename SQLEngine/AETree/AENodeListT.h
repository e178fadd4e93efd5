// AENodeListT: the node template for an ordered list of children, each held by a counted reference
// and parented by the list.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AEOperandHolder.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

template <class Base, class Item>
class AENodeListT : public Base {
public:
    AENodeListT() = default;

    // Every element is cloned: an element that occurs twice yields two separate copies.
    AENodeListT(const AENodeListT& other) : Base(other) {
        if (other.m_first) {
            m_first = CloneItem(other.m_first);
        }
        m_rest.reserve(other.m_rest.size());
        for (const Support::SharedPtr<Item>& item : other.m_rest) {
            m_rest.push_back(CloneItem(item));
        }
    }

    ~AENodeListT() override {
        AEReleaseOperand(m_first);
        for (Support::SharedPtr<Item>& item : m_rest) {
            AEReleaseOperand(item);
        }
    }

    uint64_t GetNumChildren() const override { return m_first ? m_rest.size() + 1 : 0; }
    const AENode* GetChild(uint64_t index) const override { return ItemAt(index); }
    AENode* GetChild(uint64_t index) override { return ItemAt(index); }

    // Returns the new element's index; a null element throws "InvalidArgument" and changes nothing.
    uint64_t AddNode(Support::SharedPtr<Item> item) {
        if (!item) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        if (!m_first) {
            m_first = std::move(item);
            m_first->SetParent(this);
            return 0;
        }
        m_rest.push_back(std::move(item));
        m_rest.back()->SetParent(this);
        return m_rest.size();
    }

    // Room for that many elements in all: a builder that knows the count then adds them without the
    // list regrowing (an allocation and a move of every element each time).
    void Reserve(uint64_t count) {
        if (count > 1) {
            m_rest.reserve(count - 1);
        }
    }

    // Stores the element at the index and hands back the one that was there (its parent unchanged).
    Support::SharedPtr<Item> ReplaceNode(uint64_t index, Support::SharedPtr<Item> item) {
        if (!item || index >= GetNumChildren()) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        item->SetParent(this);
        std::swap(index == 0 ? m_first : m_rest[index - 1], item);
        return item;
    }

private:
    static constexpr const char* kTemplateUnit = "sqlengine\\aetree\\AENodeListT";

    Support::SharedPtr<Item> CloneItem(const Support::SharedPtr<Item>& item) {
        Support::SharedPtr<Item> copy = AECloneOperand<Support::SharedPtr<Item>>(item.Get());
        copy->SetParent(this);
        return copy;
    }

    Item* ItemAt(uint64_t index) const {
        if (index >= GetNumChildren()) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        return index == 0 ? m_first.Get() : m_rest[index - 1].Get();
    }

    // The first element apart from the others: most lists hold one (a VALUES row, an argument, a
    // select list of one), and then the list needs no allocation of its own. Null only while the list
    // is empty, as no element can be removed.
    Support::SharedPtr<Item> m_first;
    std::vector<Support::SharedPtr<Item>> m_rest;
};

}  // namespace Orvex::SQLEngine
