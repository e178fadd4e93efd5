#include "ODBC/AttributeStore.h"

#include <algorithm>
#include <cstdint>

#include <sql.h>

#include "ODBC/ODBCInternalException.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ICodePageConverter.h"
#include "Support/Platform.h"

namespace Orvex::ODBC {

using Support::AttributeData;
using Support::AutoPtr;
using Support::CriticalSectionLock;

namespace {

constexpr Support::DiagState kAttributeStoreInvalidStringOrBufferLength =
    static_cast<Support::DiagState>(83);  // HY090

AutoPtr<AttributeData> MakeString(SQLPOINTER value, SQLINTEGER stringLength) {
    if (value == nullptr) {
        return AttributeData::MakeNewWString(Support::orvex_wstring());
    }
    if (Support::s_platform == nullptr) {
        throw ODBCInternalException(u"PlatformNotInitialized");
    }
    Support::ICodePageConverter& converter = Support::s_platform->GetDefaultEncodingConverter();
    if (stringLength != SQL_NTS) {
        const int32_t unit = converter.GetConvertedLength(Support::orvex_wstring(u"x"), true);
        if (stringLength < 0 || stringLength % unit != 0) {
            throw Support::ErrorException(kAttributeStoreInvalidStringOrBufferLength,
                                          Support::ODBC_COMPONENT_ID, u"InvalidStrOrBuffLen");
        }
    }
    Support::AutoPtr<Support::orvex_wstring> text(new Support::orvex_wstring);
    converter.ConvertFromBuffer(value, stringLength, true, *text);
    if (text->IsNull()) {
        *text = u"";
    }
    return AttributeData::MakeNewWString(std::move(text));
}

}  // namespace

AttributeStore::AttributeStore(DiagManager& diagnostics) : m_diagnostics(diagnostics) {}

AttributeStore::~AttributeStore() = default;

void AttributeStore::UnregisterListener(AttributeStore* listener) {
    CriticalSectionLock lock(m_lock);
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void AttributeStore::RegisterListener(AttributeStore* listener) {
    CriticalSectionLock lock(m_lock);
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) {
        m_listeners.push_back(listener);
    }
}

void AttributeStore::NotifyListeners(SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER stringLength) {
    CriticalSectionLock lock(m_lock);
    for (AttributeStore* listener : m_listeners) {
        listener->OnParentAttributeChanged(attribute, value, stringLength);
    }
}

AutoPtr<AttributeData> AttributeStore::ReplaceValue(SQLINTEGER attribute, AutoPtr<AttributeData> value) {
    CriticalSectionLock lock(m_lock);
    AutoPtr<AttributeData>& slot = m_values[attribute];
    slot.swap(value);
    return value;
}

AttributeData* AttributeStore::FindValue(SQLINTEGER attribute) {
    CriticalSectionLock lock(m_lock);
    const auto found = m_values.find(attribute);
    return found == m_values.end() ? nullptr : found->second.get();
}

AutoPtr<AttributeData> AttributeStore::MakeAttributeData(SQLPOINTER value, Support::AttributeDataType type,
                                                         SQLINTEGER stringLength) {
    const uintptr_t bits = reinterpret_cast<uintptr_t>(value);
    switch (type) {
    case Support::ATTR_POINTER:
        return AttributeData::MakeNewPointer(value);
    case Support::ATTR_WSTRING:
        return MakeString(value, stringLength);
    case Support::ATTR_INT32:
        return AttributeData::MakeNewInt32(static_cast<int32_t>(static_cast<uint32_t>(bits)));
    case Support::ATTR_UINT32:
        return AttributeData::MakeNewUInt32(static_cast<uint32_t>(bits));
    case Support::ATTR_INT16:
        return AttributeData::MakeNewInt16(static_cast<int16_t>(static_cast<uint16_t>(bits)));
    case Support::ATTR_UINT16:
        return AttributeData::MakeNewUInt16(static_cast<uint16_t>(bits));
    case Support::ATTR_INT_NATIVE:
        return AttributeData::MakeNewIntNative(static_cast<int64_t>(bits));
    case Support::ATTR_UINT_NATIVE:
        return AttributeData::MakeNewUIntNative(static_cast<uint64_t>(bits));
    default:
        throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, Support::ODBC_COMPONENT_ID,
                                      u"AttrTypeNotSupported");
    }
}

}  // namespace Orvex::ODBC
