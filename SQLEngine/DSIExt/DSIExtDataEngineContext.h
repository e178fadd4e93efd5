// DSIExtDataEngineContext: the per-statement state every stage of the SQL engine reads while one
// prepared statement is built, optimized and executed: frozen engine properties, cached connection and
// statement properties, the dynamic parameters and the behaviour hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SQLEngine/DSIExt/DSIExtKeyedCacheT.h"
#include "SQLEngine/DSIExt/DSIExtPropertySnapshot.h"
#include "SQLEngine/ETree/Value/ETStatementClock.h"
#include "SQLEngine/SERefCountedT.h"
#include "Support/AttributeData.h"
#include "Support/AutoPtr.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
class IConnection;
class IStatement;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class IWarningListener;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class AEParameter;
class AEStatement;
class DSIExtCustomBehaviorProvider;
class DSIExtSqlDataEngine;

// Shared through SharedPtr by the engine, each query executor and the optimizer; used by one thread at
// a time, so the count is plain. Property values handed out stay valid as long as the context.
class DSIExtDataEngineContext : public SERefCountedT<DSIExtDataEngineContext> {
public:
    // Copies the engine's properties as they are now and makes the behaviour hooks through the engine.
    // A null statement or engine throws "InvalidArgument".
    DSIExtDataEngineContext(DSI::IStatement* statement, DSIExtSqlDataEngine* dataEngine);
    virtual ~DSIExtDataEngineContext();

    DSIExtDataEngineContext(const DSIExtDataEngineContext&) = delete;
    DSIExtDataEngineContext& operator=(const DSIExtDataEngineContext&) = delete;

    // Owned by the context.
    virtual DSIExtCustomBehaviorProvider* GetCustomBehaviorProvider();

    // The frozen copy; an unknown key throws SQL error 120 "InvalidDataEngineProp" with the key.
    Support::AttributeData* GetProperty(int32_t key) { return m_engineProperties->Get(key); }
    // Whether the frozen copy holds exactly "Y"; an unknown key throws as GetProperty does.
    bool IsEngineSwitchOn(int32_t key) const { return m_engineProperties->IsExactlyYes(key); }
    // Asked of the connection (or statement) once, then answered from the cache; their errors for an
    // unknown key pass through.
    // A connection property's copy may be shared with the engine's other statements: it is read-only.
    const Support::AttributeData* GetConnectionProperty(int32_t key) {
        const Support::AttributeData* cached = m_connectionProperties.Find(key);
        return cached != nullptr ? cached : ReadConnectionProperty(key);
    }
    Support::AttributeData* GetStatementProperty(int32_t key);

    // The lengths an inferred marker type is raised to: the connection's longest binary and character
    // literals (properties 65 and 67), when engine switch 11 is on. Every marker reads them, so they are
    // read at the first one and kept; their errors pass through and leave them to be read again.
    struct ParameterLengthFloors {
        uint32_t binary = 0;
        uint32_t character = 0;
        bool apply = false;
    };
    const ParameterLengthFloors& GetParameterLengthFloors() {
        if (!m_hasParameterLengthFloors) {
            ReadParameterLengthFloors();
        }
        return m_parameterLengthFloors;
    }
    // Whether identifiers compare with case (connection property 57 is 3), as every query block of the
    // statement asks; read once.
    bool AreIdentifiersCaseSensitive() {
        if (m_identifierCase == IdentifierCase::Unread) {
            ReadIdentifierCase();
        }
        return m_identifierCase == IdentifierCase::Sensitive;
    }

    // Parameters stay the tree's. A number registered twice (a marker built twice, as BETWEEN and
    // COALESCE do) is listed once among the ordinary or default parameters, which stay sorted by number,
    // so that the ODBC layer counts and describes each marker exactly once.
    void AddParameter(AEParameter* parameter);
    const std::vector<AEParameter*>& GetAllParameters() const {
        return m_allAreOrdinary ? m_parameters : m_allParameters;
    }
    const std::vector<AEParameter*>& GetParameters() const { return m_parameters; }
    const std::vector<AEParameter*>& GetDefaultParameters() const { return m_defaultParameters; }
    // Drops every registered marker, for a build that failed and took its nodes with it.
    void ForgetParameters();
    // Whether a property holds exactly the text "Y", as the engine's switches do when on.
    static bool IsExactlyYes(const Support::AttributeData* value);

    // The markers of that one statement, in its tree order; null throws "InvalidArgument".
    static std::vector<AEParameter*> GetDynamicParameters(AEStatement* statement);

    DSIExtSqlDataEngine* GetDataEngine() const { return m_dataEngine; }
    // Read anew by each execution; the clock functions of the statement's trees borrow it.
    ETStatementClock& GetClock() { return m_clock; }
    DSI::IStatement* GetStatement() const { return m_statement; }
    Support::IWarningListener* GetWarningListener() const { return m_warningListener; }
    // True when character literals are wide (connection property 17 is 0). Read at the first literal
    // and kept: a statement of markers alone never asks.
    bool GetLiteralFlag() {
        if (m_literalWidth == LiteralWidth::Unread) {
            ReadLiteralWidth();
        }
        return m_literalWidth == LiteralWidth::Wide;
    }
    // Engine property 0 is "Y" in any case.
    bool GetCaseInsensitiveFlag() const { return m_caseInsensitiveFlag; }

    // The SQL type code of a data-source type name, matched without regard to case; 0 when the type
    // information does not name it. The type information is read on first use; a failed read is tried
    // again at the next lookup.
    int16_t GetSqlTypeForTypeName(const Support::orvex_wstring& typeName);
    // Shares the type names an earlier context of the same data engine read, when it read them: the
    // data source's type information does not change between the statements one engine prepares.
    void ShareTypeNames(const DSIExtDataEngineContext& earlier);

private:
    enum class IdentifierCase : uint8_t { Unread, Sensitive, Insensitive };
    enum class LiteralWidth : uint8_t { Unread, Wide, Narrow };

    const Support::AttributeData* ReadConnectionProperty(int32_t key);
    void ReadParameterLengthFloors();
    void ReadIdentifierCase();
    void ReadLiteralWidth();
    void LoadTypeNames();

    // The copies belong to lists of the engine's, held by the next two members: nearly always one list,
    // more when another statement saw a changed value between two of this one's first reads.
    DSIExtKeyedCacheT<const Support::AttributeData*, 8> m_connectionProperties;
    std::shared_ptr<const void> m_connectionPropertyList;
    std::vector<std::shared_ptr<const void>> m_moreConnectionPropertyLists;
    // Nothing in the engine reads statement properties while it builds.
    DSIExtKeyedCacheT<Support::AutoPtr<Support::AttributeData>, 2> m_statementProperties;
    ParameterLengthFloors m_parameterLengthFloors;
    bool m_hasParameterLengthFloors = false;
    IdentifierCase m_identifierCase = IdentifierCase::Unread;
    LiteralWidth m_literalWidth = LiteralWidth::Unread;
    // Shared with the engine's other contexts of the same property values.
    std::shared_ptr<const DSIExtPropertySnapshot> m_engineProperties;
    // The names' foldings in the order read, so that a lookup folds the name sought once. A data source
    // lists a few dozen types at most, and the lengths tell most of them apart at once.
    using TypeNameList = std::vector<std::pair<std::u16string, int16_t>>;

    // Null until read.
    std::shared_ptr<const TypeNameList> m_typeNames;
    // Empty while every marker registered so far is ordinary and numbered above the one before, as in
    // most statements: the ordinary list then is the whole list, in registration order too, and a
    // statement makes one list, not two.
    std::vector<AEParameter*> m_allParameters;
    bool m_allAreOrdinary = true;
    std::vector<AEParameter*> m_parameters;
    std::vector<AEParameter*> m_defaultParameters;
    DSIExtSqlDataEngine* m_dataEngine;
    ETStatementClock m_clock;
    Support::IWarningListener* m_warningListener = nullptr;
    Support::AutoPtr<DSIExtCustomBehaviorProvider> m_customBehaviorProvider;
    DSI::IStatement* m_statement;
    DSI::IConnection* m_connection;
    bool m_caseInsensitiveFlag = false;
};

}  // namespace Orvex::SQLEngine
