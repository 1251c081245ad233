#include "diagnostics/DiagnosticsRegistry.h"

#include "diagnostics/AnalogStatus.h"
#include "diagnostics/LoopProgress.h"
#include "diagnostics/MappingError.h"
#include "diagnostics/MessageCounter.h"
#include "diagnostics/PanelStatus.h"

namespace qorv {

TDiagnosticsRegistry::TDiagnosticsRegistry() = default;
TDiagnosticsRegistry::~TDiagnosticsRegistry() = default;

namespace {

std::unique_ptr<TDiagnosticsRegistry> &Current()
{
    static std::unique_ptr<TDiagnosticsRegistry> registry = std::make_unique<TDiagnosticsRegistry>();
    return registry;
}

} // namespace

TDiagnosticsRegistry &DiagnosticsRegistry() { return *Current(); }

std::unique_ptr<TDiagnosticsRegistry> ReplaceDiagnosticsRegistry(std::unique_ptr<TDiagnosticsRegistry> Replacement)
{
    if (!Replacement)
        Replacement = std::make_unique<TDiagnosticsRegistry>();
    std::swap(Current(), Replacement);
    return Replacement;
}

void SetReportDataParser(TReportDataKind Kind, IReportDataParser *Parser)
{
    DiagnosticsRegistry().ReportData[size_t(Kind)] = Parser;
}

IReportDataParser *ReportDataParser(TReportDataKind Kind) { return DiagnosticsRegistry().ReportData[size_t(Kind)]; }

} // namespace qorv
