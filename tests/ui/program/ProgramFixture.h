#pragma once
// The program as main puts it together: the real main window (the scripted logon's Administrator
// "admin", edition 4) with the program's assembly. A project is opened the way a user opens one,
// through Project > "&Open..." and the project manager, so that the program's own project store
// holds it; panels are added through Configure > "Add &Panel".
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include "ui/tree/ProjectTreeModel.h"
#include <QTreeView>
#include <QTreeWidget>

#include <memory>

#include "../windows/MainWindowHarness.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "RelationMemberSelection.h"
#include "ReportReadBack.h"
#include "foundation/RegIniObj.h"
#include "foundation/TovraFiles.h"
#include "panels/TovraPanel.h"
#include "projects/ProjectManager.h"
#include "projects/windows/FormProject.h"
#include "projects/windows/FormProjectName.h"
#include "properties/inspector/FormObjectInspector.h"
#include "properties/inspector/PropTextEditors.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/relations/windows/FormBaseRelation.h"
#include "ui/startup/AppContext.h"
#include "ui/tree/TreeNodes.h"
#include "ui/windows/FormQORV.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MenuStateApply.h"

namespace qorv::test {

// A new project through the project manager of Management > Project, opened at its first version.
inline void NewProjectThroughTheManager(TFormQORV &Window, const QString &Name)
{
    OnModalOf<TFormProject>([Name](TFormProject *Manager) {
        OnModalOf<TFormProjectName>([Name](TFormProjectName *Project) {
            Project->edProjectName->setText(Name);
            Project->BitBtnOk->click();
        });
        Manager->btnNew->click();
        ASSERT_GT(Manager->lvVersion->topLevelItemCount(), 0);
        Manager->lvVersion->setCurrentItem(Manager->lvVersion->topLevelItem(0));
        Manager->btnOpen->click();
    });
    FindMenuItem(Window, QStringLiteral("mnuManageProject"))->trigger();
    ASSERT_EQ(Window.ProjectView().TreeModel()->index(0, 0).data().toString(), Name);
}

// Adds "Name=value" lines to the program's settings, as a service technician edits its file (the
// program reads the file afresh at every use).
inline void AddProgramSettings(const QStringList &Lines)
{
    ASSERT_TRUE(RegIniObj);
    const QString fileName = RegIniObj->FileName();
    QFile file(fileName);
    QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    const QByteArray section = "[Settings]";
    if (!text.contains(section))
        text.prepend(section + '\n');
    text.insert(text.indexOf(section) + section.size(), '\n' + Lines.join('\n').toUtf8());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), text.size());
}

// Settings the program reads once, when it starts ("Name=value" lines): written by a harness's
// Prepare, before the program is made, into the settings file of the harness's configuration folder.
inline void PresetProgramSettings(const QStringList &Lines)
{
    const QString settings = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Orvel/Zelvane.ini");
    QDir().mkpath(QFileInfo(settings).path());
    QFile file(settings);
    if (file.open(QIODevice::WriteOnly))
        file.write("[Settings]\n" + Lines.join(u'\n').toUtf8() + '\n');
}

// The text of a previewed report, as its PDF export holds it.
inline QString ReportPreviewText(QWidget *Window)
{
    auto *preview = qobject_cast<ReportPreviewDialog *>(Window);
    if (!preview)
        return {};
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    preview->SetFileChooser([pdf](const QString &, const QString &, const QString &) { return pdf; });
    preview->ExportPdf();
    return PdfText(pdf);
}

// Opens the text editor of the row of the property Name of an inspector and types Text into it, as
// a user does; the value is not taken yet.
inline void TypeIntoRow(TFormObjectInspector &Inspector, const QString &Name, const QString &Text)
{
    TPropBase *object = Inspector.CurrentObject();
    ASSERT_TRUE(object);
    int row = -1;
    for (int i = 0; i < object->GetPropertyCount(); ++i)
        if (object->GetPropertyName(i) == Name)
            row = i;
    ASSERT_GE(row, 0) << Name.toStdString();
    Inspector.SelectRow(row);
    ASSERT_EQ(Inspector.OpenEditor(), Inspector.TextEditor());
    Inspector.TextEditor()->selectAll();
    QTest::keyClicks(Inspector.TextEditor(), Text);
}

// Types Text into the row of the property Name of an inspector, as a user does, and has it taken.
inline void TypeIntoInspector(TFormObjectInspector &Inspector, const QString &Name, const QString &Text)
{
    ASSERT_NO_FATAL_FAILURE(TypeIntoRow(Inspector, Name, Text));
    Inspector.CommitEditors();
}

class TProgramFixture : public ::testing::Test
{
protected:
    TProgramFixture() = default;
    // The window as Setup starts it.
    explicit TProgramFixture(THarnessSetup Setup) : Harness(std::move(Setup)) {}

    void SetUp() override
    {
        ASSERT_TRUE(Harness.Active);
        Assembly = std::make_unique<TProgramAssembly>(Harness.Window());
    }
    void TearDown() override { Assembly.reset(); }

    TFormQORV &Window() { return Harness.Window(); }
    TMainWindowProject &View() { return Harness.Window().ProjectView(); }
    TProjectTreeModel &Tree() { return *View().TreeModel(); }
    QModelIndex Root() { return Tree().index(0, 0); }
    static QString ProjectsDir() { return StartedTovraFiles().ProjectsDir(); }

    // The menu item; a failure when the user cannot reach it (missing, hidden or disabled, itself or a
    // menu above it).
    QAction *Reachable(const QString &Name)
    {
        QAction *item = FindMenuItem(Window(), Name);
        EXPECT_TRUE(item) << Name.toStdString();
        if (!item)
            return nullptr;
        for (QAction *step = item; step;) {
            EXPECT_TRUE(step->isEnabled() && step->isVisible()) << Name.toStdString() << " at "
                                                                << step->objectName().toStdString();
            QAction *above = nullptr;
            for (QObject *holder : step->associatedObjects())
                if (auto *menu = qobject_cast<QMenu *>(holder); menu && menu->menuAction() != step)
                    above = menu->menuAction();
            step = above;
        }
        return item;
    }
    // The item can be chosen: it and every menu above it are visible and enabled.
    bool Offered(const QString &Name)
    {
        QAction *item = FindMenuItem(Window(), Name);
        for (QAction *step = item; step;) {
            if (!step->isEnabled() || !step->isVisible())
                return false;
            QAction *above = nullptr;
            for (QObject *holder : step->associatedObjects())
                if (auto *menu = qobject_cast<QMenu *>(holder); menu && menu->menuAction() != step)
                    above = menu->menuAction();
            step = above;
        }
        return item != nullptr;
    }
    // Chooses the menu item as the user does.
    void Choose(const QString &Name)
    {
        if (QAction *item = Reachable(Name))
            item->trigger();
    }

    // Makes project Name in the projects folder, then opens it with Project > "&Open...".
    void OpenNewProject(const QString &Name)
    {
        TProjectManager maker(*Window().Context().Users(), *Window().Context().Project(), ProjectsDir());
        maker.Dialogs.AskProjectName = [Name] { return std::optional<QString>(Name); };
        ASSERT_TRUE(maker.NewProject());
        OpenThroughTheManager(Name);
    }
    // Opens project Name with Project > "&Open...".
    void OpenThroughTheManager(const QString &Name)
    {
        bool listed = false;
        OnModalOf<TFormProject>([&](TFormProject *Manager) {
            const QList<QTreeWidgetItem *> found = Manager->lvProject->findItems(Name, Qt::MatchExactly);
            listed = !found.isEmpty();
            if (listed)
                Manager->lvProject->setCurrentItem(found.first());
            Manager->OpenProjectClick();
            if (Manager->isVisible())
                Manager->reject();
        });
        Choose(QStringLiteral("mnuOpenProject"));
        ASSERT_TRUE(listed) << Name.toStdString();
        ASSERT_EQ(Root().data().toString(), Name);
    }
    // Project "Harbour" with the addressable PANEL1 (Configure > "Add &Panel" > RuvoA) current and a
    // smoke detector at loop 1, address 5.
    void OpenProjectWithDetector()
    {
        OpenNewProject(QStringLiteral("Harbour"));
        ASSERT_FALSE(HasFatalFailure());
        AddPanel(QStringLiteral("mnuAddTovraSmall"));
        AddressablePanel = View().Panels().CurrentTovraPanel();
        ASSERT_TRUE(AddressablePanel);
        ASSERT_EQ(AddressablePanel->GetPanelName(), QStringLiteral("PANEL1"));
        Detector = AddressablePanel->Devices().CreateDevice({1, 5, 1, true, Ord(TDeviceModel::Wexo_M01)});
        ASSERT_TRUE(Detector);
    }
    // Adds a panel on the project node with Configure > "Add &Panel" > Item; its node is selected.
    void AddPanel(const QString &Item)
    {
        View().SelectNode(Root());
        Choose(Item);
    }
    // The first node under Start with Code, selected as a click does: its branch is open first.
    void SelectCode(int Code, const QModelIndex &Start)
    {
        const QModelIndex node = FindByCode(Start, Code);
        ASSERT_TRUE(node.isValid()) << Code;
        for (QModelIndex above = node.parent(); above.isValid(); above = above.parent())
            View().Tree()->expand(above);
        View().SelectNode(node);
    }
    // The node of a panel by its caption.
    QModelIndex PanelNode(const QString &Name)
    {
        for (const QModelIndex &node : Tree().FindNodes(Name))
            if (PanelNodeOf(node) == node)
                return node;
        return {};
    }
    // Selects the tree node of PANEL1 with Code; the editor it opens is driven by Drive.
    template <class Form>
    void OpenFromTree(int Code, const std::function<void(Form *)> &Drive)
    {
        bool opened = false;
        OnModalOf<Form>([&](Form *Editor) {
            opened = true;
            Drive(Editor);
            Editor->accept();
        });
        SelectCode(Code, PanelNode(QStringLiteral("PANEL1")));
        EXPECT_TRUE(opened) << Code;
        EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
    }
    // The member names of a list of an editor, in list order.
    static QStringList MemberNames(const TFormBaseRelation &Editor, TRelationList Which)
    {
        QStringList names;
        for (const TRelationRow &row : Editor.Model().Rows(Which))
            names << row.MemberName;
        return names;
    }
    // Selects the row of MemberName in a source list and adds it to the current relation.
    static void AddMember(TFormBaseRelation &Editor, TRelationList Source, const QString &MemberName)
    {
        SelectMember(Editor, Source, MemberName);
        Editor.AddSelectedItems(Source);
    }

    QString SelectedCaption() { return View().SelectedNode().data().toString(); }
    // The texts shown to the user so far, after the posted messages have run.
    QStringList ShownTexts()
    {
        QCoreApplication::processEvents();
        return Harness.Prompter.Texts();
    }

    TMainWindowHarness Harness;
    std::unique_ptr<TProgramAssembly> Assembly;
    // Those of OpenProjectWithDetector.
    TTovraPanel *AddressablePanel = nullptr;
    TPropDevice *Detector = nullptr;
};

} // namespace qorv::test
