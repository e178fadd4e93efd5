// AEValueExpr: the base of every value node; it is also the IColumn that describes the value, and it
// carries the intrusive count through which SharedPtr shares value nodes.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/Value/QualifiedColumnName.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;
class ETValueExpr;
class AEAggrFunction;
class AEBinaryValueExpr;
class AEColumn;
class AECountStarAggrFunction;
class AEDefault;
class AEIntervalLiteral;
class AELiteral;
class AEParameter;
class AEProxyColumn;
class AEScalarFn;
class AESearchedCase;
class AESearchedWhenClause;
class AESimpleCase;
class AESimpleWhenClause;
class AEUnaryValueExpr;

// Both faces are one object: deleting through either destroys the whole node. Copies are deep,
// unshared (count 0), unparented and not materialized.
class AEValueExpr : public AENode, public DSI::IColumn {
public:
    ~AEValueExpr() override;

    AEValueExpr* Clone() const override = 0;

    bool IsValueExpr() const override;
    const AEValueExpr* GetAsValueExpr() const override;
    AEValueExpr* GetAsValueExpr() override;

    virtual bool IsBinaryValueExpr() const;
    virtual const AEBinaryValueExpr* GetAsBinaryValueExpr() const;
    virtual AEBinaryValueExpr* GetAsBinaryValueExpr();
    virtual bool IsUnaryValueExpr() const;
    virtual const AEUnaryValueExpr* GetAsUnaryValueExpr() const;
    virtual AEUnaryValueExpr* GetAsUnaryValueExpr();
    // Recomputes the type once the types below may have changed (dynamic parameters typed at
    // execution); true when the type changed. The base changes nothing.
    virtual bool UpdateMetadata(DSIExtDataEngineContext* context);
    virtual const AEAggrFunction* GetAsAggrFunction() const;
    virtual AEAggrFunction* GetAsAggrFunction();
    virtual const AEColumn* GetAsColumn() const;
    virtual AEColumn* GetAsColumn();
    virtual const AECountStarAggrFunction* GetAsCountStarAggrFunction() const;
    virtual AECountStarAggrFunction* GetAsCountStarAggrFunction();
    virtual const AEDefault* GetAsDefault() const;
    virtual AEDefault* GetAsDefault();
    virtual const AELiteral* GetAsLiteral() const;
    virtual AELiteral* GetAsLiteral();
    virtual const AEIntervalLiteral* GetAsIntervalLiteral() const;
    virtual AEIntervalLiteral* GetAsIntervalLiteral();
    virtual const AEParameter* GetAsParameter() const;
    virtual AEParameter* GetAsParameter();
    virtual const AEProxyColumn* GetAsProxyColumn() const;
    virtual AEProxyColumn* GetAsProxyColumn();
    virtual const AESearchedCase* GetAsSearchedCase() const;
    virtual AESearchedCase* GetAsSearchedCase();
    virtual const AESearchedWhenClause* GetAsSearchedWhenClause() const;
    virtual AESearchedWhenClause* GetAsSearchedWhenClause();
    virtual const AESimpleCase* GetAsSimpleCase() const;
    virtual AESimpleCase* GetAsSimpleCase();
    virtual const AESimpleWhenClause* GetAsSimpleWhenClause() const;
    virtual AESimpleWhenClause* GetAsSimpleWhenClause();
    virtual const AEScalarFn* GetAsScalarFn() const;
    virtual AEScalarFn* GetAsScalarFn();

    // IColumn, answered from the node's own type and column record.
    uint32_t GetColumnSize() override;
    int32_t GetSearchable() override;
    void GetLabel(Support::orvex_wstring& out_label) override;
    void GetName(Support::orvex_wstring& out_name) override;
    const Support::orvex_wstring& ReadName() override;
    void GetTableName(Support::orvex_wstring& out_tableName) override;
    void GetCatalogName(Support::orvex_wstring& out_catalogName) override;
    void GetSchemaName(Support::orvex_wstring& out_schemaName) override;
    // Throws "InvalidOperation" while the node has no type.
    Support::SqlTypeMetadata* GetMetadata() override;
    DSI::DSIColumnMetadata* GetColumnMetadata() override;
    int32_t GetUpdatable() override;
    void LogColumn(Support::ILogger* in_logger) override;
    bool IsAutoUnique() override;
    bool IsCaseSensitive() override;
    int32_t IsNullable() override;
    bool IsUnnamed() override;
    bool IsSortable() override;
    int32_t GetCollatingCoercibility() override;
    DSI::DSICollation* GetCollatingSequence() override;

    // The record as a reader sees it. The base asks GetColumnMetadata, so that a node forwarding to
    // another column still forwards; a node answering from its own record overrides it to make none.
    virtual const DSI::DSIColumnMetadata& ReadColumnMetadata();

    // Read through the IColumn face, so the answers of subclasses count.
    void GetQualifiedName(QualifiedColumnName& out_name) const;
    // A node without a column name matches nothing; a given qualifier must equal the node's.
    bool MatchesQualifiedName(const QualifiedColumnName& name, bool caseSensitive) const;
    // Sets column name and label and clears the unnamed flag.
    void SetName(const Support::orvex_wstring& name);

    bool ContainsParameter() const { return m_containsParameter; }
    // Also on every value expression below, through value lists; another kind of child throws
    // "InvalidOperation" from its GetAsValueExpr.
    void SetContainsParameter(bool containsParameter);

    ETValueExpr* GetETValueExpr() const { return m_etValueExpr; }
    // Not owned: the materializer's node made from this one.
    void SetETValueExpr(ETValueExpr* node) { m_etValueExpr = node; }

    // The SharedPtr protocol; Release deletes the node when the last holder lets it go.
    void Retain() noexcept { ++m_refCount; }
    void Release() noexcept;
    int64_t GetRefCount() const noexcept { return m_refCount; }

protected:
    AEValueExpr();
    AEValueExpr(const AEValueExpr& other);

    // The subclass's own type; the node owns it from here on. Null leaves the node untyped.
    void SetMetadata(Support::AutoPtr<Support::SqlTypeMetadata> metadata);
    // The same with a copy of a description the caller holds.
    void SetMetadata(const Support::SqlTypeMetadata& metadata) { m_metadata.emplace(metadata); }
    // A new description of the type from the installed factory, made in the node and handed out to be
    // finished; an unsupported type throws and leaves the node's type as it was.
    Support::SqlTypeMetadata& MakeMetadata(int16_t sqlType, bool isUnsigned);
    Support::SqlTypeMetadata* GetOwnMetadata() const { return m_metadata ? &*m_metadata : nullptr; }
    DSI::DSIColumnMetadata* GetOwnColumnMetadata() { return &Record(); }
    // Replaces the record whole, for a node that derives every field, so that no default record is made
    // (copying each of its names) only to be overwritten.
    DSI::DSIColumnMetadata& SetOwnColumnMetadata(DSI::DSIColumnMetadata&& record) {
        return m_columnMetadata.emplace(std::move(record));
    }
    void SetContainsParameterFlag(bool containsParameter) { m_containsParameter = containsParameter; }
    // What the node's column record holds until something writes it. A subclass whose nodes all start
    // with other attributes answers its own, so that making such a node makes no record.
    virtual const DSI::DSIColumnMetadata& GetDefaultColumnMetadata() const;
    // The defaults of a value the statement states itself (a literal, NULL): coercible.
    static const DSI::DSIColumnMetadata& GetConstantColumnMetadata();
    // Reading makes no record: until one is made, the defaults answer.
    const DSI::DSIColumnMetadata& ReadRecord() const {
        return m_columnMetadata ? *m_columnMetadata : GetDefaultColumnMetadata();
    }

private:
    // Held in the node, so that typing or cloning it allocates no record; empty until it is typed.
    // Mutable because the constant accessor hands the type out for writing, as the tree's accessors do.
    mutable std::optional<Support::SqlTypeMetadata> m_metadata;
    // The record, made with its defaults on first use: a column reference answers from its relation
    // and never needs one, and a wide SELECT * makes thousands of them.
    DSI::DSIColumnMetadata& Record() {
        if (!m_columnMetadata) {
            m_columnMetadata.emplace(GetDefaultColumnMetadata());
        }
        return *m_columnMetadata;
    }

    // Held in the node once made. A clone copies it only when it differs from the defaults: readers
    // through the IColumn face make records they never change (an operator reads its operands'), and
    // copying and dropping those made cloning a tree of literals much dearer.
    std::optional<DSI::DSIColumnMetadata> m_columnMetadata;
    bool m_containsParameter = false;
    int64_t m_refCount = 0;
    ETValueExpr* m_etValueExpr = nullptr;
};

}  // namespace Orvex::SQLEngine
