#include "SQLEngine/AEProcessor/AEOptimizer/AEOrvexOptimizer.h"

#include <string>

#include "SQLEngine/AEProcessor/AEOptimizer/AEFilterOptimizer.h"
#include "SQLEngine/AEProcessor/AEOptimizer/AEPassdownOpOptimizer.h"
#include "SQLEngine/AEProcessor/AEOptimizer/AEReorderer.h"
#include "SQLEngine/AETree/SEThrow.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/DSIExt/AETreeLog.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/DSIExt/DSIExtOperationHandlerFactory.h"
#include "Support/AttributeData.h"
#include "Support/TextFile.h"

namespace Orvex::SQLEngine {

namespace {

constexpr const char* kAEOrvexOptimizerUnit = "AEOptimizer\\AEOrvexOptimizer";
constexpr int32_t kOptimizerSwitchProperty = 3;
constexpr int32_t kOptimizerDumpMaskProperty = 4;
constexpr uint32_t kOptimizerDumpReorderBit = 0x2;
constexpr uint32_t kOptimizerDumpFilterBit = 0x4;
constexpr uint32_t kOptimizerDumpPassdownBit = 0x8;
constexpr uint32_t kOptimizerDumpGraphVizBit = 0x10;

}  // namespace

AEOrvexOptimizer::AEOrvexOptimizer(DSIExtExecutorContext* executorContext, uint64_t count) : m_count(count) {
    if (executorContext == nullptr) {
        ThrowSEInvalidArgument(kAEOrvexOptimizerUnit, __LINE__);
    }
    m_factory = executorContext->GetOperationHandlerFactory();
    m_passdownInformation = executorContext->GetPassdownInformation();
    m_context = executorContext->GetDataEngineContext();
    m_cancelFlag = executorContext->GetCancelFlag();
}

void AEOrvexOptimizer::Optimize(AEStatement* statement) {
    if (statement == nullptr) {
        ThrowSEInvalidArgument(kAEOrvexOptimizerUnit, __LINE__);
    }
    const uint32_t mask = m_context->GetProperty(kOptimizerDumpMaskProperty)->GetUInt32Value();
    const bool isQuery = statement->GetNodeType() == AE_NT_QUERY;
    // Exactly "Y": "y", "YES" or nothing switch both passes off. Another kind of value throws here,
    // before any pass has run.
    const bool optimize = isQuery && *m_context->GetProperty(kOptimizerSwitchProperty)->GetWStringValue() ==
                                         Support::orvex_wstring(u"Y");
    // The dumps hold the statement's literals: written only where the log directory allows them.
    Support::AutoPtr<AETreeLog> log;
    if (mask != 0 && AETreeLog::HasDumpDirectory()) {
        log.reset(new AETreeLog(Support::orvex_wstring(u"AETree.log")));
    }
    if (optimize) {
        CheckOperationCanceled(*m_cancelFlag);
        AEReorderer(m_context).Optimize(statement);
        Dump(log.get(), mask, kOptimizerDumpReorderBit, "Post-ReOrder", "AETreePostReOrder.dot", statement);
        AEFilterOptimizer(m_context, m_passdownInformation, m_cancelFlag).Optimize(statement);
        Dump(log.get(), mask, kOptimizerDumpFilterBit, "Post-Optimize", "AETreePostOptimize.dot", statement);
    }
    if (m_factory != nullptr) {
        m_factory->SetParameterSetCount(m_count);
        AEPassdownOpOptimizer(m_factory).Optimize(statement);
        Dump(log.get(), mask, kOptimizerDumpPassdownBit, "Post-Passdown", "AETreePostPassdown.dot",
             statement);
    }
}

void AEOrvexOptimizer::Dump(AETreeLog* log, uint32_t mask, uint32_t bit, const char* label,
                            const char* graphVizFile, AEStatement* statement) {
    if (log == nullptr || (mask & bit) == 0) {
        return;
    }
    const std::string header = std::string(label) + " " + std::string(58, '=');
    log->LogTrace("Orvex::SQLEngine", "AEOrvexOptimizer", "Optimize", "%s", header.c_str());
    log->LogAETree(statement);
    if ((mask & kOptimizerDumpGraphVizBit) != 0) {
        Support::AutoPtr<Support::TextFile> file = AETreeLog::OpenGraphVizFile(graphVizFile);
        if (file != nullptr) {
            AETreeLog::WriteAETreeGraphViz(*file, statement);
        }
    }
}

}  // namespace Orvex::SQLEngine
