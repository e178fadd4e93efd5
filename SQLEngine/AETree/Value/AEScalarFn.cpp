#include "SQLEngine/AETree/Value/AEScalarFn.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AEProcessor/AEBuilder/Value/AEScalarFnMetadataFactory.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AEOperandHolder.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/SEUtils.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using Support::AutoPtr;
using Support::SqlTypeMetadata;

namespace {
constexpr const char* kAEScalarFnUnit = "AETree\\Value\\AEScalarFn";
}  // namespace

AEScalarFn::AEScalarFn(const Support::orvex_wstring& name, int32_t id, AutoPtr<SqlTypeMetadata> result,
                       AutoPtr<DSI::DSIColumnMetadata> columnMetadata, AutoPtr<AEValueList> arguments,
                       TypeList argumentTypes)
    : m_name(name), m_id(id), m_argumentTypes(std::move(argumentTypes)) {
    if (!result) {
        ThrowSEInvalidArgument(kAEScalarFnUnit, __LINE__);
    }
    if (arguments) {
        SetArguments(std::move(arguments));
        SetContainsParameterFlag(m_arguments->ContainsParameter());
    }
    InstallResult(std::move(result), std::move(columnMetadata));
}

AEScalarFn::AEScalarFn(const AEScalarFn& other) : AEValueExpr(other), m_name(other.m_name), m_id(other.m_id) {
    if (other.m_arguments) {
        m_arguments.reset(other.m_arguments->Clone());
        m_arguments->SetParent(this);
    }
    m_argumentTypes.reserve(other.m_argumentTypes.size());
    for (const AutoPtr<SqlTypeMetadata>& type : other.m_argumentTypes) {
        m_argumentTypes.emplace_back(new SqlTypeMetadata(*type));
    }
}

AEScalarFn::~AEScalarFn() {
    while (!m_argumentTypes.empty()) {
        m_argumentTypes.pop_back();
    }
}

void AEScalarFn::Accept(AENodeVisitor& visitor) {
    visitor.VisitScalarFn(this);
}

AEScalarFn* AEScalarFn::Clone() const {
    return new AEScalarFn(*this);
}

AENodeType AEScalarFn::GetNodeType() const {
    return AE_NT_SCALAR_FN;
}

Support::orvex_wstring AEScalarFn::GetLogString() const {
    return Support::orvex_wstring(u"AEScalarFn: ") + SEUtils::GetScalarFunctionName(m_id);
}

uint64_t AEScalarFn::GetNumChildren() const {
    return m_arguments ? 1 : 0;
}

const AENode* AEScalarFn::GetChild(uint64_t index) const {
    return const_cast<AEScalarFn*>(this)->GetChild(index);
}

AENode* AEScalarFn::GetChild(uint64_t index) {
    if (index != 0 || !m_arguments) {
        ThrowSEInvalidArgument(kAEScalarFnUnit, __LINE__);
    }
    return m_arguments.get();
}

bool AEScalarFn::IsEqualIgnoringChildren(const AENode* other) const {
    if (other == nullptr || other->GetNodeType() != AE_NT_SCALAR_FN) {
        return false;
    }
    const AEScalarFn* call = other->GetAsValueExpr()->GetAsScalarFn();
    if (m_id != SEUtils::kNoScalarFunction) {
        return m_id == call->m_id;
    }
    return call->m_id == SEUtils::kNoScalarFunction && m_name.IsEqual(call->m_name, false);
}

bool AEScalarFn::UpdateMetadata(DSIExtDataEngineContext* context) {
    AutoPtr<SqlTypeMetadata> result;
    AutoPtr<DSI::DSIColumnMetadata> columnMetadata;
    TypeList argumentTypes;
    AEScalarFnMetadataFactory::MakeResultMetadata(context, m_name, m_id, m_arguments.get(), result,
                                                  columnMetadata, argumentTypes);
    AEScalarFnMetadataFactory::CheckArgumentTypes(context, m_name, m_id, m_arguments.get());
    const SqlTypeMetadata* current = GetOwnMetadata();
    if (result == nullptr || AEMetadataUtils::IsSameType(*current, *result)) {
        return false;
    }
    InstallResult(std::move(result), std::move(columnMetadata));
    while (!m_argumentTypes.empty()) {
        m_argumentTypes.pop_back();
    }
    m_argumentTypes = std::move(argumentTypes);
    return true;
}

const AEScalarFn* AEScalarFn::GetAsScalarFn() const {
    return this;
}

AEScalarFn* AEScalarFn::GetAsScalarFn() {
    return this;
}

void AEScalarFn::SetArguments(AutoPtr<AEValueList> arguments) {
    AEInstallOperand(this, m_arguments, std::move(arguments), "SetArguments", kAEScalarFnUnit);
}

void AEScalarFn::InstallResult(AutoPtr<SqlTypeMetadata> result,
                               AutoPtr<DSI::DSIColumnMetadata> columnMetadata) {
    const uint64_t length = result->GetLength();
    SetMetadata(std::move(result));
    DSI::DSIColumnMetadata* own =
        columnMetadata ? &SetOwnColumnMetadata(std::move(*columnMetadata)) : GetOwnColumnMetadata();
    own->m_isUnnamed = true;
    own->m_name = Support::orvex_wstring();
    own->m_length = static_cast<uint32_t>(std::min<uint64_t>(length, std::numeric_limits<uint32_t>::max()));
}

}  // namespace Orvex::SQLEngine
