// QualifiedColumnNameView: a sought column name with its optional qualifiers, read in place from texts
// held elsewhere (a parse tree's identifiers, a QualifiedColumnName); an empty qualifier was not written.
#pragma once

#include "SQLEngine/AETree/Value/QualifiedColumnName.h"
#include "Support/orvex_wstring.h"

namespace Orvex::SQLEngine {

// Held by reference because copying a parse tree's text and dropping the copy is a pair of atomic
// count updates, and a statement resolves many column references. The texts must outlive the view.
struct QualifiedColumnNameView {
    QualifiedColumnNameView(const Support::orvex_wstring& catalogName,
                            const Support::orvex_wstring& schemaName, const Support::orvex_wstring& tableName,
                            const Support::orvex_wstring& columnName)
        : m_catalogName(catalogName),
          m_schemaName(schemaName),
          m_tableName(tableName),
          m_columnName(columnName) {}
    // Implicit: a name held by value is sought like one read in place.
    QualifiedColumnNameView(const QualifiedColumnName& name)
        : QualifiedColumnNameView(name.m_catalogName, name.m_schemaName, name.m_tableName,
                                  name.m_columnName) {}

    const Support::orvex_wstring& m_catalogName;
    const Support::orvex_wstring& m_schemaName;
    const Support::orvex_wstring& m_tableName;
    const Support::orvex_wstring& m_columnName;
};

}  // namespace Orvex::SQLEngine
