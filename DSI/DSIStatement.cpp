#include "DSI/DSIStatement.h"

#include "DSI/DSIException.h"
#include "DSI/DSIStatementPropertyTable.h"
#include "DSI/IConnection.h"
#include "DSI/IDataEngine.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::DSI {

using Support::AttributeData;
using Support::AutoPtr;

namespace {

constexpr int32_t kRetrieveDataKey = 5;

Support::orvex_wstring DSIStatementDecimal(int32_t value) {
    return Support::NumberConverter::ConvertInt32ToWString(value);
}

}  // namespace

DSIStatement::DSIStatement(IConnection* parentConnection, bool setDefaults)
    : m_parentConnection(parentConnection) {
    if (setDefaults) {
        SetDefaultProperties();
    }
}

DSIStatement::~DSIStatement() = default;

void DSIStatement::SetDefaultProperties() {
    SetProperty(1, AttributeData::MakeNewUIntNative(0));
    SetProperty(2, AttributeData::MakeNewUIntNative(0));
    SetProperty(3, AttributeData::MakeNewUIntNative(0));
    SetProperty(4, AttributeData::MakeNewUInt16(0));
    SetProperty(5, AttributeData::MakeNewUIntNative(1));
    // A 32-bit maximum on purpose: SQL_ATTR_MAX_LENGTH is a 32-bit quantity for the applications.
    SetProperty(100, AttributeData::MakeNewUIntNative(4294967295u));
    SetProperty(104, AttributeData::MakeNewUIntNative(0));
    SetProperty(105, AttributeData::MakeNewUIntNative(0));
}

void DSIStatement::CloneProperties(DSIPropertyMap& properties) {
    CloneDSIPropertyMap(m_properties, properties);
}

AttributeData* DSIStatement::GetCustomProperty(int32_t attribute) {
    throw DSIException(u"CustomPropNotFound", {DSIStatementDecimal(attribute)});
}

Support::AttributeDataType DSIStatement::GetCustomPropertyType(int32_t attribute) {
    throw DSIException(u"CustomPropNotFound", {DSIStatementDecimal(attribute)});
}

void DSIStatement::SetCustomProperty(int32_t attribute, AutoPtr<AttributeData>) {
    throw DSIException(u"CustomPropNotFound", {DSIStatementDecimal(attribute)});
}

Support::ILogger* DSIStatement::GetLog() {
    return m_parentConnection->GetLog();
}

Support::IMessageSource* DSIStatement::GetMessageSource() {
    return m_parentConnection->GetMessageSource();
}

AttributeData* DSIStatement::FindProperty(int32_t key) {
    const auto it = m_properties.find(key);
    return it == m_properties.end() ? nullptr : it->second.get();
}

AttributeData* DSIStatement::GetProperty(int32_t key) {
    AttributeData* value = FindProperty(key);
    if (value == nullptr) {
        throw DSIException(u"DSIStmtPropNotFound", {DSIStatementDecimal(key)});
    }
    return value;
}

void DSIStatement::SetProperty(int32_t key, AutoPtr<AttributeData> value) {
    m_properties[key] = std::move(value);
}

void DSIStatement::GetLimits(int32_t key, AttributeData*& maximum, AttributeData*& minimum) {
    int32_t maximumKey = 0;
    int32_t minimumKey = 0;
    if (!DSIStatementPropertyTable::GetInstance().GetLimitKeys(key, maximumKey, minimumKey)) {
        throw DSIException(u"DSIStmtPropLimitNotFound", {DSIStatementDecimal(key)});
    }
    maximum = FindProperty(maximumKey);
    if (maximum != nullptr && maximum->GetUIntNativeValue() == 0) {
        maximum = nullptr;
    }
    minimum = FindProperty(minimumKey);
}

bool DSIStatement::IsValidPropertyValue(int32_t key, const AttributeData* value) {
    if (key == kRetrieveDataKey) {
        return true;
    }
    AttributeData* maximum = nullptr;
    AttributeData* minimum = nullptr;
    GetLimits(key, maximum, minimum);
    const uint64_t v = value->GetUIntNativeValue();
    if (maximum != nullptr) {
        const uint64_t high = maximum->GetUIntNativeValue();
        if (minimum != nullptr && minimum->GetUIntNativeValue() == high) {
            return v == high;
        }
        if (v > high) {
            return false;
        }
    }
    return minimum == nullptr || v >= minimum->GetUIntNativeValue();
}

AutoPtr<AttributeData> DSIStatement::GetNearestValidValue(int32_t key, const AttributeData* value) {
    AttributeData* maximum = nullptr;
    AttributeData* minimum = nullptr;
    GetLimits(key, maximum, minimum);
    if (maximum != nullptr && minimum != nullptr &&
        maximum->GetUIntNativeValue() == minimum->GetUIntNativeValue()) {
        return nullptr;
    }
    const uint64_t v = value->GetUIntNativeValue();
    if (maximum != nullptr && v > maximum->GetUIntNativeValue()) {
        return maximum->Clone();
    }
    if (minimum != nullptr && v < minimum->GetUIntNativeValue()) {
        return minimum->Clone();
    }
    return nullptr;
}

}  // namespace Orvex::DSI
