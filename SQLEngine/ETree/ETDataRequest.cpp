#include "SQLEngine/ETree/ETDataRequest.h"

#include <utility>

#include "SQLEngine/AETree/SEThrow.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlTypeMetadataFactory.h"

namespace Orvex::SQLEngine {

namespace {
constexpr const char* kETDataRequestUnit = "ETDataRequest";
}  // namespace

ETDataRequest::ETDataRequest(int16_t sqlType, bool isUnsigned) {
    SetSqlType(sqlType, isUnsigned);
}

ETDataRequest::ETDataRequest(Support::SqlData* data) {
    SetData(data);
}

ETDataRequest::ETDataRequest(Support::SqlTypeMetadata* metadata, bool ownsMetadata) {
    m_ownsMetadata = ownsMetadata;
    InitializeFromMetadata(metadata);
}

ETDataRequest::ETDataRequest(const ETDataRequest& other)
    : m_offset(other.m_offset),
      m_maxSize(other.m_maxSize),
      m_ownsData(other.m_ownsData),
      m_ownsMetadata(other.m_ownsMetadata),
      m_isDefault(other.m_isDefault) {
    if (other.m_ownsData) {
        const bool isDefault = m_isDefault;
        InitializeFromMetadata(other.m_metadata);
        m_isDefault = isDefault;
    } else {
        m_data = other.m_data;
    }
}

ETDataRequest& ETDataRequest::operator=(const ETDataRequest& other) {
    if (this != &other) {
        ETDataRequest copy(other);
        Swap(copy);
    }
    return *this;
}

ETDataRequest::~ETDataRequest() {
    ReleaseOwned();
}

void ETDataRequest::SetMetadata(Support::SqlTypeMetadata* metadata, bool ownsMetadata) {
    ETDataRequest fresh(metadata, ownsMetadata);
    Swap(fresh);
}

void ETDataRequest::SetSqlType(int16_t sqlType, bool isUnsigned) {
    Support::AutoPtr<Support::SqlTypeMetadata> metadata =
        Support::SqlTypeMetadataFactory::GetInstance().CreateNewSqlTypeMetadata(sqlType, isUnsigned, 0);
    Support::AutoPtr<Support::SqlData> data =
        Support::SqlDataFactory::GetInstance().CreateNewSqlData(metadata.get());
    ReleaseOwned();
    m_metadata = metadata.release();
    m_data = data.release();
    m_ownsMetadata = true;
    m_ownsData = true;
    m_offset = 0;
    m_maxSize = 0;
    m_isDefault = false;
}

void ETDataRequest::SetData(Support::SqlData* data) {
    if (data == nullptr) {
        ThrowSEInvalidArgument(kETDataRequestUnit, __LINE__);
    }
    ReleaseOwned();
    m_metadata = nullptr;
    m_data = data;
    m_ownsMetadata = false;
    m_ownsData = false;
    m_offset = 0;
    m_maxSize = 0;
}

// Called on a request that owns nothing yet; the metadata flag is already set.
void ETDataRequest::InitializeFromMetadata(Support::SqlTypeMetadata* metadata) {
    if (metadata == nullptr) {
        ThrowSEInvalidArgument(kETDataRequestUnit, __LINE__);
    }
    Support::AutoPtr<Support::SqlTypeMetadata> ownCopy;
    Support::SqlTypeMetadata* used = metadata;
    if (m_ownsMetadata) {
        // A copy carries the caller's type, encoding, lengths, precision and scale.
        ownCopy.reset(new Support::SqlTypeMetadata(*metadata));
        used = ownCopy.get();
    }
    Support::AutoPtr<Support::SqlData> data = Support::SqlDataFactory::GetInstance().CreateNewSqlData(used);
    m_metadata = m_ownsMetadata ? ownCopy.release() : metadata;
    m_data = data.release();
    m_ownsData = true;
    m_isDefault = false;
}

void ETDataRequest::Swap(ETDataRequest& other) noexcept {
    std::swap(m_metadata, other.m_metadata);
    std::swap(m_data, other.m_data);
    std::swap(m_offset, other.m_offset);
    std::swap(m_maxSize, other.m_maxSize);
    std::swap(m_ownsData, other.m_ownsData);
    std::swap(m_ownsMetadata, other.m_ownsMetadata);
    std::swap(m_isDefault, other.m_isDefault);
}

void ETDataRequest::ReleaseOwned() noexcept {
    if (m_ownsData) {
        delete m_data;
    }
    if (m_ownsMetadata) {
        delete m_metadata;
    }
    m_data = nullptr;
    m_metadata = nullptr;
    m_ownsData = false;
    m_ownsMetadata = false;
}

}  // namespace Orvex::SQLEngine
