#include "SQLEngine/ETree/Value/ETSystemFns.h"

#include <utility>

#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "Support/AttributeData.h"
#include "Support/TypedDataWrapper/CopyWStringToSqlData.h"

namespace Orvex::SQLEngine {

Support::orvex_wstring ReadConnectionName(DSIExtDataEngineContext& context, int32_t key) {
    const Support::orvex_wstring* text = context.GetConnectionProperty(key)->GetWStringValue();
    return text != nullptr ? *text : Support::orvex_wstring();
}

void WriteConnectionName(const Support::orvex_wstring& name, ETDataRequest& request) {
    Support::CopyWStringToSqlData(name, *request.GetSqlData());
}

ETIfNullFn::ETIfNullFn(const ETArgumentTypes& argumentTypes, Support::AutoPtr<ETValueList> arguments)
    : ETArgumentFnT(argumentTypes, std::move(arguments)) {
    // The first look at a only asks whether it is NULL, without copying its value.
    Request(0).SetMaxSize(0);
}

Support::orvex_wstring ETIfNullFn::GetLogString() const {
    return Support::orvex_wstring(u"ETIfNullFn");
}

bool ETIfNullFn::RetrieveData(ETDataRequest& request) {
    if (RetrieveArgumentIsNull(0)) {
        return Operand(1)->RetrieveData(request);
    }
    return Operand(0)->RetrieveData(request);
}

Support::orvex_wstring ETNullFn::GetLogString() const {
    return Support::orvex_wstring(u"ETNullFn");
}

bool ETNullFn::RetrieveData(ETDataRequest& request) {
    return WriteNull(request);
}

}  // namespace Orvex::SQLEngine
