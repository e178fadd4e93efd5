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
        Reserve(other.m_count);
        for (uint64_t i = 0; i < other.m_count; ++i) {
            Support::SharedPtr<Item> copy = AECloneOperand<Support::SharedPtr<Item>>(other.ItemAt(i));
            copy->SetParent(this);
            Append(std::move(copy));
        }
    }

    ~AENodeListT() override {
        const uint64_t inlineCount = m_count < kInlineItems ? m_count : kInlineItems;
        for (uint64_t i = 0; i < inlineCount; ++i) {
            AEReleaseOperand(m_inline[i]);
        }
        for (Support::SharedPtr<Item>& item : m_overflow) {
            AEReleaseOperand(item);
        }
    }

    uint64_t GetNumChildren() const override { return m_count; }
    const AENode* GetChild(uint64_t index) const override { return ItemAt(index); }
    AENode* GetChild(uint64_t index) override { return ItemAt(index); }

    // Returns the new element's index; a null element throws "InvalidArgument" and changes nothing.
    uint64_t AddNode(Support::SharedPtr<Item> item) {
        if (!item) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        item->SetParent(this);
        Append(std::move(item));
        return m_count - 1;
    }

    // Room for that many elements in all: a builder that knows the count then adds them without the
    // list regrowing (an allocation and a move of every element each time).
    void Reserve(uint64_t count) {
        if (count > kInlineItems) {
            m_overflow.reserve(count - kInlineItems);
        }
    }

    // Stores the element at the index and hands back the one that was there (its parent unchanged).
    Support::SharedPtr<Item> ReplaceNode(uint64_t index, Support::SharedPtr<Item> item) {
        if (!item || index >= m_count) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        item->SetParent(this);
        std::swap(Slot(index), item);
        return item;
    }

private:
    static constexpr const char* kTemplateUnit = "sqlengine\\aetree\\AENodeListT";
    // Most lists are short (a VALUES row, the arguments of a call, a select list), and then the list
    // needs no allocation of its own.
    static constexpr uint64_t kInlineItems = 4;

    void Append(Support::SharedPtr<Item> item) {
        if (m_count < kInlineItems) {
            m_inline[m_count] = std::move(item);
        } else {
            m_overflow.push_back(std::move(item));
        }
        ++m_count;
    }

    Support::SharedPtr<Item>& Slot(uint64_t index) {
        return index < kInlineItems ? m_inline[index] : m_overflow[index - kInlineItems];
    }

    Item* ItemAt(uint64_t index) const {
        if (index >= m_count) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        return index < kInlineItems ? m_inline[index].Get() : m_overflow[index - kInlineItems].Get();
    }

    // The first elements in place, the others after them; no element can be removed, so the count
    // only grows.
    Support::SharedPtr<Item> m_inline[kInlineItems];
    std::vector<Support::SharedPtr<Item>> m_overflow;
    uint64_t m_count = 0;
};

}  // namespace Orvex::SQLEngine
