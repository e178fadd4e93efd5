// ETProcedureResult: the rows of one execution of a procedure, which are whatever result the procedure
// node presents at the moment; every call goes on to that result.
#pragma once

#include <cstdint>

#include "SQLEngine/ETree/ETResult.h"
#include "SQLEngine/ETree/Statement/ETProcedureCall.h"
#include "Support/SharedPtr.h"

namespace Orvex::SQLEngine {

class AEStatement;
class ETProcedure;

class ETProcedureResult : public ETResult {
public:
    // The statement is the copy the call was built from; it is deleted with the result when
    // ownsStatement is set. The call's procedure node must present a result.
    ETProcedureResult(AEStatement* statement, bool ownsStatement, Support::SharedPtr<ETProcedureCall> call);
    ~ETProcedureResult() override;

    ETProcedureResult(const ETProcedureResult&) = delete;
    ETProcedureResult& operator=(const ETProcedureResult&) = delete;

    // Closes the current result, then the procedure node.
    void CloseCursor() override;
    void SetDataNeeded(uint16_t column, bool isNeeded) override;
    bool GetDataNeeded(uint16_t column) override;
    bool RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize) override;
    bool MarkCell(uint16_t column) override;
    int32_t GetResultType() override { return DSI::RESULT_TYPE_ROW_SET; }
    bool HasRowCount() override;
    int64_t GetRowCount() override;
    DSI::IColumns* GetSelectColumns() override;
    // Opens the procedure node when a close left it shut, then takes its current result anew.
    void SetCursorType(uint32_t cursorType) override;
    bool Move(uint32_t direction, int64_t offset) override;
    ETProcedureResult* GetAsProcedureResult() override { return this; }

private:
    ETProcedure& Procedure() const;

    AEStatement* m_statement;
    bool m_ownsStatement;
    Support::SharedPtr<ETProcedureCall> m_call;
    DSI::IResult* m_current = nullptr;
};

}  // namespace Orvex::SQLEngine
