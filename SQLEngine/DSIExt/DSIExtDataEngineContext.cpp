#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "DSI/IColumn.h"
#include "DSI/IColumns.h"
#include "DSI/IConnection.h"
#include "DSI/IResult.h"
#include "DSI/IStatement.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/DSIExt/DSIExtCustomBehaviorProvider.h"
#include "SQLEngine/DSIExt/DSIExtNameKey.h"
#include "SQLEngine/DSIExt/DSIExtSqlDataEngine.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlDataFactory.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/Variant.h"

namespace Orvex::SQLEngine {

using Support::AttributeData;
using Support::AutoPtr;
using Support::orvex_wstring;

namespace {

constexpr int32_t kCatalogSupportProperty = 9;
constexpr int32_t kAnsiAppProperty = 17;
constexpr int32_t kDSIExtDataEngineContextCurrentCatalogProperty = 22;
constexpr int32_t kCaseInsensitiveProperty = 0;
constexpr int32_t kIdentifierCaseProperty = 57;
constexpr uint16_t kIdentifierCaseSensitive = 3;
constexpr int32_t kMaxBinaryLiteralProperty = 65;
constexpr int32_t kMaxCharLiteralProperty = 67;
constexpr int32_t kWidenParameterLengthsProperty = 11;
constexpr uint16_t kDSIExtDataEngineContextTypeNameColumn = 0;
constexpr uint16_t kDSIExtDataEngineContextDataTypeColumn = 1;
constexpr uint32_t kMoveNext = 2;
constexpr size_t kDSIExtDataEngineContextParameterRoom = 8;
// Longer than any type name a data source is known to list.
constexpr size_t kContextShortTypeName = 32;

// Room for a few markers at the first: a statement's markers otherwise regrow each list two or three
// times, each an allocation.
void MakeParameterRoom(std::vector<AEParameter*>& io_list) {
    if (io_list.capacity() == 0) {
        io_list.reserve(kDSIExtDataEngineContextParameterRoom);
    }
}

// Keeps the list sorted by parameter number and one entry per number: a marker that the builders made
// twice (BETWEEN, COALESCE) is still one parameter to the application.
void InsertByNumber(std::vector<AEParameter*>& io_list, AEParameter* parameter) {
    auto position = std::lower_bound(io_list.begin(), io_list.end(), parameter,
                                     [](const AEParameter* left, const AEParameter* right) {
                                         return left->GetParameterIndex() < right->GetParameterIndex();
                                     });
    if (position == io_list.end() || (*position)->GetParameterIndex() != parameter->GetParameterIndex()) {
        io_list.insert(position, parameter);
    }
}

// The whole cell as text, in the cell's own encoding; NULL gives an empty text. Results only ever mark a
// cell NULL, so a cell reused across rows is cleared before each read.
orvex_wstring ReadText(DSI::IResult& result, Support::SqlData& cell) {
    cell.SetNull(false);
    result.RetrieveData(kDSIExtDataEngineContextTypeNameColumn, &cell, 0, -1);
    if (cell.IsNull()) {
        return orvex_wstring(u"");
    }
    return orvex_wstring(cell.GetBuffer(), static_cast<int32_t>(cell.GetLength()),
                         cell.GetMetadata()->GetEncoding());
}

// "Y" compared without case: Y and y are the only texts that fold to y, so no folding is needed.
bool ContextIsYesInAnyCase(const orvex_wstring& text) {
    const char16_t* buffer = text.GetConstBuffer();
    return text.GetLength() == 1 && (buffer[0] == u'Y' || buffer[0] == u'y');
}

// A type name's key, written to the room given: type names are short, so a lookup makes no text; a key
// that does not fit is made as a text.
std::u16string_view ContextFoldTypeName(const orvex_wstring& name,
                                        char16_t (&io_short)[kContextShortTypeName],
                                        std::u16string& io_long) {
    const char16_t* text = name.GetConstBuffer();
    if (text == nullptr) {
        return {};
    }
    const int32_t length = name.GetLength();
    constexpr int32_t kRoom = static_cast<int32_t>(kContextShortTypeName);
    if (length <= kRoom) {
        const int32_t written = DSIExtNameKey::Write(text, length, false, io_short, kRoom);
        if (written <= kRoom) {
            return {io_short, static_cast<std::size_t>(written)};
        }
    }
    io_long = DSIExtNameKey::Make(name, false);
    return io_long;
}

int16_t ReadTypeCode(DSI::IResult& result, Support::SqlData& cell) {
    cell.SetNull(false);
    result.RetrieveData(kDSIExtDataEngineContextDataTypeColumn, &cell, 0, -1);
    int16_t code = 0;
    if (!cell.IsNull() && cell.GetLength() >= sizeof(code)) {
        std::memcpy(&code, cell.GetBuffer(), sizeof(code));
    }
    return code;
}

}  // namespace

DSIExtDataEngineContext::DSIExtDataEngineContext(DSI::IStatement* statement, DSIExtSqlDataEngine* dataEngine)
    : m_dataEngine(dataEngine), m_statement(statement) {
    if (statement == nullptr || dataEngine == nullptr) {
        ThrowSEInvalidArgument("DSIExtDataEngineContext", 44);
    }
    m_connection = statement->GetParentConnection();
    // The current catalog is asked only of a connection that has catalogs: others may refuse the key.
    if (IsExactlyYes(GetConnectionProperty(kCatalogSupportProperty))) {
        GetConnectionProperty(kDSIExtDataEngineContextCurrentCatalogProperty);
    }
    m_engineProperties = dataEngine->GetPropertySnapshot();
    m_warningListener = statement->GetWarningListener();
    const AttributeData* caseInsensitive = m_engineProperties->Find(kCaseInsensitiveProperty);
    m_caseInsensitiveFlag = caseInsensitive != nullptr &&
                            caseInsensitive->GetType() == Support::ATTR_WSTRING &&
                            ContextIsYesInAnyCase(*caseInsensitive->GetWStringValue());

    m_customBehaviorProvider = dataEngine->CreateCustomBehaviorProvider();
    if (m_customBehaviorProvider == nullptr) {
        ThrowSEInvalidArgument("DSIExtDataEngineContext", 44);
    }
    m_customBehaviorProvider->InitializeCoercionHandler();
    m_customBehaviorProvider->InitializeCellComparatorFactory();
    m_customBehaviorProvider->InitializeFunctorFactory();
    m_customBehaviorProvider->InitializeCollatorFactory();
    m_customBehaviorProvider->InitializeColumnFactory(dataEngine);
}

DSIExtDataEngineContext::~DSIExtDataEngineContext() = default;

DSIExtCustomBehaviorProvider* DSIExtDataEngineContext::GetCustomBehaviorProvider() {
    return m_customBehaviorProvider.get();
}

const AttributeData* DSIExtDataEngineContext::ReadConnectionProperty(int32_t key) {
    const AttributeData* copy = m_dataEngine->ShareConnectionProperty(key, *m_connection->GetProperty(key));
    const std::shared_ptr<DSIExtSqlDataEngine::ConnectionPropertyCopies>& list =
        m_dataEngine->GetConnectionPropertyCopies();
    if (m_connectionPropertyList == nullptr) {
        m_connectionPropertyList = list;
    } else if (m_connectionPropertyList != list &&
               std::find(m_moreConnectionPropertyLists.begin(), m_moreConnectionPropertyLists.end(), list) ==
                   m_moreConnectionPropertyLists.end()) {
        m_moreConnectionPropertyLists.push_back(list);
    }
    return m_connectionProperties.Add(key, copy);
}

void DSIExtDataEngineContext::ReadParameterLengthFloors() {
    m_parameterLengthFloors.binary = GetConnectionProperty(kMaxBinaryLiteralProperty)->GetUInt32Value();
    m_parameterLengthFloors.character = GetConnectionProperty(kMaxCharLiteralProperty)->GetUInt32Value();
    m_parameterLengthFloors.apply = IsEngineSwitchOn(kWidenParameterLengthsProperty);
    m_hasParameterLengthFloors = true;
}

void DSIExtDataEngineContext::ReadIdentifierCase() {
    m_identifierCase =
        GetConnectionProperty(kIdentifierCaseProperty)->GetUInt16Value() == kIdentifierCaseSensitive
            ? IdentifierCase::Sensitive
            : IdentifierCase::Insensitive;
}

void DSIExtDataEngineContext::ReadLiteralWidth() {
    m_literalWidth = GetConnectionProperty(kAnsiAppProperty)->GetInt32Value() == 0 ? LiteralWidth::Wide
                                                                                   : LiteralWidth::Narrow;
}

AttributeData* DSIExtDataEngineContext::GetStatementProperty(int32_t key) {
    return m_statementProperties.GetOrAdd(
        key, [this](int32_t wanted) { return m_statement->GetProperty(wanted)->Clone(); });
}

void DSIExtDataEngineContext::AddParameter(AEParameter* parameter) {
    if (parameter == nullptr) {
        ThrowSEInvalidArgument("DSIExtDataEngineContext", __LINE__);
    }
    const bool useDefault = parameter->UseDefaultValue();
    if (m_allAreOrdinary) {
        if (!useDefault && (m_parameters.empty() ||
                            m_parameters.back()->GetParameterIndex() < parameter->GetParameterIndex())) {
            MakeParameterRoom(m_parameters);
            m_parameters.push_back(parameter);
            return;
        }
        MakeParameterRoom(m_allParameters);
        m_allParameters.assign(m_parameters.begin(), m_parameters.end());
        m_allAreOrdinary = false;
    }
    MakeParameterRoom(m_allParameters);
    m_allParameters.push_back(parameter);
    MakeParameterRoom(useDefault ? m_defaultParameters : m_parameters);
    InsertByNumber(useDefault ? m_defaultParameters : m_parameters, parameter);
}

void DSIExtDataEngineContext::ForgetParameters() {
    m_allAreOrdinary = true;
    m_allParameters.clear();
    m_parameters.clear();
    m_defaultParameters.clear();
}

int16_t DSIExtDataEngineContext::GetSqlTypeForTypeName(const orvex_wstring& typeName) {
    if (m_typeNames == nullptr) {
        LoadTypeNames();
    }
    char16_t shortKey[kContextShortTypeName];
    std::u16string longKey;
    const std::u16string_view key = ContextFoldTypeName(typeName, shortKey, longKey);
    // Of the names with one folding, the first in the type information answers.
    for (const auto& [folded, code] : *m_typeNames) {
        if (std::u16string_view(folded) == key) {
            return code;
        }
    }
    return 0;
}

void DSIExtDataEngineContext::ShareTypeNames(const DSIExtDataEngineContext& earlier) {
    if (earlier.m_typeNames != nullptr) {
        m_typeNames = earlier.m_typeNames;
    }
}

void DSIExtDataEngineContext::LoadTypeNames() {
    std::vector<Support::Variant> allTypes{Support::Variant(static_cast<int16_t>(0))};
    AutoPtr<DSI::IResult> result = m_dataEngine->CreateCatalogResult(
        DSI::DSI_TYPE_INFO_METADATA, allTypes, orvex_wstring(u""), orvex_wstring(u""), false);
    DSI::IColumns* columns = result->GetSelectColumns();
    AutoPtr<Support::SqlData> name = Support::SqlDataFactory::GetInstance().CreateNewSqlData(
        columns->GetColumn(kDSIExtDataEngineContextTypeNameColumn)->GetMetadata());
    AutoPtr<Support::SqlData> code = Support::SqlDataFactory::GetInstance().CreateNewSqlData(
        columns->GetColumn(kDSIExtDataEngineContextDataTypeColumn)->GetMetadata());
    for (uint16_t column = 0; column < columns->GetColumnCount(); ++column) {
        result->SetDataNeeded(column, column == kDSIExtDataEngineContextTypeNameColumn ||
                                          column == kDSIExtDataEngineContextDataTypeColumn);
    }
    // Loaded into a fresh list so that a failure half-way leaves nothing behind and the next lookup
    // reads again.
    auto names = std::make_shared<TypeNameList>();
    while (result->Move(kMoveNext, 0)) {
        std::u16string key = DSIExtNameKey::Make(ReadText(*result, *name), false);
        names->emplace_back(std::move(key), ReadTypeCode(*result, *code));
    }
    m_typeNames = std::move(names);
}

// Compared in place: the switches are read several times per statement, and a text comparison goes
// through the full Unicode equality.
bool DSIExtDataEngineContext::IsExactlyYes(const AttributeData* value) {
    if (value->GetType() != Support::ATTR_WSTRING || value->GetWStringValue() == nullptr) {
        return false;
    }
    const orvex_wstring& text = *value->GetWStringValue();
    return text.GetLength() == 1 && text.GetConstBuffer()[0] == u'Y';
}

std::vector<AEParameter*> DSIExtDataEngineContext::GetDynamicParameters(AEStatement* statement) {
    if (statement == nullptr) {
        ThrowSEInvalidArgument("DSIExtDataEngineContext", __LINE__);
    }
    return statement->GetDynamicParameters();
}

}  // namespace Orvex::SQLEngine
