// SqlConverterFactory: hands out the converter for a pair of types from three tables of creator
// functions, one per direction (SQL to C, SQL to SQL, C to SQL).
#pragma once

#include <array>
#include <cstdint>

#include "Support/AutoPtr.h"
#include "Support/TypedDataWrapper/ICToSqlConverter.h"
#include "Support/TypedDataWrapper/ISqlToCConverter.h"
#include "Support/TypedDataWrapper/ISqlToSqlConverter.h"
#include "Support/TypedDataWrapper/TDWType.h"

namespace Orvex::Support {

class IWarningListener;
class SqlCTypeMetadata;
class SqlData;
class SqlTypeMetadata;

// A creator may look at both descriptions (encodings, lengths, flags) to choose among converter kinds.
using SqlToCConverterCreator = AutoPtr<ISqlToCConverter> (*)(const SqlTypeMetadata& in_source,
                                                             const SqlCTypeMetadata& in_target);
using SqlToSqlConverterCreator = AutoPtr<ISqlToSqlConverter> (*)(const SqlTypeMetadata& in_source,
                                                                 const SqlTypeMetadata& in_target);
using CToSqlConverterCreator = AutoPtr<ICToSqlConverter> (*)(const SqlCTypeMetadata& in_source,
                                                             const SqlTypeMetadata& in_target);

// Immutable once constructed, so lookups from any thread need no lock. A data source may derive and
// answer some pairs itself through the Create...Custom hooks, which are asked before the tables.
class SqlConverterFactory {
public:
    // Rows and columns of every table: TDWType 0 to 77.
    static constexpr int32_t TYPE_COUNT = TDW_SQL_NOTYPE;

    SqlConverterFactory();
    SqlConverterFactory(const SqlConverterFactory&) = delete;
    SqlConverterFactory& operator=(const SqlConverterFactory&) = delete;
    virtual ~SqlConverterFactory();

    // A target of SQL_C_DEFAULT takes the source type's default C type for the lookup; the creator
    // still gets the target description unchanged. Throws InvalidTypeConversionException
    // "DataConvAlgorithmNotSupported" (source and target type names) when no converter exists, and
    // InvalidArgumentException when SQL_C_DEFAULT meets a source that is not a SQL type.
    AutoPtr<ISqlToCConverter> CreateSqlToCConverter(SqlData& in_source, const SqlCTypeMetadata& in_target,
                                                    IWarningListener* in_listener);

    // A source of SQL_C_DEFAULT takes the target type's default C type; otherwise as above.
    AutoPtr<ICToSqlConverter> CreateCToSqlConverter(const SqlCTypeMetadata& in_source, SqlData& in_target,
                                                    IWarningListener* in_listener);

    // No SQL_C_DEFAULT step; otherwise as above.
    AutoPtr<ISqlToSqlConverter> CreateSqlToSqlConverter(SqlData& in_source, SqlData& in_target,
                                                        IWarningListener* in_listener);

    // The installed instance; a built-in default until one is installed.
    // Whether any of the three tables holds a creator for the pair (binding checks ask before any
    // value exists).
    bool HasCreator(TDWType in_source, TDWType in_target) const;

    static SqlConverterFactory& GetInstance();

    // Replaces the installed instance, deleting the previous one; null restores the default. Only
    // called during driver start-up and shutdown, when no other thread reads the instance.
    static void InstallInstance(AutoPtr<SqlConverterFactory> in_instance);

protected:
    // The hooks: a converter for pairs the data source handles itself, or null to use the tables.
    virtual AutoPtr<ISqlToCConverter> CreateCustomSqlToCConverter(SqlData& in_source,
                                                                  const SqlCTypeMetadata& in_target,
                                                                  IWarningListener* in_listener);
    virtual AutoPtr<ICToSqlConverter> CreateCustomCToSqlConverter(const SqlCTypeMetadata& in_source,
                                                                  SqlData& in_target,
                                                                  IWarningListener* in_listener);
    virtual AutoPtr<ISqlToSqlConverter> CreateCustomSqlToSqlConverter(SqlData& in_source, SqlData& in_target,
                                                                      IWarningListener* in_listener);

    // Table access for the fillers and for derived factories' constructors. A pair outside 0 to 77
    // reads as null and is never stored.
    SqlToCConverterCreator GetSqlToCCreator(int32_t in_source, int32_t in_target) const;
    SqlToSqlConverterCreator GetSqlToSqlCreator(int32_t in_source, int32_t in_target) const;
    CToSqlConverterCreator GetCToSqlCreator(int32_t in_source, int32_t in_target) const;
    void SetSqlToCCreator(TDWType in_source, TDWType in_target, SqlToCConverterCreator in_creator);
    void SetSqlToSqlCreator(TDWType in_source, TDWType in_target, SqlToSqlConverterCreator in_creator);
    void SetCToSqlCreator(TDWType in_source, TDWType in_target, CToSqlConverterCreator in_creator);

private:
    static constexpr size_t CELL_COUNT = static_cast<size_t>(TYPE_COUNT) * TYPE_COUNT;

    // Each stores the creators of its direction (each in its own file under Conversions/); called
    // once each, in this order, by the constructor.
    void InitSqlToCMatrix();
    void InitSqlToSqlMatrix();
    void InitCToSqlMatrix();

    std::array<SqlToCConverterCreator, CELL_COUNT> m_sqlToC{};
    std::array<SqlToSqlConverterCreator, CELL_COUNT> m_sqlToSql{};
    std::array<CToSqlConverterCreator, CELL_COUNT> m_cToSql{};
};

}  // namespace Orvex::Support
