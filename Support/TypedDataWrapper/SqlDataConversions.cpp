#include "Support/TypedDataWrapper/SqlDataConversions.h"

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ConversionResult.h"
#include "Support/TypedDataWrapper/IWarningListener.h"
#include "Support/TypedDataWrapper/SqlCData.h"
#include "Support/TypedDataWrapper/SqlConverterFactory.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {

void ConvertCDataToSqlData(SqlData& io_target, SqlCData& in_source, IWarningListener& in_listener) {
    AutoPtr<ICToSqlConverter> converter = SqlConverterFactory::GetInstance().CreateCToSqlConverter(
        in_source.GetMetadata(), io_target, &in_listener);
    AutoPtr<ConversionResult> result = converter->Convert(in_source, io_target);
    if (result) {
        in_listener.HandleConversionResult(*result, 0, 0);
    }
}

void ConvertSqlDataToCData(SqlCData& io_target, SqlData& in_source, IWarningListener& in_listener) {
    AutoPtr<ISqlToCConverter> converter = SqlConverterFactory::GetInstance().CreateSqlToCConverter(
        in_source, io_target.GetMetadata(), &in_listener);
    AutoPtr<ConversionResult> result = converter->Convert(in_source, io_target);
    if (result) {
        in_listener.HandleConversionResult(*result, 0, 0);
    }
}

}  // namespace Orvex::Support
