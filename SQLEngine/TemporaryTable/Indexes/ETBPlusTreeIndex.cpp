#include "SQLEngine/TemporaryTable/Indexes/ETBPlusTreeIndex.h"

#include <cstring>
#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexComparator.h"
#include "SQLEngine/TemporaryTable/Indexes/ETIndexKey.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETBPlusTreeIndexUnit = "TemporaryTable\\Indexes\\ETBPlusTreeIndex";
}  // namespace

ETBPlusTreeIndex::InnerNode::~InnerNode() {
    for (uint16_t i = 0; i < m_count; ++i) {
        delete m_children[i];
    }
}

ETBPlusTreeIndex::LeafNode::~LeafNode() {
    for (uint16_t i = 0; i < m_count; ++i) {
        delete m_entries[i].m_key;
        delete m_entries[i].m_moreRows;
    }
}

ETBPlusTreeIndex::~ETBPlusTreeIndex() {
    delete m_root;
}

void ETBPlusTreeIndex::SetComparator(Support::AutoPtr<ETIndexComparator> comparator) {
    m_comparator = std::move(comparator);
}

int32_t ETBPlusTreeIndex::Compare(const ETIndexKey& left, const ETIndexKey& right) const {
    return m_comparator->Compare(left, right);
}

// Signed bounds throughout: an upper bound of mid - 1 at mid 0 must not wrap.
uint16_t ETBPlusTreeIndex::FindChild(const InnerNode& node, const ETIndexKey& key) const {
    int32_t low = 0;
    int32_t high = static_cast<int32_t>(node.m_count) - 2;
    int32_t probe = 0;
    if (m_comparator->GetSingleInteger(key, probe)) {
        // The common join key, on every level of every seek: the probe read once, each separator in
        // place. A NULL separator sorts first, so the probe never comes before it.
        while (low <= high) {
            const int32_t middle = (low + high) / 2;
            const void* data = node.m_separators[middle]->GetSegments()[0].m_data;
            bool probeFirst = false;
            if (data != nullptr) {
                int32_t separator;
                std::memcpy(&separator, data, sizeof(separator));
                probeFirst = probe < separator;
            }
            if (probeFirst) {
                high = middle - 1;
            } else {
                low = middle + 1;
            }
        }
        return static_cast<uint16_t>(low);
    }
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        if (Compare(key, *node.m_separators[middle]) < 0) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return static_cast<uint16_t>(low);
}

uint16_t ETBPlusTreeIndex::FindEntry(const LeafNode& leaf, const ETIndexKey& key, bool& out_found) const {
    int32_t low = 0;
    int32_t high = leaf.m_count;
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        const int32_t result = Compare(key, *leaf.m_entries[middle].m_key);
        if (result == 0) {
            out_found = true;
            return static_cast<uint16_t>(middle);
        }
        if (result < 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    out_found = false;
    return static_cast<uint16_t>(low);
}

const ETIndexKey* ETBPlusTreeIndex::SmallestKey(const Node* node) {
    while (!node->m_isLeaf) {
        node = static_cast<const InnerNode*>(node)->m_children[0];
    }
    return static_cast<const LeafNode*>(node)->m_entries[0].m_key;
}

void ETBPlusTreeIndex::Insert(Support::AutoPtr<ETIndexKey> key, uint64_t row) {
    if (!m_comparator || !key) {
        ThrowSEInvalidOperation("Insert", kETBPlusTreeIndexUnit, __LINE__);
    }
    if (m_root == nullptr) {
        m_firstLeaf = new LeafNode();
        m_root = m_firstLeaf;
        m_cursorLeaf = m_firstLeaf;
        m_cursorPosition = 0;
        m_rowIndex = 0;
    }
    const InsertResult result = InsertInto(m_root, key, row);
    if (result.m_sibling != nullptr) {
        InnerNode* root = new InnerNode();
        root->m_children[0] = m_root;
        root->m_children[1] = result.m_sibling;
        root->m_separators[0] = SmallestKey(result.m_sibling);
        root->m_count = 2;
        m_root = root;
    }
}

ETBPlusTreeIndex::InsertResult ETBPlusTreeIndex::InsertInto(Node* node, Support::AutoPtr<ETIndexKey>& key,
                                                            uint64_t row) {
    if (node->m_isLeaf) {
        return InsertIntoLeaf(static_cast<LeafNode*>(node), key, row);
    }
    return InsertIntoInner(static_cast<InnerNode*>(node), key, row);
}

void ETBPlusTreeIndex::PutEntry(LeafNode* leaf, uint16_t position, Support::AutoPtr<ETIndexKey>& key,
                                uint64_t row) {
    Entry* entries = leaf->m_entries;
    std::memmove(entries + position + 1, entries + position, (leaf->m_count - position) * sizeof(Entry));
    entries[position] = Entry{key.release(), row, nullptr};
    ++leaf->m_count;
}

ETBPlusTreeIndex::LeafNode* ETBPlusTreeIndex::SplitLeaf(LeafNode* leaf, uint16_t position) {
    const uint16_t count = leaf->m_count;
    uint16_t keep = count / 2;
    if (count % 2 == 1 && keep <= position) {
        ++keep;
    }
    LeafNode* sibling = new LeafNode();
    std::memcpy(sibling->m_entries, leaf->m_entries + keep, (count - keep) * sizeof(Entry));
    sibling->m_count = static_cast<uint16_t>(count - keep);
    leaf->m_count = keep;
    sibling->m_next = leaf->m_next;
    leaf->m_next = sibling;
    return sibling;
}

ETBPlusTreeIndex::InsertResult ETBPlusTreeIndex::InsertIntoLeaf(LeafNode* leaf,
                                                                Support::AutoPtr<ETIndexKey>& key,
                                                                uint64_t row) {
    bool found = false;
    const uint16_t position = FindEntry(*leaf, *key, found);
    InsertResult result;
    if (found) {
        Entry& entry = leaf->m_entries[position];
        if (entry.m_moreRows == nullptr) {
            entry.m_moreRows = new std::vector<uint64_t>();
        }
        entry.m_moreRows->push_back(row);
        key.reset();
        return result;
    }
    LeafNode* target = leaf;
    uint16_t at = position;
    if (leaf->m_count == kCapacity) {
        LeafNode* sibling = SplitLeaf(leaf, position);
        result.m_sibling = sibling;
        if (position >= leaf->m_count) {
            target = sibling;
            at = static_cast<uint16_t>(position - leaf->m_count);
        }
    }
    // The sibling gets a new entry before its address reaches the parent, so a failed allocation
    // below leaves no empty leaf in the chain.
    PutEntry(target, at, key, row);
    result.m_isNewFirst = target == leaf && at == 0;
    return result;
}

void ETBPlusTreeIndex::PutChild(InnerNode* node, uint16_t position, Node* child) {
    const uint16_t count = node->m_count;
    std::memmove(node->m_children + position + 1, node->m_children + position,
                 (count - position) * sizeof(Node*));
    std::memmove(node->m_separators + position, node->m_separators + position - 1,
                 (count - position) * sizeof(const ETIndexKey*));
    node->m_children[position] = child;
    node->m_separators[position - 1] = SmallestKey(child);
    node->m_count = static_cast<uint16_t>(count + 1);
}

ETBPlusTreeIndex::InnerNode* ETBPlusTreeIndex::SplitInner(InnerNode* node, uint16_t position) {
    const uint16_t count = node->m_count;
    uint16_t keep = count / 2;
    if (count % 2 == 1 && keep <= position) {
        ++keep;
    }
    InnerNode* sibling = new InnerNode();
    const uint16_t moved = static_cast<uint16_t>(count - keep);
    std::memcpy(sibling->m_children, node->m_children + keep, moved * sizeof(Node*));
    // Separator keep - 1 goes to neither node: it is the smallest key of the new node's subtree.
    std::memcpy(sibling->m_separators, node->m_separators + keep, (moved - 1) * sizeof(const ETIndexKey*));
    sibling->m_count = moved;
    node->m_count = keep;
    return sibling;
}

ETBPlusTreeIndex::InsertResult ETBPlusTreeIndex::InsertIntoInner(InnerNode* node,
                                                                 Support::AutoPtr<ETIndexKey>& key,
                                                                 uint64_t row) {
    const uint16_t child = FindChild(*node, *key);
    const ETIndexKey* inserted = key.get();
    const InsertResult below = InsertInto(node->m_children[child], key, row);
    InsertResult result;
    if (below.m_isNewFirst) {
        if (child == 0) {
            result.m_isNewFirst = true;
        } else {
            node->m_separators[child - 1] = inserted;
        }
    }
    if (below.m_sibling == nullptr) {
        return result;
    }
    InnerNode* target = node;
    uint16_t at = static_cast<uint16_t>(child + 1);
    if (node->m_count == kCapacity) {
        InnerNode* sibling = SplitInner(node, at);
        result.m_sibling = sibling;
        if (child >= node->m_count) {
            target = sibling;
            at = static_cast<uint16_t>(child - node->m_count + 1);
        }
    }
    PutChild(target, at, below.m_sibling);
    return result;
}

ETBPlusTreeIndex::LeafNode* ETBPlusTreeIndex::DescendTo(const ETIndexKey& key) const {
    Node* node = m_root;
    while (!node->m_isLeaf) {
        InnerNode* inner = static_cast<InnerNode*>(node);
        node = inner->m_children[FindChild(*inner, key)];
    }
    return static_cast<LeafNode*>(node);
}

bool ETBPlusTreeIndex::GiveFirstRow(uint64_t& out_row) {
    m_rowIndex = 1;
    out_row = m_cursorLeaf->m_entries[m_cursorPosition].m_firstRow;
    return true;
}

bool ETBPlusTreeIndex::StepToNextEntry() {
    if (m_cursorPosition + 1 < m_cursorLeaf->m_count) {
        ++m_cursorPosition;
        return true;
    }
    m_cursorLeaf = m_cursorLeaf->m_next;
    m_cursorPosition = 0;
    return m_cursorLeaf != nullptr;
}

bool ETBPlusTreeIndex::Seek(const ETIndexKey* key, ETIndexSeekType type, uint64_t& out_row) {
    if (m_root == nullptr) {
        return false;
    }
    switch (type) {
    case ET_SEEK_FIRST:
        m_cursorLeaf = m_firstLeaf;
        m_cursorPosition = 0;
        return GiveFirstRow(out_row);
    case ET_SEEK_FIRST_NOT_NULL: {
        if (!m_comparator) {
            ThrowSEInvalidOperation("Seek", kETBPlusTreeIndexUnit, __LINE__);
        }
        const ETIndexKey allNull(m_comparator->GetColumnCount());
        return SeekKey(allNull, ET_SEEK_GREATER, out_row);
    }
    case ET_SEEK_LAST: {
        Node* node = m_root;
        while (!node->m_isLeaf) {
            const InnerNode* inner = static_cast<const InnerNode*>(node);
            node = inner->m_children[inner->m_count - 1];
        }
        m_cursorLeaf = static_cast<LeafNode*>(node);
        m_cursorPosition = static_cast<uint16_t>(m_cursorLeaf->m_count - 1);
        const Entry& last = m_cursorLeaf->m_entries[m_cursorPosition];
        m_rowIndex = last.GetRowCount();
        out_row = last.GetRow(m_rowIndex - 1);
        return true;
    }
    case ET_SEEK_EQUAL:
    case ET_SEEK_GREATER:
    case ET_SEEK_GREATER_OR_EQUAL:
        if (key == nullptr || !m_comparator) {
            ThrowSEInvalidOperation("Seek", kETBPlusTreeIndexUnit, __LINE__);
        }
        return SeekKey(*key, type, out_row);
    default:
        return false;
    }
}

bool ETBPlusTreeIndex::SeekKey(const ETIndexKey& key, ETIndexSeekType type, uint64_t& out_row) {
    bool found = false;
    m_cursorLeaf = DescendTo(key);
    m_cursorPosition = FindEntry(*m_cursorLeaf, key, found);
    m_rowIndex = 0;
    bool onEntry = true;
    if (type == ET_SEEK_EQUAL) {
        onEntry = found;
    } else if (m_cursorPosition >= m_cursorLeaf->m_count || (type == ET_SEEK_GREATER && found)) {
        onEntry = StepToNextEntry();
    }
    if (!onEntry) {
        m_cursorLeaf = nullptr;
        return false;
    }
    return GiveFirstRow(out_row);
}

bool ETBPlusTreeIndex::Next(uint64_t& out_row) {
    if (m_cursorLeaf == nullptr || m_cursorPosition >= m_cursorLeaf->m_count) {
        return false;
    }
    const Entry& entry = m_cursorLeaf->m_entries[m_cursorPosition];
    if (m_rowIndex < entry.GetRowCount()) {
        out_row = entry.GetRow(m_rowIndex++);
        return true;
    }
    if (m_cursorPosition + 1 < m_cursorLeaf->m_count) {
        ++m_cursorPosition;
        return GiveFirstRow(out_row);
    }
    if (m_cursorLeaf->m_next == nullptr) {
        // Past the end: the cursor stays, and every later Next finds nothing.
        m_cursorPosition = m_cursorLeaf->m_count;
        return false;
    }
    m_cursorLeaf = m_cursorLeaf->m_next;
    m_cursorPosition = 0;
    return GiveFirstRow(out_row);
}

const ETIndexKey* ETBPlusTreeIndex::GetCursorKey() const {
    if (m_cursorLeaf == nullptr || m_cursorPosition >= m_cursorLeaf->m_count) {
        return nullptr;
    }
    return m_cursorLeaf->m_entries[m_cursorPosition].m_key;
}

}  // namespace Orvex::SQLEngine
