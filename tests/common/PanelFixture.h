/*
 * Swaps the globals that panel code reads, the file catalogue and the panel services, for test
 * objects while a test runs, and puts the old ones back afterwards. SetUp installs them, so a
 * derived fixture that overrides it has to call it before opening panels. UI calls and report
 * calls land in one list, which lets a test check their order. Open writes a document into the
 * temporary folder and loads a panel from it.
 */
#pragma once
// A project folder with the file-name catalogue pointing at it, a recording UI and report service,
// and first-family panels loaded from the default documents.
#include "documents/DefaultConvPanels.h"
#include "foundation/TovraFiles.h"
#include "panels/ConvPanel.h"
#include "panels/PanelServices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScopedValueRollback>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace qorv::test {

// The panels' UI and prompter in one list: what they said is "message:" and its text.
class TRecordingUi : public IPanelUi, public TCollectingPrompter
{
public:
    QStringList Calls;
    void Information(const QString &, const QString &Text) override { Calls.append("message:" + Text); }
    void Warning(const QString &, const QString &Text) override { Calls.append("message:" + Text); }
    void Error(const QString &, const QString &Text) override { Calls.append("message:" + Text); }
    void SetBusyCursor() override { Calls.append("busy"); }
    void RestoreCursor() override { Calls.append("restore"); }
    void ShowWaitingNotice() override { Calls.append("notice"); }
    void CloseWaitingNotice() override { Calls.append("close"); }
    void SetMainWindowEnabled(bool Enabled) override { Calls.append(Enabled ? "enable" : "disable"); }
};

// Notes each request and produces no report. Preview can be made to throw through Fail;
// PrepareAndSave looks at neither Fail nor OnReady and returns true.
class TRecordingReports : public IReportService
{
public:
    std::vector<TPanelReportRequest> Previews;
    std::vector<std::pair<TPanelReportRequest, QString>> Saves;
    TRecordingUi *Ui = nullptr;
    bool Fail = false;
    bool Preview(const TPanelReportRequest &Request) override
    {
        if (Ui)
            Ui->Calls.append("preview");
        Previews.push_back(Request);
        // The callback runs after the request is noted and before Fail is looked at, so a preview
        // that throws has already signalled ready.
        if (Request.OnReady)
            Request.OnReady();
        if (Fail)
            throw std::runtime_error("report failed");
        return true;
    }
    bool PrepareAndSave(const TPanelReportRequest &Request, const QString &FileName) override
    {
        if (Ui)
            Ui->Calls.append("save");
        Saves.emplace_back(Request, FileName);
        return true;
    }
};

class PanelFixture : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    TProjectFolder Project;
    std::unique_ptr<TTovraFiles> Files;
    // Declared after Files so that it is destroyed first: TovraFiles gets its old value back while
    // the catalogue it pointed to still exists.
    std::unique_ptr<QScopedValueRollback<TTovraFiles *>> FilesScope;
    TRecordingUi Ui;
    TRecordingReports Reports;
    TPanelServices SavedServices;

    void SetUp() override
    {
        TResStrings::TSources english;
        english.LocaleId = [] { return 1033u; };
        Files = std::make_unique<TTovraFiles>(Dir.path(), english);
        Project.SetFolder(Dir.path() + "/");
        Files->SetProject(&Project);
        FilesScope = std::make_unique<QScopedValueRollback<TTovraFiles *>>(TovraFiles, Files.get());
        // Copied before the assignments below, since TearDown writes this copy back; taken later,
        // it would keep pointers to this fixture's own members.
        SavedServices = PanelServices();
        Reports.Ui = &Ui;
        PanelServices().Ui = &Ui;
        PanelServices().Prompter = &Ui;
        PanelServices().Reports = &Reports;
        PanelServices().CurrentProjectName = [] { return QStringLiteral("Project X"); };
        PanelServices().ProjectObjectName = [] { return QStringLiteral("Project Object"); };
    }
    void TearDown() override { PanelServices() = SavedServices; }

    QString XmlPath(const QString &name) const { return Files->PanelXmlPath(name); }

    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // ASSERT_TRUE leaves only this function, so after a failure here Open still goes on to
        // load.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A panel of class P loaded from a new document of its model, its properties created.
    template <class P>
    std::unique_ptr<P> Open(const QString &name, const QByteArray &xml)
    {
        Write(XmlPath(name), xml);
        auto panel = std::make_unique<P>();
        EXPECT_TRUE(panel->LoadFromFile(XmlPath(name))) << panel->GetLastErrorText().toStdString();
        panel->CreateProperties();
        return panel;
    }
};

} // namespace qorv::test
