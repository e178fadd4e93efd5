// ETSystemFns: the scalar functions DATABASE, USER, IFNULL and the NULL function.
#pragma once

#include "SQLEngine/ETree/Value/ETArgumentFnT.h"
#include "SQLEngine/ETree/Value/ETNullaryFn.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

class DSIExtDataEngineContext;

// The text of a connection property; NULL when the property holds none.
Support::orvex_wstring ReadConnectionName(DSIExtDataEngineContext& context, int32_t key);
// A NULL name gives NULL.
void WriteConnectionName(const Support::orvex_wstring& name, ETDataRequest& request);

// A name the connection reports, read from the connection property Names::kProperty when the node is
// built and fixed from then on. A missing or non-text property throws as the context does.
template <class Names>
class ETConnectionNameFnT final : public ETNullaryFn {
public:
    explicit ETConnectionNameFnT(DSIExtDataEngineContext& context)
        : m_value(ReadConnectionName(context, Names::kProperty)) {}
    Support::orvex_wstring GetLogString() const override { return Support::orvex_wstring(Names::kLogName); }
    bool RetrieveData(ETDataRequest& request) override {
        WriteConnectionName(m_value, request);
        return false;
    }

private:
    Support::orvex_wstring m_value;
};

struct ETDatabaseNames {
    static constexpr int32_t kProperty = 22;
    static constexpr const char16_t* kLogName = u"ETDatabaseFn";
};
struct ETUserNames {
    static constexpr int32_t kProperty = 139;
    static constexpr const char16_t* kLogName = u"ETUserFn";
};
using ETDatabaseFn = ETConnectionNameFnT<ETDatabaseNames>;
using ETUserFn = ETConnectionNameFnT<ETUserNames>;

// IFNULL(a, b) hands the caller's request to a, or to b when a is NULL, so that offsets and piece
// sizes reach the chosen argument and a long value can be read in pieces. b is evaluated only when a
// is NULL; a is asked twice when it is not.
class ETIfNullFn final : public ETBinaryFnT<ETCharArg, ETCharArg> {
public:
    ETIfNullFn(const ETArgumentTypes& argumentTypes, Support::AutoPtr<ETValueList> arguments);
    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(ETDataRequest& request) override;
};

class ETNullFn final : public ETNullaryFn {
public:
    Support::orvex_wstring GetLogString() const override;
    bool RetrieveData(ETDataRequest& request) override;
};

}  // namespace Orvex::SQLEngine
