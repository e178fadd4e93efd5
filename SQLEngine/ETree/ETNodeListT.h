// ETNodeListT: the execution-node template for an ordered list of children (the entries of a value
// list, the clauses of a SET list).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/ETree/ETNode.h"
#include "SQLEngine/ETree/ETOperandHolder.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

// Holder is SharedPtr<Item> for values shared with other nodes, AutoPtr<Item> for entries the list
// owns alone. Destroying the list releases every entry.
template <class Base, class Item, class Holder = Support::SharedPtr<Item>>
class ETNodeListT : public Base {
public:
    // Appends; a null entry throws "InvalidArgument" and the list is unchanged.
    void AddNode(Holder item) {
        if (!item) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        m_items.push_back(std::move(item));
    }

    uint64_t GetNumChildren() const override { return m_items.size(); }
    // An index at or past the count throws "InvalidArgument": tree walks are not the per-row path.
    ETNode* GetChild(uint64_t index) override {
        if (index >= m_items.size()) {
            ThrowSEInvalidArgument(kTemplateUnit, __LINE__);
        }
        return ETHolderGet(m_items[index]);
    }

protected:
    // The per-row form: no range check, the index must be below the count.
    Item* GetItem(size_t index) const { return ETHolderGet(m_items[index]); }
    size_t GetItemCount() const { return m_items.size(); }

private:
    static constexpr const char* kTemplateUnit = "ETNodeListT";

    std::vector<Holder> m_items;
};

}  // namespace Orvex::SQLEngine
