/*
 * Lays out a temporary data folder with a user file, a project file and the files of the requested
 * panels. The constructor does all the work in order: it takes the bytes of one benchmark panel,
 * creates the account and the project, then inserts the panels one by one and gives each the same
 * document. A step that is checked and fails ends the constructor early, so callers must ask
 * Ready() before using the folder.
 */
#include "BenchDataFolder.h"

#include "ConfigurationBenchPanel.h"
#include "foundation/BuiltinFiles.h"
#include "foundation/StringCipher.h"
#include "projects/PanelFiles.h"
#include "projects/ProjectUser.h"
#include "projects/PropProject.h"
#include "projects/Users.h"

#include <QDir>
#include <QFile>

namespace qorv {

QString TBenchDataFolder::PanelName(int Number)
{
    // Two digits are the least width: 7 gives "PANEL07" and 100 gives "PANEL100".
    return QStringLiteral("PANEL%1").arg(Number, 2, 10, QLatin1Char('0'));
}

TBenchDataFolder::TBenchDataFolder(const QString &ProjectName, int PanelCount)
{
    FData = FDir.path() + u'/';
    FProjectFolder = FData + QStringLiteral("Projects/") + ProjectName + QStringLiteral("/01_00_00/");
    QByteArray panelXml;
    {
        // The document lies in a temporary folder owned by bench, so its bytes are copied out
        // before this block ends and the folder goes.
        const TBenchPanel bench = MakeBenchPanel();
        QFile file(bench.DocumentFile);
        if (!file.open(QIODevice::ReadOnly))
            return;
        panelXml = file.readAll();
    }
    QDir().mkpath(FProjectFolder);
    InitStringCipher();
    TUsers users;
    users.LoadFromFile(FData + QStringLiteral("Users.XML"));
    users.Reload();
    users.AddUser(TAuthority::Administrator, {{QStringLiteral("User_Name"), QStringLiteral("admin")},
                                              {QStringLiteral("Password"), QStringLiteral("admin")},
                                              {QStringLiteral("Change_Password"), QStringLiteral("No")}});
    users.AddProject(0, ProjectName);
    WriteTextFileIfMissing(FProjectFolder + QStringLiteral("Project.XML"),
                           DefaultProjectXml(ProjectName, QStringLiteral("01_00_00")));
    const TProjectUserStandIn maker(TAuthority::Administrator);
    TPropProject project;
    project.SetUser(&maker);
    if (!project.OpenProjectFile(FProjectFolder + QStringLiteral("Project.XML")))
        return;
    project.SetFolder(FProjectFolder);
    for (int n = 1; n <= PanelCount; ++n) {
        const QString name = PanelName(n);
        // The first panel brings the region with it; later ones join it, panel 2 with the last
        // argument 1.
        if (!(n == 1 ? project.InsertPanelInNewRegion(0, name, TPanelType::RuvoB)
                     : project.InsertPanel(0, 0, TPanelType::RuvoB, name, n - 1))
            || !WritePanelFiles(FProjectFolder, TPanelType::RuvoB, name))
            return;
        // Comes after WritePanelFiles, so that the benchmark document is what remains under the
        // panel's name.
        QFile file(FProjectFolder + name + QStringLiteral(".XML"));
        if (!file.open(QIODevice::WriteOnly) || file.write(panelXml) != panelXml.size())
            return;
    }
    FReady = true;
}

} // namespace qorv
