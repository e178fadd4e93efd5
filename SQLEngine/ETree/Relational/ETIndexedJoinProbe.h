// ETIndexedJoinProbe: the seek key an indexed join reads from each outer row, and the walk over the
// rows of the inner side's index that can match it.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Relational/ETMoveRequest.h"
#include "SQLEngine/TemporaryTable/Indexes/ITemporaryIndex.h"
#include "Support/AutoPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ETIndexKey;
class ETIndexedResult;
class ETRelationalExpr;
class ETValueExpr;

// The walk over an equality seek ends when the index key changes, not at the first row the join
// condition refuses: the index may count more keys equal than the condition does (trailing blanks, a
// further conjunct), and stopping at such a row would lose the matches behind it. A scan from the
// first key ends past the probe's key; a greater seek runs to the end of the index.
class ETIndexedJoinProbe {
public:
    // inner must be an ETIndexedResult; keys are value nodes of the outer side, not owned, one per key
    // and type; the types are copied. seekType is 1 (from the first non-NULL key), 3 (equal), 4
    // (greater) or 5 (greater or equal). Otherwise "InvalidArgument".
    ETIndexedJoinProbe(ETRelationalExpr* inner, const std::vector<ETValueExpr*>& keys,
                       const std::vector<Support::SqlTypeMetadata*>& keyTypes, int32_t seekType);
    ~ETIndexedJoinProbe();

    ETIndexedJoinProbe(const ETIndexedJoinProbe&) = delete;
    ETIndexedJoinProbe& operator=(const ETIndexedJoinProbe&) = delete;

    // Once the inner side has its keys: it must index as many keys as the probe holds, with values
    // laid out alike ("InvalidArgument").
    void CheckKeys() const;
    // Reads the keys on the outer row and seeks; false when no inner row can match. A NULL key
    // matches nothing: every key is an operand of a comparison that the condition needs true.
    bool Seek();
    // The next inner row the probe can match; false when none is left.
    bool Next(ETMoveRequest& request);

    // Whether a probe value of the one type lands in an index key of the other as the index compares
    // it: character values of one width, binary values, or one cell type.
    static bool HaveSameKeyLayout(const Support::SqlTypeMetadata& probe,
                                  const Support::SqlTypeMetadata& indexed);

    ETIndexedResult* GetInner() const { return m_inner; }
    ETIndexSeekType GetSeekType() const { return m_seekType; }

private:
    // False when a key is NULL.
    bool ReadProbe();
    bool IsWithinProbe();
    // hasRow, leaving the inner input without a current row when false.
    bool Matched(bool hasRow);

    ETIndexedResult* m_inner;
    std::vector<ETValueExpr*> m_keys;
    std::vector<ETDataRequest> m_keyRequests;
    // A long key value read in pieces is put together here.
    std::vector<unsigned char> m_keyBytes;
    // Null until the first outer row.
    Support::AutoPtr<ETIndexKey> m_probe;
    ETIndexSeekType m_seekType;
};

}  // namespace Orvex::SQLEngine
