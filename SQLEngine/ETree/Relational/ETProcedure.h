// ETProcedure: the row source of a procedure call: opening it runs the data source's procedure with the
// call's arguments, and its rows are those of the procedure's current result.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"

namespace Orvex::DSI {
class IResult;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class DSIExtProcedure;

// The procedure and its results belong to the algebra procedure node, which outlives this node. Every
// Open of a closed node runs the procedure again with the argument values of that moment; a node opened
// before presents the procedure's next result.
class ETProcedure : public ETRelationalExpr {
public:
    using ArgumentTypes = std::vector<Support::AutoPtr<Support::SqlTypeMetadata>>;

    // The types are the expected type of each procedure parameter, in parameter order; neither they
    // nor the procedure are owned. A null procedure or argument list throws "InvalidArgument".
    ETProcedure(DSIExtProcedure* procedure, const ArgumentTypes* argumentTypes,
                Support::AutoPtr<ETValueList> arguments, bool hasReturnValueMarker);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 56; }
    uint64_t GetNumChildren() const override { return m_arguments->GetNumChildren(); }
    ETNode* GetChild(uint64_t index) override { return m_arguments->GetChild(index); }
    Support::orvex_wstring GetLogString() const override;

    void Open(int32_t cursorType) override;
    void Close() override;
    bool IsOpen() const override { return m_isOpen; }
    void Reset() override;
    // Each of these reads the current result; without one they throw "LogicError", or
    // "InvalidOperation" for the row reads.
    uint16_t GetColumnCount() override;
    bool GetDataNeeded(uint16_t column) override;
    int64_t GetRowCount() override;
    bool IsOffsetSupported() override { return false; }
    bool RetrieveData(uint16_t column, ETDataRequest& request) override;
    uint16_t GetBookmarkSize() override { return 0; }
    void GetBookmark(void*) override {}
    bool GotoBookmark(const void*) override { return false; }

    // Not owned; none throws "LogicError".
    DSI::IResult* GetCurrentResult();

protected:
    bool DoMove(ETMoveRequest& request) override;

private:
    void ExecuteProcedure();
    DSI::IResult& RequireCurrentResult(int32_t line);

    DSIExtProcedure* m_procedure;
    const ArgumentTypes* m_argumentTypes;
    Support::AutoPtr<ETValueList> m_arguments;
    DSI::IResult* m_currentResult = nullptr;
    bool m_isOpen = false;
    bool m_hasReturnValueMarker;
};

}  // namespace Orvex::SQLEngine
