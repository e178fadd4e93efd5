// AEUnion: UNION of two relations; also the chain that joins the rows of a VALUES list. It computes its
// own result columns: names from the left side, types and attributes from both.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/Relational/AESetOperation.h"
#include "SQLEngine/AETree/Relational/AEUnionColumn.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

class AEUnion : public AESetOperation {
public:
    // Sides of different widths throw "InvalidNumberColumnsSet"; a column pair without a common type
    // the union rule's "IncompatibleBinaryOperandTypes".
    AEUnion(Support::AutoPtr<AERelationalExpr> left, Support::AutoPtr<AERelationalExpr> right, bool isAll);
    // Copies the columns: the cloned operands would give the same ones, and deriving them again made
    // cloning a long VALUES chain many times dearer than the nodes themselves.
    AEUnion(const AEUnion& other);
    ~AEUnion() override;

    void Accept(AENodeVisitor& visitor) override;
    // A chain of unions down the left side (the rows of a VALUES list) is copied bottom-up in a loop,
    // so its length costs neither stack nor a move to a larger one.
    AEUnion* Clone() const override;
    AENodeType GetNodeType() const override;
    Support::orvex_wstring GetLogString() const override;
    const AEUnion* GetAsUnion() const override;
    AEUnion* GetAsUnion() override;
    uint16_t GetColumnCount() override;
    DSI::IColumn* GetColumn(uint16_t index) override;

    // A side that is a dynamic parameter without a type lends no type, so that a parameter typed
    // later (by an INSERT's target column) is not frozen here; the INSERT computes the columns again
    // once its rows are typed.
    void InitializeColumns();

private:
    // A VALUES list has a union per row, and a list plus a block per column made cloning the rows
    // dearer than their nodes: a single column lives inside the node, several share one block.
    struct ColumnBlockDeleter {
        ColumnBlockDeleter() noexcept : count(0) {}
        uint16_t count;
        void operator()(AEUnionColumn* columns) const noexcept;
    };
    using ColumnBlock = std::unique_ptr<AEUnionColumn, ColumnBlockDeleter>;

    AEUnion(const AEUnion& other, Support::AutoPtr<AERelationalExpr> clonedLeft);
    template <class PlaceColumn>
    static ColumnBlock MakeColumnBlock(uint16_t count, PlaceColumn placeColumn);
    void CopyColumns(const AEUnion& other);
    // The result column at the index from both sides' columns; throws as the constructor does.
    void DeriveColumn(uint16_t index, Support::AutoPtr<Support::SqlTypeMetadata>& out_type,
                      DSI::DSIColumnMetadata& out_record);

    std::optional<AEUnionColumn> m_singleColumn;
    ColumnBlock m_columns;
};

}  // namespace Orvex::SQLEngine
