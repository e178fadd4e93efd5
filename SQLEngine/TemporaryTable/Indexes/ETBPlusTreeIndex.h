// ETBPlusTreeIndex: the in-memory B+ tree that indexes a temporary table for indexed joins: each
// distinct key with the row numbers that carry it.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/TemporaryTable/Indexes/ITemporaryIndex.h"

namespace Orvex::SQLEngine {

// Nodes hold at most 24 entries or children. The tree lives in ordinary heap memory, outside the
// temporary tables' memory budget, and nothing is ever removed from it: separators can therefore
// point at the keys the leaves own instead of copying them.
class ETBPlusTreeIndex : public ITemporaryIndex {
public:
    static constexpr uint16_t kCapacity = 24;

    ETBPlusTreeIndex() = default;
    ~ETBPlusTreeIndex() override;

    ETBPlusTreeIndex(const ETBPlusTreeIndex&) = delete;
    ETBPlusTreeIndex& operator=(const ETBPlusTreeIndex&) = delete;

    // Inserting or seeking before SetComparator throws SEInvalidOperationException, as does a seek
    // for a key with a null key.
    void Insert(Support::AutoPtr<ETIndexKey> key, uint64_t row) override;
    bool Next(uint64_t& out_row) override;
    void FinishInsertion() override {}
    bool Seek(const ETIndexKey* key, ETIndexSeekType type, uint64_t& out_row) override;
    void SetComparator(Support::AutoPtr<ETIndexComparator> comparator) override;

private:
    friend class ETBPlusTreeIndexInspector;

    struct Node {
        explicit Node(bool isLeaf) : m_isLeaf(isLeaf) {}
        virtual ~Node() = default;
        Node(const Node&) = delete;
        Node& operator=(const Node&) = delete;

        uint16_t m_count = 0;
        const bool m_isLeaf;
    };

    struct InnerNode : Node {
        InnerNode() : Node(false) {}
        ~InnerNode() override;

        // Separator i is the smallest key below child i + 1; owned by a leaf.
        const ETIndexKey* m_separators[kCapacity - 1] = {};
        Node* m_children[kCapacity] = {};
    };

    // One distinct key and its rows; most keys of a join side are unique, so the first row is held
    // in place and only further rows make a list.
    struct Entry {
        ETIndexKey* m_key;
        uint64_t m_firstRow;
        std::vector<uint64_t>* m_moreRows;

        uint64_t GetRowCount() const { return 1 + (m_moreRows != nullptr ? m_moreRows->size() : 0); }
        uint64_t GetRow(uint64_t index) const { return index == 0 ? m_firstRow : (*m_moreRows)[index - 1]; }
    };

    struct LeafNode : Node {
        LeafNode() : Node(true) {}
        ~LeafNode() override;

        LeafNode* m_next = nullptr;
        Entry m_entries[kCapacity] = {};
    };

    // What an insert below a node reports to its parent.
    struct InsertResult {
        // A new node to the right of the one inserted into, or null.
        Node* m_sibling = nullptr;
        // The key became the smallest of the node's subtree.
        bool m_isNewFirst = false;
    };

    int32_t Compare(const ETIndexKey& left, const ETIndexKey& right) const;
    // The number of separators not above the key: a key equal to a separator goes to its right.
    uint16_t FindChild(const InnerNode& node, const ETIndexKey& key) const;
    // The position of the first key not below the key (possibly the count), and whether it is equal.
    uint16_t FindEntry(const LeafNode& leaf, const ETIndexKey& key, bool& out_found) const;
    static const ETIndexKey* SmallestKey(const Node* node);

    InsertResult InsertInto(Node* node, Support::AutoPtr<ETIndexKey>& key, uint64_t row);
    InsertResult InsertIntoLeaf(LeafNode* leaf, Support::AutoPtr<ETIndexKey>& key, uint64_t row);
    InsertResult InsertIntoInner(InnerNode* node, Support::AutoPtr<ETIndexKey>& key, uint64_t row);
    static void PutEntry(LeafNode* leaf, uint16_t position, Support::AutoPtr<ETIndexKey>& key, uint64_t row);
    static void PutChild(InnerNode* node, uint16_t position, Node* child);
    // Moves the upper part of a full node into a new node chained in after it, leaving room on the
    // side the insert at position goes to.
    static LeafNode* SplitLeaf(LeafNode* leaf, uint16_t position);
    static InnerNode* SplitInner(InnerNode* node, uint16_t position);

    LeafNode* DescendTo(const ETIndexKey& key) const;
    bool SeekKey(const ETIndexKey& key, ETIndexSeekType type, uint64_t& out_row);
    // False when the cursor stood on the last entry; the cursor then stands nowhere.
    bool StepToNextEntry();
    // Row index 1 on the cursor entry, whose first row it gives.
    bool GiveFirstRow(uint64_t& out_row);

    Node* m_root = nullptr;
    Support::AutoPtr<ETIndexComparator> m_comparator;
    // The first leaf ever made stays the leftmost.
    LeafNode* m_firstLeaf = nullptr;
    LeafNode* m_cursorLeaf = nullptr;
    uint16_t m_cursorPosition = 0;
    // How many rows of the cursor entry have been handed out.
    uint64_t m_rowIndex = 0;
};

}  // namespace Orvex::SQLEngine
