// ETDataRequest: the request through which every value travels between execution nodes: the cell to
// fill, its type, and the part of a long value wanted.
#pragma once

#include <cstdint>

#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// A node sets its requests up once and reuses the cell for every row; the caller resets the cell
// before each retrieval. The request deletes its cell and metadata only where its flags say it owns
// them.
class ETDataRequest {
public:
    ETDataRequest() = default;
    // A new cell and metadata for the type, both owned.
    ETDataRequest(int16_t sqlType, bool isUnsigned);
    // Wraps the caller's cell without owning it; null throws "InvalidArgument".
    explicit ETDataRequest(Support::SqlData* data);
    // Owning the metadata, the request keeps its own copy of the type; otherwise it refers to the
    // caller's. The cell is always new and owned. Null throws "InvalidArgument".
    ETDataRequest(Support::SqlTypeMetadata* metadata, bool ownsMetadata);
    // An owned cell is not shared: the copy gets a new, empty cell of the same type.
    ETDataRequest(const ETDataRequest& other);
    ETDataRequest& operator=(const ETDataRequest& other);
    ~ETDataRequest();

    void SetMetadata(Support::SqlTypeMetadata* metadata, bool ownsMetadata);
    void SetSqlType(int16_t sqlType, bool isUnsigned);
    void SetData(Support::SqlData* data);

    Support::SqlData* GetSqlData() const { return m_data; }
    // Readies the cell for the next value: not NULL, and empty where its kind has a length.
    void ResetCell() {
        m_data->SetNull(false);
        m_data->SetLength(0);
    }
    Support::SqlTypeMetadata* GetMetadata() const { return m_metadata; }
    int64_t GetOffset() const { return m_offset; }
    void SetOffset(int64_t offset) { m_offset = offset; }
    // -1 asks for the whole value.
    int64_t GetMaxSize() const { return m_maxSize; }
    void SetMaxSize(int64_t maxSize) { m_maxSize = maxSize; }
    bool IsDefault() const { return m_isDefault; }
    void SetDefault(bool isDefault) { m_isDefault = isDefault; }

private:
    void InitializeFromMetadata(Support::SqlTypeMetadata* metadata);
    void Swap(ETDataRequest& other) noexcept;
    void ReleaseOwned() noexcept;

    Support::SqlTypeMetadata* m_metadata = nullptr;
    Support::SqlData* m_data = nullptr;
    int64_t m_offset = 0;
    int64_t m_maxSize = 0;
    bool m_ownsData = false;
    bool m_ownsMetadata = false;
    bool m_isDefault = false;
};

}  // namespace Orvex::SQLEngine
