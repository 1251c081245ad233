/*
 * Keeps the one registry that owns the diagnostics managers and gives access to it. Managers look
 * up their slot here on each Instance() call, so swapping the registry swaps them all at once.
 * References taken before a swap still point into the old registry and last only as long as its
 * new owner keeps it.
 */
#include "diagnostics/DiagnosticsRegistry.h"

#include "diagnostics/AnalogStatus.h"
#include "diagnostics/LoopProgress.h"
#include "diagnostics/MappingError.h"
#include "diagnostics/MessageCounter.h"
#include "diagnostics/PanelStatus.h"
#include "foundation/TovraFiles.h"

namespace qorv {

// Defined here because destroying the unique_ptr members needs the complete manager types, which
// the header only declares.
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
    // Keeps the registry non-null, as DiagnosticsRegistry() dereferences it unchecked.
    if (!Replacement)
        Replacement = std::make_unique<TDiagnosticsRegistry>();
    std::swap(Current(), Replacement);
    return Replacement;
}

namespace {

using TPanelPath = QString (TTovraFiles::*)(const QString &) const;

template <class Manager>
void FollowRename(Manager *Held, const TTovraFiles &Files, TPanelPath Path, const QString &OldName,
                  const QString &NewName)
{
    // A manager holding another panel's file, or none, is left alone. For a new name SetFileName
    // loads from disk, so unsaved changes are dropped, and a missing file would be created empty:
    // the files must be renamed before this runs.
    if (Held && Held->FileName() == (Files.*Path)(OldName))
        Held->SetFileName((Files.*Path)(NewName));
}

} // namespace

void FollowPanelRename(const TTovraFiles &Files, const QString &OldName, const QString &NewName)
{
    TDiagnosticsRegistry &registry = DiagnosticsRegistry();
    FollowRename(registry.PanelStatus.get(), Files, &TTovraFiles::PanelLoopStatusPath, OldName, NewName);
    FollowRename(registry.LoopProgress.get(), Files, &TTovraFiles::PanelLoopProgressPath, OldName, NewName);
    FollowRename(registry.MappingError.get(), Files, &TTovraFiles::PanelMappingErrorsPath, OldName, NewName);
    FollowRename(registry.MessageCounter.get(), Files, &TTovraFiles::PanelMessageCountersPath, OldName, NewName);
    FollowRename(registry.AnalogStatus.get(), Files, &TTovraFiles::PanelAnalogStatusPath, OldName, NewName);
}

void SetReportDataParser(TReportDataKind Kind, IReportDataParser *Parser)
{
    DiagnosticsRegistry().ReportData[size_t(Kind)] = Parser;
}

IReportDataParser *ReportDataParser(TReportDataKind Kind) { return DiagnosticsRegistry().ReportData[size_t(Kind)]; }

} // namespace qorv
