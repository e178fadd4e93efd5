#include "SQLEngine/AETree/AEColumnHolder.h"

namespace Orvex::SQLEngine {

void AEColumnHolder::LogColumn(Support::ILogger* in_logger) {
    m_column->LogColumn(in_logger);
}

}  // namespace Orvex::SQLEngine
