#pragma once
// The project report: the project's own data, then its regions, sites and panels as the project file
// holds them, indented by depth. Nameless regions and sites are how the project store keeps a
// region's own panel, a stand-alone site and a stand-alone panel; they print as such.
#include "reportengine/ReportDoc.h"
#include "reportengine/ReportService.h"

#include <functional>

namespace qorv {

class TPropProject;

inline constexpr const char *ProjectReportKind = "Project";

// The report of the project file DataFile (Project.XML). A file that cannot be read raises the
// document layer's error, with its line.
TReportDoc BuildProjectReport(const QString &DataFile, const TReportDoc::Clock &Now = {});

// The main window's project report command: saves the project, previews the report of DataFile
// through Preview (which shows the waiting notice and closes it as the report shows), shows the
// message of any failure through ShowError, and in every case logs "Project Report: " and the
// project's name for UserName.
void RunProjectReport(TPropProject &Project, const QString &UserName, const QString &DataFile,
                      const std::function<void(const TReportRequest &)> &Preview,
                      const std::function<void(const QString &)> &ShowError);

} // namespace qorv
