// DSIMetadataSource: the base of every catalog row source: it walks the rows of one catalog result and
// answers each cell by metadata column tag.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/DSIMetadataRestrictions.h"

namespace Orvex::Support {
class SqlData;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class DSIMetadataFilter;
class IColumn;

class DSIMetadataSource {
public:
    // Keeps its own copy of the restrictions.
    explicit DSIMetadataSource(const DSIMetadataRestrictions& in_restrictions)
        : m_restrictions(in_restrictions) {}
    virtual ~DSIMetadataSource();

    DSIMetadataSource(const DSIMetadataSource&) = delete;
    DSIMetadataSource& operator=(const DSIMetadataSource&) = delete;

    // Forgets the current row: the next Move starts from the first.
    virtual void CloseCursor() = 0;
    // Columns beyond the catalog schema, each with a metadata column tag; they belong to the caller.
    // The base adds none.
    virtual void AddExtraColumns(std::vector<IColumn*>& io_columns);
    // Writes the current row's value under the tag into the cell (its NULL flag for NULL), from
    // in_offset bytes and at most in_maxSize bytes (-1: the rest). True when more of the value remains.
    virtual bool GetMetadata(int32_t in_tag, Support::SqlData* io_data, int64_t in_offset,
                             int64_t in_maxSize) = 0;
    // The same for an extra column; the base throws DSIException "FuncNotSupported".
    virtual bool GetExtraMetadata(int32_t in_tag, Support::SqlData* io_data, int64_t in_offset,
                                  int64_t in_maxSize);
    // A source may move out of the list the filters it applies itself, and then owns them. The base
    // takes none.
    virtual void TakeFilters(std::vector<DSIMetadataFilter*>& io_filters);
    // The directions of IResult::Move. True when the cursor stands on a row.
    virtual bool Move(uint32_t in_direction, int64_t in_offset) = 0;

protected:
    const DSIMetadataRestrictions& GetRestrictions() const { return m_restrictions; }

private:
    DSIMetadataRestrictions m_restrictions;
};

}  // namespace Orvex::DSI
