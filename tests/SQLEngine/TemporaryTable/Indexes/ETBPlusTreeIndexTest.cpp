#include "SQLEngine/TemporaryTable/Indexes/ETBPlusTreeIndex.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/SQLEngine/TemporaryTable/Indexes/IndexKeyTestSupport.h"

namespace Orvex::SQLEngine {

// Reads the tree's shape for the checks below; the index keeps it private.
class ETBPlusTreeIndexInspector {
public:
    struct Shape {
        int depth = -1;
        uint64_t leafCount = 0;
        std::vector<uint16_t> leafEntryCounts;
    };

    // Checks every structural rule and gives the shape; failures are reported through gtest.
    static Shape Check(const ETBPlusTreeIndex& index) {
        Shape shape;
        if (index.m_root == nullptr) {
            EXPECT_EQ(index.m_firstLeaf, nullptr);
            return shape;
        }
        std::vector<const ETBPlusTreeIndex::LeafNode*> leaves;
        Walk(index, index.m_root, 0, nullptr, nullptr, shape, leaves);
        // The leaf chain is every leaf, left to right, from the first leaf ever made.
        const ETBPlusTreeIndex::LeafNode* leaf = index.m_firstLeaf;
        for (const ETBPlusTreeIndex::LeafNode* expected : leaves) {
            EXPECT_EQ(leaf, expected);
            if (leaf == nullptr) {
                break;
            }
            shape.leafEntryCounts.push_back(leaf->m_count);
            leaf = leaf->m_next;
        }
        EXPECT_EQ(leaf, nullptr);
        shape.leafCount = leaves.size();
        // Keys ascend strictly along the whole chain.
        const ETIndexKey* previous = nullptr;
        for (const ETBPlusTreeIndex::LeafNode* l : leaves) {
            for (uint16_t i = 0; i < l->m_count; ++i) {
                if (previous != nullptr) {
                    EXPECT_LT(index.Compare(*previous, *l->m_entries[i].m_key), 0);
                }
                previous = l->m_entries[i].m_key;
            }
        }
        return shape;
    }

    // Each key with its rows, walking the leaf chain.
    static std::vector<std::pair<const ETIndexKey*, std::vector<uint64_t>>> Entries(
        const ETBPlusTreeIndex& index) {
        std::vector<std::pair<const ETIndexKey*, std::vector<uint64_t>>> entries;
        for (const ETBPlusTreeIndex::LeafNode* l = index.m_firstLeaf; l != nullptr; l = l->m_next) {
            for (uint16_t i = 0; i < l->m_count; ++i) {
                const ETBPlusTreeIndex::Entry& entry = l->m_entries[i];
                std::vector<uint64_t> rows;
                for (uint64_t r = 0; r < entry.GetRowCount(); ++r) {
                    rows.push_back(entry.GetRow(r));
                }
                entries.emplace_back(entry.m_key, rows);
            }
        }
        return entries;
    }

private:
    // Every key below the node lies in [low, high) (null: unbounded).
    static void Walk(const ETBPlusTreeIndex& index, const ETBPlusTreeIndex::Node* node, int depth,
                     const ETIndexKey* low, const ETIndexKey* high, Shape& shape,
                     std::vector<const ETBPlusTreeIndex::LeafNode*>& leaves) {
        EXPECT_GE(node->m_count, 1);
        EXPECT_LE(node->m_count, ETBPlusTreeIndex::kCapacity);
        if (node->m_isLeaf) {
            if (shape.depth < 0) {
                shape.depth = depth;
            }
            EXPECT_EQ(depth, shape.depth) << "leaves at different depths";
            const auto* leaf = static_cast<const ETBPlusTreeIndex::LeafNode*>(node);
            for (uint16_t i = 0; i < leaf->m_count; ++i) {
                const ETIndexKey& key = *leaf->m_entries[i].m_key;
                if (low != nullptr) {
                    EXPECT_GE(index.Compare(key, *low), 0);
                }
                if (high != nullptr) {
                    EXPECT_LT(index.Compare(key, *high), 0);
                }
            }
            leaves.push_back(leaf);
            return;
        }
        const auto* inner = static_cast<const ETBPlusTreeIndex::InnerNode*>(node);
        EXPECT_GE(inner->m_count, 2);
        for (uint16_t i = 0; i < inner->m_count; ++i) {
            const ETIndexKey* childLow = i == 0 ? low : inner->m_separators[i - 1];
            const ETIndexKey* childHigh = i + 1 < inner->m_count ? inner->m_separators[i] : high;
            if (i > 0) {
                // The separator is the very key the leaf holds as the smallest on its right.
                EXPECT_EQ(inner->m_separators[i - 1], ETBPlusTreeIndex::SmallestKey(inner->m_children[i]));
            }
            Walk(index, inner->m_children[i], depth + 1, childLow, childHigh, shape, leaves);
        }
    }
};

namespace IndexTesting {
namespace {

// A key of the model: one optional INTEGER per column.
using ModelKey = std::vector<std::optional<int32_t>>;

struct ModelKeyLess {
    bool operator()(const ModelKey& a, const ModelKey& b) const {
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                // std::optional already orders an empty value first.
                return a[i] < b[i];
            }
        }
        return false;
    }
};

using Model = std::multimap<ModelKey, uint64_t, ModelKeyLess>;

Support::AutoPtr<ETIndexKey> KeyOf(const ModelKey& model) {
    std::vector<KeyValue> values;
    for (const std::optional<int32_t>& v : model) {
        values.push_back(v ? KeyInt(*v) : KeyNull());
    }
    return MakeKey(values);
}

std::vector<uint64_t> RowsFrom(Model::const_iterator it, const Model& model) {
    std::vector<uint64_t> rows;
    for (; it != model.end(); ++it) {
        rows.push_back(it->second);
    }
    return rows;
}

// The rows a seek and the Next calls after it give, in order; empty when the seek finds nothing.
std::vector<uint64_t> SeekAndWalk(ETBPlusTreeIndex& index, const ETIndexKey* key, ETIndexSeekType type) {
    std::vector<uint64_t> rows;
    uint64_t row = 0;
    if (!index.Seek(key, type, row)) {
        EXPECT_FALSE(index.Next(row));
        return rows;
    }
    rows.push_back(row);
    while (index.Next(row)) {
        rows.push_back(row);
    }
    EXPECT_FALSE(index.Next(row));
    return rows;
}

std::vector<uint64_t> ModelSeek(const Model& model, const ModelKey& key, ETIndexSeekType type) {
    switch (type) {
    case ET_SEEK_FIRST:
        return RowsFrom(model.begin(), model);
    case ET_SEEK_FIRST_NOT_NULL:
        return RowsFrom(model.upper_bound(ModelKey(key.size())), model);
    case ET_SEEK_LAST:
        return model.empty() ? std::vector<uint64_t>{}
                             : std::vector<uint64_t>{std::prev(model.end())->second};
    case ET_SEEK_EQUAL: {
        auto it = model.lower_bound(key);
        if (it == model.end() || ModelKeyLess()(key, it->first)) {
            return {};
        }
        return RowsFrom(it, model);
    }
    case ET_SEEK_GREATER:
        return RowsFrom(model.upper_bound(key), model);
    case ET_SEEK_GREATER_OR_EQUAL:
        return RowsFrom(model.lower_bound(key), model);
    default:
        return {};
    }
}

// Key values are even, so that an odd value falls between two keys.
struct TreeCase {
    const char* name;
    uint16_t columns;
    uint32_t rows;
    // Makes row i's key.
    ModelKey (*key)(uint32_t i, uint32_t rows, std::mt19937& random);
    // The least depth the filled tree must reach (0: the root is a leaf).
    int minimumDepth;
};

std::optional<int32_t> Even(int32_t v) {
    return 2 * v;
}

const TreeCase kTreeCases[] = {
    {"Ascending", 1, 5000, [](uint32_t i, uint32_t, std::mt19937&) { return ModelKey{Even(i)}; }, 2},
    {"Descending", 1, 5000,
     [](uint32_t i, uint32_t n, std::mt19937&) { return ModelKey{Even(static_cast<int32_t>(n - i))}; }, 2},
    {"Random", 1, 20000,
     [](uint32_t, uint32_t, std::mt19937& r) { return ModelKey{Even(static_cast<int32_t>(r() % 1000000))}; },
     2},
    {"HeavyDuplicates", 1, 6000,
     [](uint32_t, uint32_t, std::mt19937& r) { return ModelKey{Even(static_cast<int32_t>(r() % 40))}; }, 0},
    {"NullSegments", 1, 3000,
     [](uint32_t, uint32_t, std::mt19937& r) {
         return r() % 5 == 0 ? ModelKey{std::nullopt}
                             : ModelKey{Even(static_cast<int32_t>(r() % 2000) - 1000)};
     },
     1},
    {"TwoColumnsWithNulls", 2, 8000,
     [](uint32_t, uint32_t, std::mt19937& r) {
         auto part = [&r](int32_t range) -> std::optional<int32_t> {
             return r() % 7 == 0 ? std::nullopt : Even(static_cast<int32_t>(r() % range));
         };
         return ModelKey{part(30), part(300)};
     },
     2},
    {"ThreeLevelsOfInnerNodes", 1, 30000,
     [](uint32_t, uint32_t, std::mt19937& r) { return ModelKey{Even(static_cast<int32_t>(r() % 50000000))}; },
     3},
};

// Probes at, between, below and above the model's keys, NULL segments among them.
std::vector<ModelKey> Probes(const Model& model, uint16_t columns, std::mt19937& random) {
    std::vector<ModelKey> probes;
    std::vector<ModelKey> keys;
    for (auto it = model.begin(); it != model.end(); it = model.upper_bound(it->first)) {
        keys.push_back(it->first);
    }
    probes.push_back(ModelKey(columns, std::nullopt));
    probes.push_back(ModelKey(columns, INT32_MIN));
    probes.push_back(ModelKey(columns, INT32_MAX));
    probes.push_back(keys.front());
    probes.push_back(keys.back());
    for (int i = 0; i < 6; ++i) {
        ModelKey at = keys[random() % keys.size()];
        probes.push_back(at);
        ModelKey between = at;
        for (std::optional<int32_t>& v : between) {
            if (v) {
                *v += 1;
            }
        }
        probes.push_back(between);
        ModelKey below = at;
        below.back() = below.back() ? std::optional<int32_t>(*below.back() - 1) : std::nullopt;
        probes.push_back(below);
    }
    if (columns > 1) {
        ModelKey partNull = keys[random() % keys.size()];
        partNull.back() = std::nullopt;
        probes.push_back(partNull);
    }
    return probes;
}

void CheckSeeks(ETBPlusTreeIndex& index, const Model& model, uint16_t columns, std::mt19937& random) {
    for (const ModelKey& probe : Probes(model, columns, random)) {
        Support::AutoPtr<ETIndexKey> key = KeyOf(probe);
        for (int type = ET_SEEK_FIRST; type <= ET_SEEK_GREATER_OR_EQUAL + 1; ++type) {
            const ETIndexSeekType seekType = static_cast<ETIndexSeekType>(type);
            SCOPED_TRACE("seek type " + std::to_string(type));
            ASSERT_EQ(SeekAndWalk(index, key.get(), seekType), ModelSeek(model, probe, seekType));
        }
    }
}

TEST(ETBPlusTreeIndex, AgreesWithAMultimapAfterEveryBatch) {
    for (const TreeCase& c : kTreeCases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(20261218);
        ETBPlusTreeIndex index;
        index.SetComparator(IntegerComparator(c.columns));
        Model model;
        const uint32_t batch = c.rows / 4;
        for (uint32_t i = 0; i < c.rows; ++i) {
            const ModelKey key = c.key(i, c.rows, random);
            // Row numbers out of step with the keys, so that order within a key is seen.
            const uint64_t row = (static_cast<uint64_t>(i) * 7919) % 1000003;
            index.Insert(KeyOf(key), row);
            model.emplace(key, row);
            if ((i + 1) % batch != 0) {
                continue;
            }
            index.FinishInsertion();
            const ETBPlusTreeIndexInspector::Shape shape = ETBPlusTreeIndexInspector::Check(index);
            ASSERT_FALSE(::testing::Test::HasFailure());
            // Every key and row is in the leaves, in the multimap's order.
            std::vector<uint64_t> rows;
            for (const auto& entry : ETBPlusTreeIndexInspector::Entries(index)) {
                rows.insert(rows.end(), entry.second.begin(), entry.second.end());
            }
            ASSERT_EQ(rows, RowsFrom(model.begin(), model));
            CheckSeeks(index, model, c.columns, random);
            if (i + 1 == c.rows) {
                EXPECT_GE(shape.depth, c.minimumDepth);
            }
        }
    }
}

TEST(ETBPlusTreeIndex, SmallIndexesAndTheFirstSplit) {
    ETBPlusTreeIndex index;
    index.SetComparator(IntegerComparator(1));
    uint64_t row = 0;
    Support::AutoPtr<ETIndexKey> probe = MakeKey({KeyInt(5)});
    for (int type = ET_SEEK_FIRST; type <= 6; ++type) {
        EXPECT_FALSE(index.Seek(probe.get(), static_cast<ETIndexSeekType>(type), row)) << type;
    }
    EXPECT_FALSE(index.Next(row));

    // One key: the first and the last seek give its row, and nothing follows either.
    index.Insert(MakeKey({KeyInt(5)}), 11);
    for (ETIndexSeekType type : {ET_SEEK_FIRST, ET_SEEK_LAST}) {
        ASSERT_TRUE(index.Seek(nullptr, type, row));
        EXPECT_EQ(row, 11u);
        EXPECT_FALSE(index.Next(row));
    }
    EXPECT_FALSE(index.Seek(probe.get(), static_cast<ETIndexSeekType>(6), row));

    // The 25th ascending key splits the root leaf into 12 and 13 entries under a new root.
    ETBPlusTreeIndex ascending;
    ascending.SetComparator(IntegerComparator(1));
    for (int32_t i = 0; i < 25; ++i) {
        ascending.Insert(MakeKey({KeyInt(i)}), static_cast<uint64_t>(i));
        if (i == 23) {
            EXPECT_EQ(ETBPlusTreeIndexInspector::Check(ascending).depth, 0);
        }
    }
    const ETBPlusTreeIndexInspector::Shape shape = ETBPlusTreeIndexInspector::Check(ascending);
    EXPECT_EQ(shape.depth, 1);
    EXPECT_EQ(shape.leafEntryCounts, (std::vector<uint16_t>{12, 13}));
    // Next right after filling walks from the smallest key.
    std::vector<uint64_t> rows;
    while (ascending.Next(row)) {
        rows.push_back(row);
    }
    EXPECT_EQ(rows.size(), 25u);
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));

    // Only NULL keys: there is no first non-NULL key.
    ETBPlusTreeIndex nulls;
    nulls.SetComparator(IntegerComparator(1));
    nulls.Insert(MakeKey({KeyNull()}), 1);
    nulls.Insert(MakeKey({KeyNull()}), 2);
    EXPECT_FALSE(nulls.Seek(nullptr, ET_SEEK_FIRST_NOT_NULL, row));
    ASSERT_TRUE(nulls.Seek(MakeKey({KeyNull()}).get(), ET_SEEK_EQUAL, row));
    EXPECT_EQ(row, 1u);
}

}  // namespace
}  // namespace IndexTesting
}  // namespace Orvex::SQLEngine
