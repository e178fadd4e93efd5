// ETInVLPredicate: x IN (value list) when the data engine supplies the equality; the node fetches the
// values and applies the NULL rules, the functor compares.
#pragma once

#include "SQLEngine/DSIExt/DSIExtBinaryFunctor.h"
#include "SQLEngine/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/ETree/ETBinaryExprT.h"
#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "SQLEngine/ETree/Value/ETValueList.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

using ETInValueListBase = ETBinaryExprT<ETBooleanExpr, ETValueExpr, ETValueList,
                                        Support::SharedPtr<ETValueExpr>, Support::AutoPtr<ETValueList>>;

class ETInVLPredicate : public ETInValueListBase {
public:
    // The list and the functor are owned from here on; metadata is copied into both requests. A null
    // operand, list, metadata or functor throws "InvalidArgument" and what was given is released: a
    // node without a functor would have nothing to compare with.
    ETInVLPredicate(Support::SqlTypeMetadata* metadata, Support::SharedPtr<ETValueExpr> left,
                    Support::AutoPtr<ETValueList> values, Support::AutoPtr<DSIExtBinaryFunctor> functor);

    void Accept(ETNodeVisitor& visitor) override;
    int32_t GetNodeType() const override { return 8; }
    Support::orvex_wstring GetLogString() const override;
    void Open() override;
    void Close() override;
    // The list is not asked: its values open and close with the left operand.
    bool IsOpen() const override;
    void Reset() override;
    // True at the first value the functor finds equal. Otherwise unknown when the left value, some
    // list value or some answer of the functor was unknown, else false; an empty list is false.
    ETBoolean Evaluate() override;

private:
    ETDataRequest m_leftRequest;
    ETDataRequest m_rightRequest;
    Support::AutoPtr<DSIExtBinaryFunctor> m_functor;
};

}  // namespace Orvex::SQLEngine
