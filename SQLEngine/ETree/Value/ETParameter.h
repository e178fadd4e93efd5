// ETParameter: the value node of one dynamic parameter: a copy of its current input value, NULL, or
// the column default; and, for an output parameter, the cell that receives the value.
#pragma once

#include <cstdint>
#include <vector>

#include "SQLEngine/ETree/Value/ETValueLeaf.h"

namespace Orvex::Support {
class SqlData;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

// Every occurrence of one parameter number in a statement holds the same node, so all of them read the
// value the last SetData gave.
class ETParameter : public ETValueLeaf {
public:
    // A null value makes the parameter NULL; otherwise the length bytes are copied. The output cell
    // is not owned and may be null.
    ETParameter(const void* value, uint64_t length, bool isDefault, Support::SqlData* outputData);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 30; }
    // Throws "InvalidArgument" for every index.
    ETNode* GetChild(uint64_t index) override;
    // The class name only: the value never reaches a tree log.
    Support::orvex_wstring GetLogString() const override;
    // The whole value in one call, whatever offset and size the request asks. A default parameter has
    // no value: "InvalidOperation". A cell that cannot take exactly the value's length (a fixed-size
    // cell of another size) is refused with "LogicError" rather than written past; a value longer than
    // a cell can be with SQL error "PushedParamDataTooLarge".
    bool RetrieveData(ETDataRequest& request) override;
    const ETParameter* GetAsParameter() const override { return this; }
    ETParameter* GetAsParameter() override { return this; }

    virtual bool IsDefault() const { return m_isDefault; }
    virtual void SetDefault(bool isDefault) { m_isDefault = isDefault; }
    // A null value makes the parameter NULL and keeps the old bytes unread; either way the default
    // flag is cleared.
    virtual void SetData(const void* value, uint64_t length);
    Support::SqlData* GetOutputData() const { return m_outputData; }

private:
    std::vector<char> m_value;
    Support::SqlData* m_outputData;
    bool m_isNull = false;
    bool m_isDefault;
};

}  // namespace Orvex::SQLEngine
