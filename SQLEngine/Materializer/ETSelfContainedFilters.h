// ETSelfContainedFilters: of the filters offered to a derived table, those that read no relation but the
// derived table itself. A derived table that takes only these depends on nothing outside it, so it is
// computed once however often a join reads it again.
#pragma once

namespace Orvex::SQLEngine {

class AESubQuery;
class ETPushDownContainer;
class IPushDownContainer;

class ETSelfContainedFilters {
public:
    // Adds them to out, with the offered sort; a null offer adds nothing.
    static void Collect(AESubQuery* subquery, IPushDownContainer* offered, ETPushDownContainer& out);
};

}  // namespace Orvex::SQLEngine
