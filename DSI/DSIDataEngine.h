// DSIDataEngine: the base of every data engine: it answers each catalog function from a metadata source
// that the subclass chooses, with the call's filters and the catalog schema around it.
#pragma once

#include <cstdint>
#include <vector>

#include "DSI/DSIMetadataRestrictions.h"
#include "DSI/IDataEngine.h"
#include "DSI/MetadataTableID.h"
#include "Support/AutoPtr.h"
#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::DSI {

class DSIMetadataColumn;
class DSIMetadataFilter;
class DSIMetadataSource;
class IStatement;

class DSIDataEngine : public IDataEngine {
public:
    ~DSIDataEngine() override;

    DSIDataEngine(const DSIDataEngine&) = delete;
    DSIDataEngine& operator=(const DSIDataEngine&) = delete;

    // Filters from the arguments, restrictions for the source, the source from MakeNewMetadataTable,
    // the ID's schema, all joined by WrapMetadataSource. SQLGetTypeInfo's type codes are first mapped to
    // the application's ODBC version. Whatever fails, nothing made on the way is kept: filters, columns
    // and the source are freed before the exception goes on. An ID above 14 throws DSIException
    // "InvalidMetadataTableID" before any subclass code runs.
    Support::AutoPtr<IResult> CreateCatalogResult(MetadataTableID in_id,
                                                  const std::vector<Support::Variant>& in_arguments,
                                                  const Support::orvex_wstring& in_escape,
                                                  const Support::orvex_wstring& in_identifierQuote,
                                                  bool in_metadataId) override;
    void NotifyDirectExecute() override {}

    // The data source's rows for the ID, or null when it has none (the result then has the full schema
    // and no rows).
    virtual Support::AutoPtr<DSIMetadataSource> MakeNewMetadataTable(
        MetadataTableID in_id, DSIMetadataRestrictions& in_restrictions,
        const Support::orvex_wstring& in_escape, const Support::orvex_wstring& in_identifierQuote,
        bool in_metadataId) = 0;

    // A metadata result over the source (an empty one when it is null, for any ID), taking the source and
    // the pointers in both lists, which are left empty. With a source an ID above 14 throws DSIException
    // "InvalidMetadataTableID". The list forms of SQLTables always filter their rows; the others only
    // while driver property 22 is 1.
    virtual Support::AutoPtr<IResult> WrapMetadataSource(MetadataTableID in_id,
                                                         DSIMetadataRestrictions& in_restrictions,
                                                         Support::AutoPtr<DSIMetadataSource> in_source,
                                                         std::vector<DSIMetadataColumn*>& io_columns,
                                                         std::vector<DSIMetadataFilter*>& io_filters);

    // Fixed when the engine was made: a statement keeps the ODBC version its application had then.
    virtual bool IsODBC3Behavior() { return m_odbc3Behavior; }

    Support::ILogger* GetLog();
    // Driver property 22 is 1; read afresh on every call.
    bool FiltersMetadataRows();
    // The date, time and timestamp codes of the other ODBC version become this application's: 9, 10 and
    // 11 for ODBC 2, 91, 92 and 93 for ODBC 3. Other codes are unchanged.
    int16_t MapDateTimeTypeCode(int16_t in_code);
    // Each argument read as a 16-bit integer and mapped; fails as Variant::GetInt16Value does.
    std::vector<Support::Variant> MapTypeInfoArguments(const std::vector<Support::Variant>& in_arguments);

protected:
    // Reads the application's ODBC version (environment property 3) once: anything but 2 is ODBC 3.
    explicit DSIDataEngine(IStatement* in_statement);

    IStatement* GetStatement() const { return m_statement; }

private:
    IStatement* m_statement;
    bool m_odbc3Behavior;
};

}  // namespace Orvex::DSI
