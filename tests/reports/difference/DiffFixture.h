/*
 * Builds two loaded panels in a temporary folder and turns their difference report into text that
 * a test can compare. SetUp loads the device database and points the globals EditionCode,
 * DefaultDevices and TovraFiles at values of the fixture. OpenPanels then writes and loads the
 * documents behind Expected and Actual, and must run before a report is built, since Report
 * dereferences both. A test changes the panel objects, or the files through SyncDocuments, and
 * reads the outcome with Body or Section.
 */
#pragma once
// Two addressable panels of one project version for the difference report: the project's (".XML")
// and the one read from the panel (".ACT"), with the built-in device database for their devices.
#include "documents/DefaultTovraPanel.h"
#include "documents/ITovraPanel.h"
#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "panels/DefaultDevices.h"
#include "panels/PropDevice.h"
#include "panels/TovraModels.h"
#include "properties/Conversions.h"
#include "reports/difference/TovraDiffData.h"
#include "reports/difference/TovraDiffReport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScopedValueRollback>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace qorv::test {

// The order of the members matters: they are destroyed in reverse, so FilesScope and DatabaseScope
// restore the globals before Files and Database go, and Project outlives the Files that were given
// its address.
class DiffFixture : public ::testing::Test
{
protected:
    using TEdit = std::function<void(const ITovraPanel::IXMLTovraPanel &)>;

    QTemporaryDir Dir;
    TProjectFolder Project;
    std::unique_ptr<TTovraFiles> Files;
    // Optional because a rollback sets its variable on construction, which has to wait until SetUp
    // has made the object.
    std::optional<QScopedValueRollback<TTovraFiles *>> FilesScope;
    std::optional<QScopedValueRollback<quint8>> EditionScope;
    TDefaultDevices Database;
    std::optional<QScopedValueRollback<TDefaultDevices *>> DatabaseScope;
    std::unique_ptr<TTovraPanel> Expected, Actual;
    const QString Name = QStringLiteral("P1");

    void SetUp() override
    {
        EditionScope.emplace(EditionCode, quint8(4));
        {
            // The database is read through a file service of its own. The inner block ends its
            // use: scope is destroyed before tables, so the global does not keep a dangling
            // pointer.
            TTovraFiles tables(QStringLiteral(QORV_DATA_DIR "/devicedb"));
            QScopedValueRollback<TTovraFiles *> scope(TovraFiles, &tables);
            Database.SetFamily(4);
            Database.LoadDatabase();
        }
        DatabaseScope.emplace(DefaultDevices, &Database);
        TResStrings::TSources english;
        english.LocaleId = [] { return 1033u; };
        Files = std::make_unique<TTovraFiles>(Dir.path(), english);
        Project.SetFolder(Dir.path() + QLatin1Char('/'));
        Files->SetProject(&Project);
        FilesScope.emplace(TovraFiles, Files.get());
    }
    void TearDown() override
    {
        // The panels go while the globals still point at the fixture's objects; the rollbacks run
        // later, when the fixture itself is destroyed.
        Actual.reset();
        Expected.reset();
    }

    // Both panels of Model from the new document, the project's with that database version; the
    // read one starts as a copy of the project's document.
    void OpenPanels(TPanelType Model = TPanelType::TarnE, const QString &DatabaseVersion = QStringLiteral("14"))
    {
        Write(Files->PanelXmlPath(Name), ITovraPanel::BuildDefaultTovraPanelXml(Name, PanelTypeToStr(Model)));
        Expected = Open(Model, Files->PanelXmlPath(Name));
        // Set and saved before the copy below, so that the ".ACT" document carries the same
        // version.
        Expected->Panel().SetDatabase_Version(DatabaseVersion);
        ASSERT_TRUE(Expected->Save());
        // QFile::copy does not overwrite, and a test may open panels more than once.
        QFile::remove(Files->PanelActualPath(Name));
        ASSERT_TRUE(QFile::copy(Files->PanelXmlPath(Name), Files->PanelActualPath(Name)));
        Actual = Open(Model, Files->PanelActualPath(Name));
    }

    // Makes the ".ACT" document a copy of the ".XML" one, then edits each.
    void SyncDocuments(const TEdit &EditActual = {}, const TEdit &EditExpected = {})
    {
        // The copy is taken from the file on disk, so a test that wants a change to Expected in
        // both documents saves it first.
        QFile::remove(Files->PanelActualPath(Name));
        ASSERT_TRUE(QFile::copy(Files->PanelXmlPath(Name), Files->PanelActualPath(Name)));
        for (const auto &[path, edit] : {std::pair{Files->PanelActualPath(Name), EditActual},
                                         std::pair{Files->PanelXmlPath(Name), EditExpected}}) {
            // Calling an empty std::function would throw; without an edit the document stays as it
            // is.
            if (!edit)
                continue;
            const ITovraPanel::IXMLTovraPanel root = ITovraPanel::LoadTovraPanel(path);
            edit(root);
            root.OwnerDocument()->SaveToFile();
        }
    }

    TPropDevice *AddDevice(TTovraPanel &Panel, int Loop, int Address, TDeviceModel Model = TDeviceModel::Wexo_M01)
    {
        return Panel.Devices().CreateDevice({Loop, Address, 1, true, Ord(Model)});
    }

    TReportDoc Report()
    {
        TDiffReportOptions options;
        options.ProjectName = QStringLiteral("Job");
        options.PanelName = Name;
        options.Now = [] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8)); };
        return BuildTovraDiffReport(*Actual, *Expected, options);
    }
    // The body of the report's dump, from the "Panel Configuration" heading on.
    QString Body()
    {
        const QString dump = Report().dump();
        return dump.mid(dump.indexOf(QStringLiteral("heading 11 \"Panel Configuration\"")));
    }
    // The dump lines from the heading Section up to the next heading.
    QString Section(const QString &Heading)
    {
        return SectionOf(Body(), Heading);
    }
    static QString SectionOf(const QString &Body, const QString &Heading)
    {
        // The opening quote keeps "Zone Configuration" from matching inside "NAC Zone
        // Configuration", and the closing quote with the line end keeps "Loop" from matching a
        // longer heading.
        const QString start = QStringLiteral("heading 11 \"%1\"\n").arg(Heading);
        const int from = Body.indexOf(start);
        if (from < 0)
            return QStringLiteral("(no section)");
        const int to = Body.indexOf(QStringLiteral("heading "), from + start.size());
        return Body.mid(from + start.size(), to < 0 ? -1 : to - from - start.size());
    }

private:
    static void Write(const QString &Path, const QByteArray &Bytes)
    {
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
    }
    static std::unique_ptr<TTovraPanel> Open(TPanelType Model, const QString &Path)
    {
        // EXPECT is used because the ASSERT macros need a function that returns void.
        std::unique_ptr<TTovraPanel> panel = CreateTovraPanel(Model);
        EXPECT_TRUE(panel->LoadFromFile(Path));
        panel->CreateProperties();
        return panel;
    }
};

} // namespace qorv::test
