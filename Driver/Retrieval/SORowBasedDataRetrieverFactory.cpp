// The row-based half of SODataRetrieverFactory: the only file that instantiates the row-based retrievers.
#include "Driver/Retrieval/SODataRetrieverChoice.h"
#include "Driver/Retrieval/SODataRetrieverFactory.h"

namespace Orvex::SparkODBC {

Support::AutoPtr<SODataRetriever> CreateRowBasedDataRetriever(const SOResultCursor* in_cursor,
                                                              SOValueKind in_kind,
                                                              const Support::SqlTypeMetadata* in_columnType,
                                                              Support::IWarningListener* in_listener,
                                                              uint16_t in_column) {
    return SOChooseRetriever<SORowBasedLayout, true>(in_kind,
                                                     {in_cursor, in_columnType, in_listener, in_column});
}

}  // namespace Orvex::SparkODBC
