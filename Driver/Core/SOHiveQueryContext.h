// SOHiveQueryContext: everything that belongs to one statement text between the caller and its server
// client: retrievers, cursor, result columns and the execution flags.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Driver/Core/SODataRetriever.h"
#include "Driver/Core/SOResultBuffer.h"
#include "Driver/Core/SOResultCursor.h"
#include "Support/AutoPtr.h"

namespace Orvex::SparkODBC {

class SOHiveQueryContext {
public:
    // The cancel flag belongs to the statement and is written by the thread that cancels; none means
    // the context can never be cancelled. Without a holder the context makes and owns an empty one.
    // The untranslated statement, if any, is copied.
    SOHiveQueryContext(const std::atomic<bool>* in_cancelFlag, bool in_noResult, SOResultBuffer* in_holder,
                       const std::string* in_untranslated);
    virtual ~SOHiveQueryContext();

    SOHiveQueryContext(const SOHiveQueryContext&) = delete;
    SOHiveQueryContext& operator=(const SOHiveQueryContext&) = delete;

    // The statement text the context executes.
    virtual const std::string& GetQuery() const = 0;

    bool IsCancelRequested() const { return cancelFlag->load(std::memory_order_relaxed); }
    bool HasUntranslated() const { return untranslated != nullptr; }

    // One per result column, in column order; empty until Execute makes them.
    std::vector<Support::AutoPtr<SODataRetriever>> retrievers;
    Support::AutoPtr<SOResultCursor> cursor;
    Support::AutoPtr<std::string> untranslated;
    // The caller's holder or the own one; never null.
    SOResultBuffer* resultBuffer;
    bool executed = false;
    // Once the first fetch after an execution was made and its status examined; a re-execution is
    // allowed only before that. Atomic: the prefetch thread sets it while the application's thread may
    // ask for the result schema.
    std::atomic<bool> firstFetchDone{false};
    bool noResult;
    // Never null.
    const std::atomic<bool>* cancelFlag;
    // The context reads the server environment: execution errors are ignored and every column is text.
    bool internal = false;
    // The context runs a LIMIT 0 probe, whose column names lose their "LIMIT_ZERO." prefix.
    bool probe = false;
    // The statement has parameter markers, which rules the LIMIT 0 probe out.
    bool hasParameters = false;
    // The server refused the translated statement and ran the untranslated one in its place, whose
    // result must have exactly as many columns as the given ones.
    bool ranUntranslated = false;
    // The statement ran but its result could not be taken (its columns are not those described): the
    // context is used up, and the statement runs again only on a new one.
    bool spent = false;
    Support::AutoPtr<SOResultBuffer> ownResultBuffer;
    // The columns this execution's result is described by and its retrievers read into: a later
    // execution of the same statement may be described otherwise while this result is still read.
    std::shared_ptr<DSI::DSIResultSetColumns> executedColumns;

    // What a context that nobody can cancel points at.
    static const std::atomic<bool> NEVER_CANCELLED;
};

}  // namespace Orvex::SparkODBC
