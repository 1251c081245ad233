// The help a user meets in the assembled program, with the pages the program ships: every node of a
// project with a region, a site and a panel of each family shows a page in the help pane, so does
// every row a user can select in the main window, the loop device window and the user manager, and
// so does every tab of a conventional front; every Help button, Help menu item and F1 opens a page
// of the full help. A topic without a page would show "Topic not available".
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <memory>

#include "ProgramFixture.h"
#include "diagnostics/windows/FormActualExpected.h"
#include "diagnostics/windows/FormDeviceMismatches.h"
#include "diagnostics/windows/FormDiagnostics.h"
#include "diagnostics/windows/FormMap.h"
#include "projects/windows/FormUserMgr.h"
#include "properties/helppane/FormWebHelp.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/relations/windows/FormBaseRelation.h"
#include "ui/relations/windows/FormZone.h"
#include "ui/windows/FormEvNotificationMultiSelect.h"
#include "ui/HelpPaths.h"
#include "ui/tree/NodeViewPlan.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

const QString NoTopic = QStringLiteral("Topic not available");

// What a help browser shows: the page's file name and its text.
struct TShownPage
{
    QString File, Text;
};

TShownPage Shown(QTextBrowser *Browser)
{
    return {Browser->source().fileName(), Browser->toPlainText().trimmed()};
}

// A page of the help is shown, not the notice of a missing one.
::testing::AssertionResult ShowsAPage(const TShownPage &Page)
{
    if (Page.Text.isEmpty() || Page.Text == NoTopic || Page.File.isEmpty())
        return ::testing::AssertionFailure() << "no page: \"" << Page.Text.toStdString() << '"';
    return ::testing::AssertionSuccess();
}

// A page of the full help's topics is shown: a page, and not its contents.
::testing::AssertionResult ShowsATopic(const TShownPage &Page)
{
    if (Page.File == QLatin1String("index.html"))
        return ::testing::AssertionFailure() << "the contents instead of a topic";
    return ShowsAPage(Page);
}

// The page the help window shows; the window is closed.
TShownPage ViewerPage()
{
    THelpViewer *viewer = HelpViewer();
    const TShownPage page = viewer->isVisible() ? Shown(viewer->Browser()) : TShownPage{};
    delete viewer;
    return page;
}

// Selects each row of the inspector's object in turn; the rows that show no page, as
// "Where object.property: address".
QStringList RowsWithoutAPage(TFormObjectInspector &Inspector, const QString &Where)
{
    QStringList missing;
    TPropBase *object = Inspector.CurrentObject();
    if (!object)
        return missing;
    for (int row = 0; row < object->GetPropertyCount(); ++row) {
        Inspector.SelectRow(row);
        if (!ShowsAPage(Shown(Inspector.HelpPane()->Browser())))
            missing << Where + u' ' + object->Name() + u'.' + object->GetPropertyName(row) + QStringLiteral(": ")
                           + Inspector.HelpPane()->Topic();
    }
    return missing;
}

// Clicks an item of a list as the user does.
void ClickItem(QListWidget *List, int Row)
{
    QListWidgetItem *item = List->item(Row);
    List->scrollToItem(item);
    QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(item).center());
}

// In the loop device window, on each of its tabs: every model of the model list clicked, then put on
// the loop, its rows walked and taken off again. What shows no page, as RowsWithoutAPage gives it.
QStringList LoopDeviceWindowWithoutAPage(TFormConfig &Window)
{
    QStringList missing;
    for (int page = 0; page < Window.Pages()->count(); ++page) {
        if (!Window.Pages()->isTabVisible(page))
            continue;
        Window.Pages()->setCurrentIndex(page);
        const int tab = Window.CurrentTab();
        QListWidget *models = Window.ModelList(tab);
        for (int item = 0; item < models->count(); ++item) {
            const QString model = models->item(item)->text();
            ClickItem(models, item);
            if (!ShowsAPage(Shown(Window.Inspector()->HelpPane()->Browser())))
                missing << QStringLiteral("model list ") + model + QStringLiteral(": ")
                               + Window.Inspector()->HelpPane()->Topic();
            if (!Window.DropModel(0, models->item(item)->data(Qt::UserRole).toInt()))
                continue;
            missing << RowsWithoutAPage(*Window.Inspector(), QStringLiteral("device ") + model);
            Window.DeleteSelectedClick();
        }
    }
    return missing;
}

// A control's text as a page of the help names it: without its mnemonic, its trailing "..." or ":",
// its case or runs of spaces.
QString Normal(QString Text)
{
    Text.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    Text.remove(QStringLiteral("...")).remove(QChar(0x2026));
    Text = Text.simplified();
    if (Text.endsWith(u':'))
        Text.chop(1);
    return Text.trimmed().toLower();
}

// The names a page of the help gives in bold outside its headings: the controls it tells the user to
// choose, and menu paths as "Project > Save As".
QStringList NamedControls(const QString &PageFile)
{
    QFile file(PageFile);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(unreadable page %1)").arg(PageFile)};
    QTextDocument page;
    page.setHtml(QString::fromUtf8(file.readAll()));
    QStringList named;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            continue;
        QString run;
        for (QTextBlock::iterator part = block.begin();; ++part) {
            if (!part.atEnd() && part.fragment().charFormat().fontWeight() >= QFont::Bold) {
                run += part.fragment().text();
                continue;
            }
            if (!run.isEmpty())
                named << run;
            run.clear();
            if (part.atEnd())
                break;
        }
    }
    return named;
}

void AddMenuTexts(const QList<QAction *> &Items, const QString &Path, QSet<QString> &Texts)
{
    for (QAction *item : Items) {
        if (item->isSeparator() || !item->isVisible())
            continue;
        const QString text = Normal(item->text());
        const QString path = Path.isEmpty() ? text : Path + QStringLiteral(" > ") + text;
        Texts << text << path;
        if (item->menu())
            AddMenuTexts(item->menu()->actions(), path, Texts);
    }
}

// What a user can read on the controls Window shows, each of its tabs chosen in turn: buttons, tabs,
// labels, group titles, and the items and paths of its menus, as Normal gives them.
QSet<QString> ControlTexts(QWidget &Window)
{
    QSet<QString> texts;
    // "Unconfigured Devices (actual without expected)" names "Unconfigured Devices" too.
    const auto add = [&texts](const QString &Text) {
        texts << Normal(Text) << Normal(Text.section(QStringLiteral(" ("), 0, 0));
    };
    const auto addShown = [&] {
        for (QWidget *control : Window.findChildren<QWidget *>()) {
            if (!control->isVisible())
                continue;
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                add(button->text());
            else if (auto *label = qobject_cast<QLabel *>(control))
                add(label->text());
            else if (auto *group = qobject_cast<QGroupBox *>(control))
                add(group->title());
            else if (auto *tabs = qobject_cast<QTabBar *>(control))
                // A tab the window shows in some states only (a panel that maps its loops) counts.
                for (int tab = 0; tab < tabs->count(); ++tab)
                    add(tabs->tabText(tab));
        }
    };
    addShown();
    for (QTabWidget *tabs : Window.findChildren<QTabWidget *>()) {
        // The pages that hold these tabs are chosen first.
        for (QWidget *inner = tabs; inner && inner != &Window; inner = inner->parentWidget())
            if (auto *stack = qobject_cast<QStackedWidget *>(inner->parentWidget()))
                if (auto *outer = qobject_cast<QTabWidget *>(stack->parentWidget()))
                    outer->setCurrentWidget(inner);
        for (int page = 0; page < tabs->count(); ++page)
            if (tabs->isTabVisible(page)) {
                tabs->setCurrentIndex(page);
                addShown();
            }
    }
    for (QMenuBar *bar : Window.findChildren<QMenuBar *>())
        AddMenuTexts(bar->actions(), QString(), texts);
    return texts;
}

// Takes the texts of a window opened, past the notices that come first, and closes it; the map's
// comparison window with them.
void TakeTexts(QWidget *Modal, const std::shared_ptr<QSet<QString>> &Texts)
{
    if (qobject_cast<QMessageBox *>(Modal)) {
        Modal->close();
        test::OnModal([Texts](QWidget *Next) { TakeTexts(Next, Texts); });
        return;
    }
    *Texts = ControlTexts(*Modal);
    if (auto *map = qobject_cast<TFormMap *>(Modal)) {
        map->Comparison()->show();
        *Texts += ControlTexts(*map->Comparison());
        map->Comparison()->hide();
    }
    Modal->close();
}

// Project "Harbour" with a region and a site, and on the site the addressable PANEL1, the first-family
// PANEL2 and the second-family PANEL3.
class HelpPages : public test::TProgramFixture
{
protected:
    void SetUp() override
    {
        test::TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        OpenNewProject(QStringLiteral("Harbour"));
        ASSERT_FALSE(HasFatalFailure());
        View().SelectNode(Root());
        Choose(QStringLiteral("mnuAddRegion"));
        Choose(QStringLiteral("MnuAddSite"));
        Site = SelectedCaption();
        for (const char *item : {"mnuAddTovraSmall", "mnuAddKelmA", "mnuAddBromA"}) {
            View().SelectNode(SiteNode());
            Choose(QLatin1String(item));
        }
        for (const char *panel : {"PANEL1", "PANEL2", "PANEL3"})
            ASSERT_TRUE(PanelNode(QLatin1String(panel)).isValid()) << panel;
        ASSERT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
    }

    // The tree is built again with each panel: the site is found by its caption.
    QModelIndex SiteNode() { return Tree().FindNodes(Site).value(0); }
    TFormObjectInspector &Inspector() { return *Window().Inspector(); }
    TShownPage PaneShows() { return Shown(Inspector().HelpPane()->Browser()); }

    // The codes of the nodes of a panel, its own first, depth first.
    QList<int> PanelCodes(const QString &Panel)
    {
        QList<int> codes;
        const std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &Node) {
            if (const auto code = NodeCode(Node))
                codes << *code;
            for (int row = 0; row < Tree().rowCount(Node); ++row)
                walk(Tree().index(row, 0, Node));
        };
        walk(PanelNode(Panel));
        return codes;
    }
    // Selects the node of Panel with Code as a click does.
    void SelectPanelCode(const QString &Panel, int Code) { SelectCode(Code, PanelNode(Panel)); }

    QString Site;
};

// Presses the Help button of the window a node opened and closes it; a notice that comes first is
// closed. The loop device window has no Help button. Seen outlives a node that opens nothing.
void PressHelpOfEditor(QWidget *Modal, const std::shared_ptr<TShownPage> &Seen)
{
    QAbstractButton *help = nullptr;
    if (auto *relation = qobject_cast<TFormBaseRelation *>(Modal))
        help = relation->HelpButton();
    else if (qobject_cast<TFormMap *>(Modal))
        help = Modal->findChild<QAbstractButton *>(QStringLiteral("btnHelp"));
    else if (!qobject_cast<TFormConfig *>(Modal)) {
        Modal->close();
        test::OnModal([Seen](QWidget *Next) { PressHelpOfEditor(Next, Seen); });
        return;
    }
    if (help) {
        help->click();
        *Seen = ViewerPage();
    }
    Modal->close();
}

// Opened, the project is shown in the inspector on its first row, and the help pane shows that row's
// page, whatever it showed before.
TEST_F(HelpPages, AnOpenedProjectShowsThePageOfItsFirstRow)
{
    View().SelectNode(SiteNode());
    OpenThroughTheManager(QStringLiteral("Harbour"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Inspector().CurrentObject(), Window().Context().Project());
    EXPECT_EQ(Inspector().CurrentRow(), 0);
    const QString opened = Inspector().HelpPane()->Topic();
    EXPECT_TRUE(ShowsAPage(PaneShows())) << opened.toStdString();
    Inspector().ShowCurrentRowHelp();
    EXPECT_EQ(Inspector().HelpPane()->Topic(), opened);
}

TEST_F(HelpPages, EveryNodeShowsAPage)
{
    View().SelectNode(Root());
    EXPECT_TRUE(ShowsAPage(PaneShows())) << "project";
    View().SelectNode(SiteNode().parent());
    EXPECT_TRUE(ShowsAPage(PaneShows())) << "region";
    View().SelectNode(SiteNode());
    EXPECT_TRUE(ShowsAPage(PaneShows())) << "site";
    for (const char *panel : {"PANEL1", "PANEL2", "PANEL3"}) {
        for (const int code : PanelCodes(QLatin1String(panel))) {
            SCOPED_TRACE(std::string(panel) + " node " + std::to_string(code));
            const TViewAction action = PlanNodeView(code, 0, EditionCode).Action;
            const bool opensWindow = action == TViewAction::OpenZoneEditor || action == TViewAction::OpenCorrelationEditor
                                     || action == TViewAction::OpenUserKeyEditor || action == TViewAction::OpenDeviceWindow
                                     || action == TViewAction::OpenDeviceMap;
            const auto editor = std::make_shared<TShownPage>();
            if (opensWindow)
                test::OnModal([editor](QWidget *Modal) { PressHelpOfEditor(Modal, editor); });
            SelectPanelCode(QLatin1String(panel), code);
            if (opensWindow) {
                if (action != TViewAction::OpenDeviceWindow) {
                    EXPECT_TRUE(ShowsATopic(*editor));
                }
                continue;
            }
            EXPECT_TRUE(ShowsAPage(PaneShows())) << Inspector().HelpPane()->Topic().toStdString();
        }
    }
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

// The rows of the project, the region, the site, each family's panel and the addressable panel's
// communication settings.
TEST_F(HelpPages, EveryRowANewUserMeetsFirstHasAPage)
{
    const QModelIndex site = SiteNode();
    const struct { QModelIndex Node; const char *Panel; int Code; } nodes[] = {
        {Root(), "", 0}, {site.parent(), "", 1}, {site, "", 2},
        {{}, "PANEL1", 9}, {{}, "PANEL1", 951}, {{}, "PANEL1", 952}, {{}, "PANEL1", 953},
        {{}, "PANEL2", 3}, {{}, "PANEL3", 6},
    };
    for (const auto &node : nodes) {
        if (node.Node.isValid())
            View().SelectNode(node.Node);
        else
            SelectPanelCode(QLatin1String(node.Panel), node.Code);
        TPropBase *object = Inspector().CurrentObject();
        ASSERT_TRUE(object) << node.Panel << ' ' << node.Code;
        for (int row = 0; row < object->GetPropertyCount(); ++row) {
            Inspector().SelectRow(row);
            EXPECT_TRUE(ShowsAPage(PaneShows()))
                << object->Name().toStdString() << '.' << object->GetPropertyName(row).toStdString() << ": "
                << Inspector().HelpPane()->Topic().toStdString();
        }
    }
}

// Every row a user can select, in the main window's inspector (each node's object, each item of the
// event lists), in the loop device window (each model of its lists and a device of each) and in the
// user manager.
TEST_F(HelpPages, EveryRowAUserCanSelectShowsAPage)
{
    QStringList missing;
    for (const char *name : {"PANEL1", "PANEL2", "PANEL3"}) {
        const QString panel = QLatin1String(name);
        for (const int code : PanelCodes(panel)) {
            const QString where = panel + u' ' + QString::number(code);
            const TNodeViewPlan plan = PlanNodeView(code, 0, EditionCode);
            bool opensWindow = true;
            switch (plan.Action) {
            case TViewAction::OpenDeviceWindow:
                test::OnModalOf<TFormConfig>([&missing](TFormConfig *Config) {
                    missing << LoopDeviceWindowWithoutAPage(*Config);
                    Config->accept();
                });
                break;
            case TViewAction::OpenZoneEditor:
            case TViewAction::OpenCorrelationEditor:
            case TViewAction::OpenUserKeyEditor:
            case TViewAction::OpenDeviceMap: test::OnModal([](QWidget *Modal) { Modal->close(); }); break;
            default: opensWindow = false; break;
            }
            SelectPanelCode(panel, code);
            // The circuits of an addressable panel are chosen on their pictures, not in the tree.
            if (plan.Tab == QLatin1String("tsTovraNACs"))
                for (int nac = 1; nac <= 4; ++nac)
                    if (QWidget *picture = View().Replicas().Control(QStringLiteral("imgTovraNAC%1").arg(nac));
                        picture && picture->isVisible()) {
                        QTest::mouseClick(picture, Qt::LeftButton);
                        missing << RowsWithoutAPage(Inspector(), where + QStringLiteral(" NAC %1").arg(nac));
                    }
            if (opensWindow || !Inspector().isVisible())
                continue;
            if (plan.Inspect != TInspectMode::ListSelection) {
                missing << RowsWithoutAPage(Inspector(), where);
                continue;
            }
            auto *list = View().Replicas().Find<QListWidget>(plan.Control);
            for (int item = 0; list && item < list->count(); ++item) {
                ClickItem(list, item);
                missing << RowsWithoutAPage(Inspector(), where + u' ' + list->item(item)->text());
            }
        }
    }
    test::OnModalOf<TFormUserMgr>([&missing](TFormUserMgr *Manager) {
        auto *inspector = qobject_cast<TFormObjectInspector *>(Manager->Inspector().Widget());
        QTreeWidgetItem *account = Manager->lvUsers->topLevelItem(0);
        if (inspector && account) {
            QTest::mouseClick(Manager->lvUsers->viewport(), Qt::LeftButton, {},
                              Manager->lvUsers->visualItemRect(account).center());
            missing << RowsWithoutAPage(*inspector, QStringLiteral("user manager"));
        }
        EXPECT_TRUE(inspector && inspector->CurrentObject());
        Manager->reject();
    });
    Choose(QStringLiteral("mnuUsers"));
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " rows without a page:\n"
                                   << missing.join(u'\n').toStdString();
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

// A tab chosen on a conventional front shows the tab's page in the help of the panel's own family.
TEST_F(HelpPages, AConventionalFrontsTabShowsThePageOfItsFamily)
{
    const struct { const char *Panel, *Front, *Folder; } fronts[] = {
        {"PANEL2", "pcKelmA", "Kelm_CONV\\"},
        {"PANEL3", "pcBromA", "Kelm_PLUS\\"},
    };
    for (const auto &front : fronts) {
        View().SelectNode(PanelNode(QLatin1String(front.Panel)));
        TReplicaPageControl *page = View().Replicas().Page(QLatin1String(front.Front));
        ASSERT_TRUE(page && page->isVisible()) << front.Front;
        QTabBar *tabs = page->ReplicaTabBar();
        // The last tab first, so that every click changes the tab.
        for (int tab = tabs->count() - 1; tab >= 0; --tab) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            ASSERT_EQ(page->currentIndex(), tab) << front.Front;
            const TShownPage shown = PaneShows();
            EXPECT_TRUE(Inspector().HelpPane()->Topic().endsWith(QLatin1String(front.Folder) + tabs->tabText(tab)
                                                                 + QStringLiteral(".HTM")))
                << Inspector().HelpPane()->Topic().toStdString();
            EXPECT_TRUE(ShowsAPage(shown)) << front.Front << ' ' << tabs->tabText(tab).toStdString();
        }
    }
}

TEST_F(HelpPages, EveryHelpCommandOpensAPage)
{
    // The contents, from the Help menu and from F1.
    Choose(QStringLiteral("mnuHelpTopic"));
    EXPECT_EQ(ViewerPage().File, QStringLiteral("index.html"));
    QTest::keyClick(&Window(), Qt::Key_F1);
    EXPECT_EQ(ViewerPage().File, QStringLiteral("index.html"));

    // The addressable panel's Communication tab.
    SelectPanelCode(QStringLiteral("PANEL1"), 95);
    auto *communication = View().Replicas().Find<QAbstractButton>(QStringLiteral("BitBtnHelp"));
    ASSERT_TRUE(communication);
    communication->click();
    EXPECT_TRUE(ShowsATopic(ViewerPage())) << "communication";

    // Each page of the diagnostics window.
    QList<TShownPage> diagnostics;
    int pages = 0;
    test::OnModalOf<TFormDiagnostics>([&](TFormDiagnostics *Diagnostics) {
        pages = Diagnostics->pcDiagnostics()->count();
        for (int page = 0; page < pages; ++page) {
            Diagnostics->pcDiagnostics()->setCurrentIndex(page);
            Diagnostics->btnHelp()->click();
            diagnostics << ViewerPage();
        }
        Diagnostics->reject();
    });
    Choose(QStringLiteral("mnuStatusDiagnostic"));
    EXPECT_EQ(pages, 6);
    for (const TShownPage &page : diagnostics)
        EXPECT_TRUE(ShowsATopic(page)) << "diagnostics";

    // The user manager's Help menu.
    QList<TShownPage> users;
    test::OnModalOf<TFormUserMgr>([&users](TFormUserMgr *Manager) {
        for (QAction *item : Manager->findChildren<QAction *>())
            if (item->text() == QLatin1String("Help &Topic") || item->text() == QLatin1String("On User &Manager")) {
                item->trigger();
                users << ViewerPage();
            }
        Manager->reject();
    });
    Choose(QStringLiteral("mnuUsers"));
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users[0].File, QStringLiteral("index.html"));
    EXPECT_TRUE(ShowsATopic(users[1])) << "user manager";

    // The project manager's help pane in each of its modes.
    for (const char *item : {"mnuOpenProject", "mnuNewProject", "mnuDeleteProject", "mnuManageProject"}) {
        TShownPage manager;
        test::OnModalOf<TFormProject>([&manager](TFormProject *Projects) {
            manager = Shown(Projects->wbHelp->Browser());
            Projects->reject();
        });
        View().SelectNode(Root());
        Choose(QLatin1String(item));
        EXPECT_TRUE(ShowsAPage(manager)) << item;
    }
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

// Every control a page of the full help names is on the window whose page it is, by the name the page
// gives it; a menu path is one of the main window's.
TEST_F(HelpPages, EveryControlAPageNamesIsOnItsWindow)
{
    QSet<QString> main;
    const auto addMain = [&] { main += ControlTexts(Window()); };
    View().SelectNode(Root());
    addMain();
    SelectPanelCode(QStringLiteral("PANEL1"), 95);
    addMain();
    for (const char *panel : {"PANEL1", "PANEL2", "PANEL3"}) {
        View().SelectNode(PanelNode(QLatin1String(panel)));
        addMain();
    }
    // The texts of the window Open brings up, which is closed after.
    const auto textsOf = [](const std::function<void()> &Open) {
        const auto texts = std::make_shared<QSet<QString>>();
        test::OnModal([texts](QWidget *Modal) { TakeTexts(Modal, texts); });
        Open();
        return *texts;
    };
    const auto choose = [this](const char *Item) {
        return [this, Item] {
            View().SelectNode(Root());
            Choose(QLatin1String(Item));
        };
    };
    const QSet<QString> projects = textsOf(choose("mnuManageProject"));
    const QSet<QString> diagnostics = textsOf([this] {
        View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
        Choose(QStringLiteral("mnuStatusDiagnostic"));
    });
    const QSet<QString> map = textsOf([this] { SelectPanelCode(QStringLiteral("PANEL1"), 992); });
    QSet<QString> multiSelect;
    test::OnModalOf<TFormZone>([&multiSelect](TFormZone *Zones) {
        test::OnModalOf<TFormEvNotificationMultiSelect>([&multiSelect](TFormEvNotificationMultiSelect *MultiSelect) {
            multiSelect = ControlTexts(*MultiSelect);
            MultiSelect->reject();
        });
        Zones->MultiSelectButton()->click();
        Zones->reject();
    });
    SelectPanelCode(QStringLiteral("PANEL1"), 93);
    TFormDeviceMismatches mismatches;
    mismatches.show();
    const QMap<QString, QSet<QString>> windows = {
        {QStringLiteral("Getting_Started.htm"), main + projects},
        {QStringLiteral("Project_Tree.htm"), main},
        {QStringLiteral("Addressable_Panels.htm"), main},
        {QStringLiteral("Kelm_Panels.htm"), main},
        {QStringLiteral("Communication.htm"), main},
        {QStringLiteral("About_the_User_Manager.htm"), textsOf(choose("mnuUsers"))},
        {QStringLiteral("Project_Manager.htm"), projects},
        {QStringLiteral("Loop_Device_Editor.htm"), textsOf([this] { SelectPanelCode(QStringLiteral("PANEL1"), 991); })},
        {QStringLiteral("Loop_Map.htm"), map},
        {QStringLiteral("Actual_Expected_Devices.htm"), map},
        {QStringLiteral("Device_Mismatches.htm"), ControlTexts(mismatches)},
        {QStringLiteral("Event_Notifications.htm"), multiSelect},
        {QStringLiteral("Diagnostics_Loop_Status.htm"), diagnostics},
        {QStringLiteral("Diagnostics_Device_Faults.htm"), diagnostics},
        {QStringLiteral("Diagnostics_Analog_Status.htm"), diagnostics},
        {QStringLiteral("Diagnostics_Mapping_Errors.htm"), diagnostics},
        {QStringLiteral("Diagnostics_Device_History.htm"), diagnostics},
    };
    const QDir topics(QFileInfo(HelpPaths::FullHelpIndex(BuiltinFolder, StartedTovraFiles().LanguagePrefix())).path()
                      + QStringLiteral("/Help_topics"));
    const QStringList pages = topics.entryList({QStringLiteral("*.htm")}, QDir::Files);
    ASSERT_FALSE(pages.isEmpty()) << topics.path().toStdString();
    QStringList missing;
    for (const QString &page : pages) {
        const QStringList named = NamedControls(topics.filePath(page));
        if (!named.isEmpty() && !windows.contains(page))
            missing << page + QStringLiteral(": names controls of a window this test does not open");
        for (const QString &control : named) {
            const QString name = Normal(control);
            if (!(name.contains(QLatin1String(" > ")) ? main : windows.value(page)).contains(name))
                missing << page + QStringLiteral(": \"") + control.simplified() + u'"';
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join('|').toStdString();
}

} // namespace
} // namespace qorv
