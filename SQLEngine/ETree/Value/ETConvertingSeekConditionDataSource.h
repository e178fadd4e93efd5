// ETConvertingSeekConditionDataSource: a seek value brought to the index column's type, reporting
// whether the conversion moved it or found it outside the type.
#pragma once

#include "SQLEngine/ETree/Value/ETSeekConditionDataSource.h"
#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::DSI {
class IColumn;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class ISqlToSqlConverter;
class IWarningListener;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ETConvertingSeekConditionDataSource : public ETSeekConditionDataSource {
public:
    // The value column gives the value's type and length. A missing value column, column type or
    // listener, or a value the column type cannot be sought with, throws "InvalidArgument".
    ETConvertingSeekConditionDataSource(Support::SharedPtr<ETValueExpr> operand, DSI::IColumn* value,
                                        const Support::SqlTypeMetadata* columnType,
                                        Support::IWarningListener* listener, bool isNullAsEmpty);
    ~ETConvertingSeekConditionDataSource() override;

    // A conversion error other than a value outside the type or a cut fraction is raised through the
    // listener.
    bool UpdateData(ETSeekValueStatus& out_status) override;

private:
    // A numeric source as the DOUBLE the comparison with a REAL column reads it as.
    double SoughtAsDouble(Support::SqlData& source);

    Support::SqlTypeMetadata m_targetType;
    Support::AutoPtr<Support::SqlData> m_converted;
    Support::AutoPtr<Support::ISqlToSqlConverter> m_converter;
    Support::IWarningListener* m_listener;
    Support::AutoPtr<Support::SqlTypeMetadata> m_doubleType;
    Support::AutoPtr<Support::SqlData> m_asDouble;
    Support::AutoPtr<Support::ISqlToSqlConverter> m_doubleConverter;
};

}  // namespace Orvex::SQLEngine
