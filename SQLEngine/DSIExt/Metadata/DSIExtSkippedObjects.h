// DSIExtSkippedObjects: what a catalog walk does with a table or procedure that fails to open, so
// that one object the data source cannot describe does not hide all the others.
#pragma once

#include "Support/orvex_wstring.h"

namespace Orvex::DSI {
class IStatement;
}  // namespace Orvex::DSI

namespace Orvex::Support {
class ErrorException;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class DSIExtSkippedObjects {
public:
    // className names the walking source in the log.
    DSIExtSkippedObjects(DSI::IStatement* statement, const char* className);

    // True for a failure whose state says nothing about the object itself: a cancel, a timeout, a
    // connection's state, a lack of memory. The whole catalog call then fails with it.
    static bool EndsTheCall(const Support::ErrorException& error);

    // Logs the object's name and the error, and posts one "CatalogObjectSkipped" warning per walk.
    void Skip(const Support::ErrorException& error, const Support::orvex_wstring& catalog,
              const Support::orvex_wstring& schema, const Support::orvex_wstring& name);

private:
    DSI::IStatement* m_statement;
    const char* m_className;
    bool m_warned = false;
};

}  // namespace Orvex::SQLEngine
