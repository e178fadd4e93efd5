#include "SQLEngine/AETree/Value/AECaseResultMetadata.h"

#include <sqlext.h>

#include <algorithm>
#include <limits>
#include <typeinfo>
#include <utility>

#include "SQLEngine/AETree/AEMetadataUtils.h"
#include "SQLEngine/AETree/AESqlTypesLookupTable.h"
#include "SQLEngine/AETree/SESqlErrorException.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtCoercionHandler.h"
#include "SQLEngine/DSIExt/ICoercionHandler.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"

namespace Orvex::SQLEngine {

using DSI::DSIColumnMetadata;
using Support::AutoPtr;
using Support::SqlTypeMetadata;

namespace {

constexpr const char* kAECaseResultMetadataUnit = "AETree\\Value\\AECaseResultMetadata";
constexpr int32_t kUnionKind = 5;

// The value a branch yields: the THEN result of an arm, or the ELSE itself. An arm answers for its
// result's record; the record is read from the result, so that a literal result makes none.
AEValueExpr* ResultOf(AEValueExpr* branch) {
    const AENodeType type = branch->GetNodeType();
    if (type == AE_NT_SEARCHED_WHEN_CLAUSE || type == AE_NT_SIMPLE_WHEN_CLAUSE) {
        return branch->GetChild(1)->GetAsValueExpr();
    }
    return branch;
}

uint64_t AECaseResultMetadataColumnSizeOf(const SqlTypeMetadata& type) {
    const uint64_t length = std::min<uint64_t>(type.GetLength(), std::numeric_limits<uint32_t>::max());
    return type.GetColumnSize(static_cast<uint32_t>(length));
}

uint32_t Cut32(uint64_t value) {
    return static_cast<uint32_t>(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max()));
}

bool IsIncompatibility(const SESqlErrorException& e) {
    return e.GetMessageKeyOrText() ==
           Support::orvex_wstring(SESqlError::GetMessageKeyOf(SESqlErrorId::IncompatibleBinaryOperandTypes));
}

// The value an arm of the form COALESCE's arms take, WHEN NOT (v IS NULL) THEN v, tests; null for any
// other arm. Such an arm never yields NULL, and when v never is NULL it is taken on every row that
// reaches it.
AEValueExpr* GuardedValueOf(AEValueExpr* branch) {
    if (branch->GetNodeType() != AE_NT_SEARCHED_WHEN_CLAUSE) {
        return nullptr;
    }
    const AENode* condition = branch->GetChild(0);
    if (condition == nullptr || condition->GetNodeType() != AE_NT_NOT) {
        return nullptr;
    }
    const AENode* predicate = condition->GetChild(0);
    if (predicate == nullptr || predicate->GetNodeType() != AE_NT_NULL_PREDICATE) {
        return nullptr;
    }
    const AENode* row = predicate->GetChild(0);
    if (row == nullptr || row->GetNumChildren() != 1) {
        return nullptr;
    }
    AEValueExpr* tested = const_cast<AENode*>(row->GetChild(0))->GetAsValueExpr();
    return tested->IsEqual(branch->GetChild(1)) ? tested : nullptr;
}

// A literal other than NULL, or a value whose record promises no NULLs.
bool IsNeverNull(AEValueExpr* value) {
    const AENodeType type = value->GetNodeType();
    return type == AE_NT_LITERAL ||
           (type != AE_NT_NULL && value->ReadColumnMetadata().m_nullable == SQL_NO_NULLS);
}

// Of two nullable codes, the one that promises less: NULLABLE over UNKNOWN over NO_NULLS.
int32_t WeakerNullable(int32_t left, int32_t right) {
    if (left == SQL_NULLABLE || right == SQL_NULLABLE) {
        return SQL_NULLABLE;
    }
    return left == SQL_NULLABLE_UNKNOWN || right == SQL_NULLABLE_UNKNOWN ? SQL_NULLABLE_UNKNOWN
                                                                         : SQL_NO_NULLS;
}

}  // namespace

AECaseResultMetadata::Result AECaseResultMetadata::Derive(AEValueList& whenClauses, AEValueExpr* elseClause,
                                                          ICoercionHandler* handler,
                                                          IncompatibleHook onIncompatible) {
    const size_t armCount = whenClauses.GetNumChildren();
    const size_t count = armCount + (elseClause != nullptr ? 1 : 0);
    if (count == 0) {
        ThrowSEInvalidArgument(kAECaseResultMetadataUnit, __LINE__);
    }
    const auto branchAt = [&whenClauses, elseClause, armCount](size_t k) {
        return k < armCount ? whenClauses.GetValue(k) : elseClause;
    };
    // A NULL branch neither shapes the type nor can make it fail; all NULL keeps the first. The
    // branches are read in place, skipping NULLs: only a refused step lists the branches kept.
    const auto isNull = [](AEValueExpr* branch) { return ResultOf(branch)->GetNodeType() == AE_NT_NULL; };
    size_t firstKept = 0;
    while (firstKept < count && isNull(branchAt(firstKept))) {
        ++firstKept;
    }
    if (firstKept == count) {
        firstKept = 0;
    }
    const auto keptBranches = [&]() {
        std::vector<AEValueExpr*> kept;
        for (size_t k = 0; k < count; ++k) {
            if (k == firstKept || !isNull(branchAt(k))) {
                kept.push_back(branchAt(k));
            }
        }
        return kept;
    };
    // The engine's own handler answers no type and changes no record: its steps are left out, and
    // with them the copy of the record its done hook would be shown. Any other handler, a subclass of
    // the engine's included, is asked at every step.
    ICoercionHandler* const asked =
        handler != nullptr && typeid(*handler) != typeid(DSIExtCoercionHandler) ? handler : nullptr;

    const int32_t rule = AESqlTypesLookupTable::GetMetadataOperation(kUnionKind);
    // The result starts as the first branch's type and record, and each step replaces the type.
    AEValueExpr* const firstBranch = branchAt(firstKept);
    Result derived{*firstBranch->GetMetadata(), ResultOf(firstBranch)->ReadColumnMetadata()};
    SqlTypeMetadata& result = derived.type;
    DSIColumnMetadata& attributes = derived.attributes;
    bool stepped = false;
    size_t keptIndex = 0;
    for (size_t k = firstKept + 1; k < count; ++k) {
        AEValueExpr* const branch = branchAt(k);
        if (isNull(branch)) {
            continue;
        }
        stepped = true;
        ++keptIndex;
        const SqlTypeMetadata& branchType = *branch->GetMetadata();
        const DSIColumnMetadata& branchAttributes = ResultOf(branch)->ReadColumnMetadata();
        AutoPtr<SqlTypeMetadata> coerced;
        if (asked != nullptr) {
            coerced = asked->CoerceUnionType(result, branchType, AECaseResultMetadataColumnSizeOf(result),
                                             AECaseResultMetadataColumnSizeOf(branchType));
        }
        if (coerced) {
            result = *coerced;
        } else {
            try {
                result = AEMetadataUtils::GetUnionMetadata(result, branchType);
            } catch (const SESqlErrorException& e) {
                if (onIncompatible != nullptr && IsIncompatibility(e)) {
                    onIncompatible(keptBranches(), keptIndex);
                }
                throw;
            }
        }
        // The merge reads each field of its left side before it writes that field, so the attributes
        // so far are merged in place rather than through one more copy of the record.
        const auto merge = [&]() {
            attributes.m_length = Cut32(AECaseResultMetadataColumnSizeOf(result));
            AEMetadataUtils::DeriveResultColumnAttributes(rule, attributes, branchAttributes, attributes);
        };
        if (asked == nullptr) {
            merge();
            continue;
        }
        const DSIColumnMetadata before = attributes;
        merge();
        asked->OnUnionCoercionDone(before, branchAttributes, attributes);
    }
    if (!stepped && ResultOf(firstBranch)->GetNodeType() == AE_NT_LITERAL) {
        attributes.m_length = Cut32(result.GetLength());
    }
    // A CASE yields NULL through a NULL branch, which shapes no type above, and through a missing
    // ELSE when no arm is sure to be taken; branches past an arm that always is are never reached.
    int32_t nullable = SQL_NO_NULLS;
    bool reachesElse = true;
    for (size_t k = 0; k < count && reachesElse; ++k) {
        AEValueExpr* const branch = branchAt(k);
        if (AEValueExpr* const guarded = k < armCount ? GuardedValueOf(branch) : nullptr) {
            reachesElse = !IsNeverNull(guarded);
            continue;
        }
        AEValueExpr* const value = ResultOf(branch);
        nullable = WeakerNullable(nullable, value->GetNodeType() == AE_NT_NULL
                                                ? SQL_NULLABLE
                                                : value->ReadColumnMetadata().m_nullable);
    }
    attributes.m_nullable = elseClause == nullptr && reachesElse ? SQL_NULLABLE : nullable;
    return derived;
}

}  // namespace Orvex::SQLEngine
