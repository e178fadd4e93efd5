#include "SQLEngine/AETree/Value/AESearchedCase.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "DSI/DSIColumnMetadata.h"
#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using DSI::DSIColumnMetadata;
using Support::AutoPtr;
using Support::SqlTypeMetadata;

namespace {

constexpr const char* kUnit = "AETree\\Value\\AESearchedCase";
constexpr int32_t kUnionKind = 5;

// The value a branch yields: the THEN result of an arm, or the ELSE itself.
AEValueExpr* ResultOf(AEValueExpr* branch) {
    if (branch->GetNodeType() == AE_NT_SEARCHED_WHEN_CLAUSE) {
        return branch->GetAsSearchedWhenClause()->GetRightOperand();
    }
    return branch;
}

uint64_t ColumnSizeOf(const SqlTypeMetadata& type) {
    const uint64_t length = std::min<uint64_t>(type.GetLength(), std::numeric_limits<uint32_t>::max());
    return type.GetColumnSize(static_cast<uint32_t>(length));
}

uint32_t Cut32(uint64_t value) {
    return static_cast<uint32_t>(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

AESearchedCase::AESearchedCase(AutoPtr<AEValueList> whenClauses, Support::SharedPtr<AEValueExpr> elseClause,
                               ICoercionHandler* coercionHandler)
    : m_whenClauses(std::move(whenClauses)),
      m_elseClause(std::move(elseClause)),
      m_coercionHandler(coercionHandler) {
    if (!m_whenClauses || m_whenClauses->GetNumChildren() == 0) {
        ThrowSEInvalidArgument(kUnit, __LINE__);
    }
    m_whenClauses->SetParent(this);
    if (m_elseClause) {
        m_elseClause->SetParent(this);
    }
    ComputeMetadata();
}

AESearchedCase::AESearchedCase(const AESearchedCase& other)
    : AEValueExpr(other),
      m_whenClauses(other.m_whenClauses->Clone()),
      m_elseClause(other.m_elseClause ? other.m_elseClause->Clone() : nullptr),
      m_coercionHandler(other.m_coercionHandler) {
    m_whenClauses->SetParent(this);
    if (m_elseClause) {
        m_elseClause->SetParent(this);
    }
    ComputeMetadata();
}

AESearchedCase::~AESearchedCase() {
    m_elseClause = nullptr;
    m_whenClauses.reset();
}

void AESearchedCase::Accept(AENodeVisitor& visitor) {
    visitor.VisitSearchedCase(this);
}

AESearchedCase* AESearchedCase::Clone() const {
    return new AESearchedCase(*this);
}

AENodeType AESearchedCase::GetNodeType() const {
    return AE_NT_SEARCHED_CASE;
}

Support::orvex_wstring AESearchedCase::GetLogString() const {
    return Support::orvex_wstring(u"AESearchedCase");
}

uint64_t AESearchedCase::GetNumChildren() const {
    return m_elseClause ? 2 : 1;
}

const AENode* AESearchedCase::GetChild(uint64_t index) const {
    return const_cast<AESearchedCase*>(this)->GetChild(index);
}

AENode* AESearchedCase::GetChild(uint64_t index) {
    if (index == 0) {
        return m_whenClauses.get();
    }
    if (index == 1 && m_elseClause) {
        return m_elseClause.Get();
    }
    ThrowSEInvalidArgument(kUnit, __LINE__);
}

const AESearchedCase* AESearchedCase::GetAsSearchedCase() const {
    return this;
}

AESearchedCase* AESearchedCase::GetAsSearchedCase() {
    return this;
}

AutoPtr<AEValueList> AESearchedCase::TakeWhenClauseList() {
    if (!m_whenClauses) {
        ThrowSEInvalidOperation("TakeWhenClauseList", kUnit, __LINE__);
    }
    return std::move(m_whenClauses);
}

void AESearchedCase::SetWhenClauseList(AutoPtr<AEValueList> whenClauses) {
    if (!whenClauses) {
        ThrowSEInvalidArgument(kUnit, __LINE__);
    }
    if (m_whenClauses) {
        ThrowSEInvalidOperation("SetWhenClauseList", kUnit, __LINE__);
    }
    m_whenClauses = std::move(whenClauses);
    m_whenClauses->SetParent(this);
    ComputeMetadata();
}

AEValueExpr* AESearchedCase::GetElseClause() const {
    if (!m_elseClause) {
        ThrowSEInvalidOperation("GetElseClause", kUnit, __LINE__);
    }
    return m_elseClause.Get();
}

Support::SharedPtr<AEValueExpr> AESearchedCase::TakeElseClause() {
    if (!m_elseClause) {
        ThrowSEInvalidOperation("TakeElseClause", kUnit, __LINE__);
    }
    return std::move(m_elseClause);
}

void AESearchedCase::SetElseClause(Support::SharedPtr<AEValueExpr> elseClause) {
    if (!elseClause) {
        ThrowSEInvalidArgument(kUnit, __LINE__);
    }
    if (m_elseClause) {
        ThrowSEInvalidOperation("SetElseClause", kUnit, __LINE__);
    }
    m_elseClause = std::move(elseClause);
    m_elseClause->SetParent(this);
    ComputeMetadata();
}

// The union of the branches left to right, NULL branches left out so that a NULL arm neither shapes
// the type nor makes it fail. Computed into locals and installed only at the end, so a failure keeps
// the previous type.
void AESearchedCase::ComputeMetadata() {
    if (!m_whenClauses || m_whenClauses->GetNumChildren() == 0) {
        ThrowSEInvalidArgument(kUnit, __LINE__);
    }
    const int32_t rule = AESqlTypesLookupTable::GetMetadataOperation(kUnionKind);

    std::vector<AEValueExpr*> branches;
    for (uint64_t i = 0; i < m_whenClauses->GetNumChildren(); ++i) {
        branches.push_back(m_whenClauses->GetValue(i));
    }
    if (m_elseClause) {
        branches.push_back(m_elseClause.Get());
    }
    const auto isNull = [](AEValueExpr* branch) { return ResultOf(branch)->GetNodeType() == AE_NT_NULL; };
    if (std::all_of(branches.begin(), branches.end(), isNull)) {
        branches.resize(1);
    } else {
        branches.erase(std::remove_if(branches.begin(), branches.end(), isNull), branches.end());
    }

    AutoPtr<SqlTypeMetadata> result(new SqlTypeMetadata(*branches[0]->GetMetadata()));
    DSIColumnMetadata attributes = *branches[0]->GetColumnMetadata();
    if (branches.size() == 1 && ResultOf(branches[0])->GetNodeType() == AE_NT_LITERAL) {
        attributes.m_length = Cut32(result->GetLength());
    }
    for (size_t i = 1; i < branches.size(); ++i) {
        const SqlTypeMetadata& branchType = *branches[i]->GetMetadata();
        const DSIColumnMetadata& branchAttributes = *branches[i]->GetColumnMetadata();
        AutoPtr<SqlTypeMetadata> next;
        if (m_coercionHandler != nullptr) {
            next = m_coercionHandler->CoerceCaseResultType(*result, branchType, ColumnSizeOf(*result),
                                                           ColumnSizeOf(branchType));
        }
        if (!next) {
            next = AEMetadataUtils::GetUnionMetadata(*result, branchType);
        }
        result = std::move(next);
        const DSIColumnMetadata before = attributes;
        attributes.m_length = Cut32(ColumnSizeOf(*result));
        const DSIColumnMetadata left = attributes;
        AEMetadataUtils::DeriveResultColumnAttributes(rule, left, branchAttributes, attributes);
        if (m_coercionHandler != nullptr) {
            m_coercionHandler->CoerceCaseColumnMetadata(before, branchAttributes, attributes);
        }
    }

    SetMetadata(std::move(result));
    DSIColumnMetadata* own = GetOwnColumnMetadata();
    *own = attributes;
    own->m_isUnnamed = true;
}

}  // namespace Orvex::SQLEngine
