#pragma once
// A data folder as the program finds it: the administrator "admin" (password "admin") and one
// project of addressable panels of 500 devices each (the benchmark panel of ConfigurationBenchPanel.h),
// for the benchmarks that run the built program as a process.
#include <QString>
#include <QTemporaryDir>

namespace qorv {

class TBenchDataFolder
{
public:
    TBenchDataFolder(const QString &ProjectName, int PanelCount);

    // "PANEL01" and on, the panels' names in the project.
    static QString PanelName(int Number);

    bool Ready() const { return FReady; }
    // The data folder and the project's version folder, each ending in "/".
    const QString &Data() const { return FData; }
    const QString &ProjectFolder() const { return FProjectFolder; }

private:
    QTemporaryDir FDir;
    QString FData;
    QString FProjectFolder;
    bool FReady = false;
};

} // namespace qorv
