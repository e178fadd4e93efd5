#include "Support/TypedDataWrapper/SqlConverterFactory.h"

#include <utility>
#include <vector>

#include "Support/InvalidTypeConversionException.h"
#include "Support/SupportError.h"
#include "Support/TypedDataWrapper/InstalledInstance.h"
#include "Support/TypedDataWrapper/SqlCTypeMetadata.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TypeConversionInfo.h"

namespace Orvex::Support {

namespace {

static_assert(SqlConverterFactory::TYPE_COUNT == 78);

InstalledInstance<SqlConverterFactory> s_installedSqlConverterFactory;

// The index of a pair, or -1 when either type lies outside the tables: a type code from a damaged
// descriptor must never address memory past them.
int64_t CellIndex(int32_t in_source, int32_t in_target) {
    if (in_source < 0 || in_source >= SqlConverterFactory::TYPE_COUNT || in_target < 0 ||
        in_target >= SqlConverterFactory::TYPE_COUNT) {
        return -1;
    }
    return static_cast<int64_t>(in_source) * SqlConverterFactory::TYPE_COUNT + in_target;
}

template <class Creator, size_t N>
Creator ReadCell(const std::array<Creator, N>& in_table, int32_t in_source, int32_t in_target) {
    const int64_t index = CellIndex(in_source, in_target);
    return index < 0 ? nullptr : in_table[static_cast<size_t>(index)];
}

template <class Creator, size_t N>
void WriteCell(std::array<Creator, N>& io_table, int32_t in_source, int32_t in_target, Creator in_creator) {
    const int64_t index = CellIndex(in_source, in_target);
    if (index >= 0) {
        io_table[static_cast<size_t>(index)] = in_creator;
    }
}

[[noreturn]] void ThrowNotSupported(TDWType in_source, TDWType in_target) {
    std::vector<orvex_wstring> params{GetTDWTypeName(in_source), GetTDWTypeName(in_target)};
    throw InvalidTypeConversionException(SupportError(SE_DATA_CONV_ALGORITHM_NOT_SUPPORTED), params);
}

}  // namespace

SqlConverterFactory::SqlConverterFactory() {
    InitSqlToCMatrix();
    InitSqlToSqlMatrix();
    InitCToSqlMatrix();
}

SqlConverterFactory::~SqlConverterFactory() = default;

AutoPtr<ISqlToCConverter> SqlConverterFactory::CreateSqlToCConverter(SqlData& in_source,
                                                                     const SqlCTypeMetadata& in_target,
                                                                     IWarningListener* in_listener) {
    if (AutoPtr<ISqlToCConverter> custom = CreateCustomSqlToCConverter(in_source, in_target, in_listener)) {
        return custom;
    }
    const SqlTypeMetadata& source = *in_source.GetMetadata();
    const TDWType sourceType = source.GetTDWType();
    TDWType targetType = in_target.GetTDWType();
    if (targetType == TDW_SQL_C_DEFAULT) {
        targetType = TypeConversionInfo::GetDefaultCType(sourceType);
    }
    const SqlToCConverterCreator creator = ReadCell(m_sqlToC, sourceType, targetType);
    if (creator == nullptr) {
        ThrowNotSupported(sourceType, targetType);
    }
    return creator(source, in_target);
}

AutoPtr<ICToSqlConverter> SqlConverterFactory::CreateCToSqlConverter(const SqlCTypeMetadata& in_source,
                                                                     SqlData& in_target,
                                                                     IWarningListener* in_listener) {
    if (AutoPtr<ICToSqlConverter> custom = CreateCustomCToSqlConverter(in_source, in_target, in_listener)) {
        return custom;
    }
    const SqlTypeMetadata& target = *in_target.GetMetadata();
    const TDWType targetType = target.GetTDWType();
    TDWType sourceType = in_source.GetTDWType();
    if (sourceType == TDW_SQL_C_DEFAULT) {
        sourceType = TypeConversionInfo::GetDefaultCType(targetType);
    }
    const CToSqlConverterCreator creator = ReadCell(m_cToSql, sourceType, targetType);
    if (creator == nullptr) {
        ThrowNotSupported(sourceType, targetType);
    }
    return creator(in_source, target);
}

AutoPtr<ISqlToSqlConverter> SqlConverterFactory::CreateSqlToSqlConverter(SqlData& in_source,
                                                                         SqlData& in_target,
                                                                         IWarningListener* in_listener) {
    if (AutoPtr<ISqlToSqlConverter> custom =
            CreateCustomSqlToSqlConverter(in_source, in_target, in_listener)) {
        return custom;
    }
    const SqlTypeMetadata& source = *in_source.GetMetadata();
    const SqlTypeMetadata& target = *in_target.GetMetadata();
    const SqlToSqlConverterCreator creator = ReadCell(m_sqlToSql, source.GetTDWType(), target.GetTDWType());
    if (creator == nullptr) {
        ThrowNotSupported(source.GetTDWType(), target.GetTDWType());
    }
    return creator(source, target);
}

AutoPtr<ISqlToCConverter> SqlConverterFactory::CreateCustomSqlToCConverter(SqlData&, const SqlCTypeMetadata&,
                                                                           IWarningListener*) {
    return nullptr;
}

AutoPtr<ICToSqlConverter> SqlConverterFactory::CreateCustomCToSqlConverter(const SqlCTypeMetadata&, SqlData&,
                                                                           IWarningListener*) {
    return nullptr;
}

AutoPtr<ISqlToSqlConverter> SqlConverterFactory::CreateCustomSqlToSqlConverter(SqlData&, SqlData&,
                                                                               IWarningListener*) {
    return nullptr;
}

bool SqlConverterFactory::HasCreator(TDWType in_source, TDWType in_target) const {
    return GetCToSqlCreator(in_source, in_target) != nullptr ||
           GetSqlToCCreator(in_source, in_target) != nullptr ||
           GetSqlToSqlCreator(in_source, in_target) != nullptr;
}

SqlToCConverterCreator SqlConverterFactory::GetSqlToCCreator(int32_t in_source, int32_t in_target) const {
    return ReadCell(m_sqlToC, in_source, in_target);
}

SqlToSqlConverterCreator SqlConverterFactory::GetSqlToSqlCreator(int32_t in_source, int32_t in_target) const {
    return ReadCell(m_sqlToSql, in_source, in_target);
}

CToSqlConverterCreator SqlConverterFactory::GetCToSqlCreator(int32_t in_source, int32_t in_target) const {
    return ReadCell(m_cToSql, in_source, in_target);
}

void SqlConverterFactory::SetSqlToCCreator(TDWType in_source, TDWType in_target,
                                           SqlToCConverterCreator in_creator) {
    WriteCell(m_sqlToC, in_source, in_target, in_creator);
}

void SqlConverterFactory::SetSqlToSqlCreator(TDWType in_source, TDWType in_target,
                                             SqlToSqlConverterCreator in_creator) {
    WriteCell(m_sqlToSql, in_source, in_target, in_creator);
}

void SqlConverterFactory::SetCToSqlCreator(TDWType in_source, TDWType in_target,
                                           CToSqlConverterCreator in_creator) {
    WriteCell(m_cToSql, in_source, in_target, in_creator);
}

SqlConverterFactory& SqlConverterFactory::GetInstance() {
    if (SqlConverterFactory* installed = s_installedSqlConverterFactory.Get()) {
        return *installed;
    }
    static SqlConverterFactory s_default;
    return s_default;
}

void SqlConverterFactory::InstallInstance(AutoPtr<SqlConverterFactory> in_instance) {
    s_installedSqlConverterFactory.Install(std::move(in_instance));
}

}  // namespace Orvex::Support
