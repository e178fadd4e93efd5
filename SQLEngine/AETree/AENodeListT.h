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
        m_items.reserve(other.m_items.size());
        for (const Support::SharedPtr<Item>& item : other.m_items) {
            Support::SharedPtr<Item> copy = AECloneOperand<Support::SharedPtr<Item>>(item.Get());
            copy->SetParent(this);
            m_items.push_back(std::move(copy));
        }
    }

    ~AENodeListT() override {
        for (Support::SharedPtr<Item>& item : m_items) {
            AEReleaseOperand(item);
        }
    }

    uint64_t GetNumChildren() const override { return m_items.size(); }
    const AENode* GetChild(uint64_t index) const override { return ItemAt(index); }
    AENode* GetChild(uint64_t index) override { return ItemAt(index); }

    // Returns the new element's index; a null element throws "InvalidArgument" and changes nothing.
    uint64_t AddNode(Support::SharedPtr<Item> item) {
        if (!item) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        m_items.push_back(std::move(item));
        m_items.back()->SetParent(this);
        return m_items.size() - 1;
    }

    // Stores the element at the index and hands back the one that was there (its parent unchanged).
    Support::SharedPtr<Item> ReplaceNode(uint64_t index, Support::SharedPtr<Item> item) {
        if (!item || index >= m_items.size()) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        item->SetParent(this);
        std::swap(m_items[index], item);
        return item;
    }

private:
    static constexpr const char* kTemplateUnit = "sqlengine\\aetree\\AENodeListT";

    Item* ItemAt(uint64_t index) const {
        if (index >= m_items.size()) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        return m_items[index].Get();
    }

    std::vector<Support::SharedPtr<Item>> m_items;
};

}  // namespace Orvex::SQLEngine
