// What the assembled program shows: the pictures of the panel fronts, the layout of its panes at the
// default and at a large size, and the help pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTreeView>
#include <QWheelEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <optional>

#include "../windows/ProjectWindowFixture.h"
#include "ScopedLanguage.h"
#include "projects/windows/FormNewUser.h"
#include "projects/windows/FormProject.h"
#include "projects/windows/FormUserMgr.h"
#include "properties/HelpUrl.h"
#include "properties/helppane/FormWebHelp.h"
#include "properties/inspector/FormObjectInspector.h"
#include "properties/inspector/InspectorModel.h"
#include "properties/inspector/PropEnumEditor.h"
#include "ui/ClientSplit.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/program/ProgramAssembly.h"
#include "ui/relations/windows/FormZone.h"
#include "ui/windows/HelpViewer.h"
#include "ui/windows/MainWindowProject.h"
#include "ui/windows/MenuStateApply.h"
#include "ui/windows/replicas/ReplicaPageControl.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {
namespace {

// Finds a picture label among the panel fronts by name. A missing label is recorded as a non-fatal
// failure and gives a null image, so the caller goes on. The conversion to one format matters
// because QImage's == treats images of different formats as unequal, even with the same pixels.
QImage LooksLabelImage(test::TMainWindowHarness &Harness, const char *Name)
{
    auto *label = Harness.Window().ProjectView().Replicas().Find<QLabel>(QLatin1String(Name));
    EXPECT_TRUE(label) << Name;
    return label ? label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

// Each row gets a program of its own, with the language put in place by the harness's Prepare
// step, and one label of it is compared pixel by pixel with the resource picture.
TEST(ProgramLooks, TheFrontsShowThePicturesOfTheLanguage)
{
    // Not every language has a picture of its own for every control: under 3082 imgPaskBackground
    // expects LornSpanish, but imgTarnPanel expects TarnEnglish. imgTarnPanel and ImgHobePanel
    // share one picture.
    const struct {
        quint32 Locale; // 1033 English
        const char *Control, *Picture;
    } cases[] = {
        {1033, "ImgOrvelPanel", "RuvoEnglish"},   {1033, "imgTarnPanel", "TarnEnglish"},
        {1033, "imgPaskBackground", "LornEnglish"}, {1033, "ImgHobePanel", "TarnEnglish"},
        {1036, "ImgOrvelPanel", "RuvoFrench"},    {1036, "imgTarnPanel", "TarnFrench"},
        {1036, "ImgHobePanel", "TarnFrench"},     {3082, "imgTarnPanel", "TarnEnglish"},
        {3082, "imgPaskBackground", "LornSpanish"}, {1046, "ImgOrvelPanel", "RuvoPortuguese"},
    };
    for (const auto &c : cases) {
        // Declared before the harness so that it is destroyed after it: the language stays in
        // force until the window is gone. For 1033 it stays empty.
        std::optional<test::TScopedLanguage> language;
        test::THarnessSetup setup;
        setup.Prepare = [&](const QString &) {
            if (c.Locale != 1033)
                language.emplace(c.Locale, test::TScopedLanguage::TTexts{});
        };
        test::TMainWindowHarness harness(setup);
        ASSERT_TRUE(harness.Active);
        // Declared after the harness, so it goes first, while the window it was given still
        // exists.
        const TProgramAssembly assembly(harness.Window());
        const QImage expected = QImage(QStringLiteral(":/data/pictures/%1.png").arg(QLatin1String(c.Picture)))
                                    .convertToFormat(QImage::Format_ARGB32);
        // Without this check a missing resource would give a null image, which equals the null
        // image of a label without a pixmap, and the comparison below would pass.
        ASSERT_FALSE(expected.isNull()) << c.Picture;
        EXPECT_EQ(LooksLabelImage(harness, c.Control), expected) << c.Control << " " << c.Locale;
    }
}

TEST(ProgramLooks, AccountAndNacPicturesAreDrawn)
{
    test::TMainWindowHarness harness;
    ASSERT_TRUE(harness.Active);
    const TProgramAssembly assembly(harness.Window());
    // Two null images compare equal, so the pictures are first shown to exist. imgBromCAccount1
    // and imgTovraNAC3 are not in this list, but the comparisons below hold them to a picture that
    // is.
    for (const char *name : {"imgKelmAAccount1", "imgBromCAccount2", "imgTovraCMSAccount1", "imgTovraCMSAccount2",
                             "imgTovraNAC1", "imgTovraNAC4"})
        EXPECT_FALSE(LooksLabelImage(harness, name).isNull()) << name;
    // One account picture for every conventional model, one NAC picture for the four NACs.
    EXPECT_EQ(LooksLabelImage(harness, "imgKelmAAccount1"), LooksLabelImage(harness, "imgBromCAccount1"));
    EXPECT_EQ(LooksLabelImage(harness, "imgTovraNAC1"), LooksLabelImage(harness, "imgTovraNAC3"));
}

// The text a help pane or the help window shows.
QString LooksHelpText(QTextBrowser *Browser) { return Browser->toPlainText(); }

TEST(ProgramLooks, TheFirstRunAdvisorShowsItsPage)
{
    QString advisor;
    // The handler has to be in place before the harness is built, since the setup asks for the
    // logon windows and nothing later in the test could answer one. It copies the help text while
    // the form is open, then fills the form in and accepts it so that the start can go on.
    test::OnModalOf<TFormNewUser>([&advisor](TFormNewUser *Form) {
        advisor = LooksHelpText(Form->wbHelp->Browser());
        QTest::keyClicks(Form->edUserName, QStringLiteral("boss"));
        QTest::keyClicks(Form->edPassword, QStringLiteral("secret"));
        Form->btnOK->click();
    });
    test::THarnessSetup setup;
    setup.ProgramLogonWindows = true;
    test::TMainWindowHarness harness(setup);
    ASSERT_TRUE(harness.Active);
    const TProgramAssembly assembly(harness.Window());
    // Had the form never come up, the text would still be empty and this would fail.
    EXPECT_TRUE(advisor.startsWith(QStringLiteral("Welcome"))) << advisor.toStdString();
}

TEST(ProgramLooks, HelpTopicsOpensTheContents)
{
    test::TMainWindowHarness harness;
    ASSERT_TRUE(harness.Active);
    const TProgramAssembly assembly(harness.Window());
    FindMenuItem(harness.Window(), QStringLiteral("mnuHelpTopic"))->trigger();
    THelpViewer *viewer = HelpViewer();
    EXPECT_TRUE(viewer->isVisible());
    const QString text = LooksHelpText(viewer->Browser());
    EXPECT_TRUE(text.contains(QStringLiteral("Contents"))) << text.toStdString();
    // Its links lead to the topics.
    QTextBrowser *browser = viewer->Browser();
    browser->setSource(browser->source().resolved(QUrl(QStringLiteral("Help_topics/Zone_Editor.htm"))));
    EXPECT_TRUE(LooksHelpText(browser).startsWith(QStringLiteral("Zones"))) << LooksHelpText(browser).toStdString();
    // Deleted here so that this page is not left over for a later test that asks for HelpViewer().
    // Neither viewer nor browser may be used after this.
    delete viewer;
}

TEST(ProgramLooks, TheProjectManagerShowsItsPage)
{
    test::TMainWindowHarness harness;
    ASSERT_TRUE(harness.Active);
    const TProgramAssembly assembly(harness.Window());
    QString help;
    // Set up before the menu item is triggered, because trigger() does not return while the modal
    // window is open. The reject() at the end of the handler lets it return.
    test::OnModalOf<TFormProject>([&help](TFormProject *Manager) {
        help = LooksHelpText(Manager->wbHelp->Browser());
        Manager->reject();
    });
    FindMenuItem(harness.Window(), QStringLiteral("mnuManageProject"))->trigger();
    EXPECT_TRUE(help.startsWith(QStringLiteral("Project Manager"))) << help.toStdString();
}

TEST(ProgramLooks, TheUserManagersHelpOpensItsTopic)
{
    test::TMainWindowHarness harness;
    ASSERT_TRUE(harness.Active);
    const TProgramAssembly assembly(harness.Window());
    test::OnModalOf<TFormUserMgr>([](TFormUserMgr *Manager) {
        // The item is found by its exact text, the mnemonic's ampersand included. If the caption
        // changes, nothing is triggered and the check of the topic's text below fails.
        for (QAction *action : Manager->MainMenu->findChildren<QAction *>())
            if (action->text() == QStringLiteral("On User &Manager"))
                action->trigger();
        Manager->reject();
    });
    FindMenuItem(harness.Window(), QStringLiteral("mnuUsers"))->trigger();
    // Read after the manager has closed, so the help window has to outlast the dialog that opened
    // it.
    const QString text = LooksHelpText(HelpViewer()->Browser());
    EXPECT_TRUE(text.startsWith(QStringLiteral("The User Manager"))) << text.toStdString();
    delete HelpViewer();
}

// Opens a project with two panels before each test. The test bodies find the panels by the names
// PANEL1 and PANEL2 and build the program assembly themselves, with the project already open.
class ProgramLooksInProject : public test::TProjectWindowFixture
{
protected:
    void SetUp() override
    {
        OpenProject({{TPanelType::RuvoA, QStringLiteral("PANEL1")}, {TPanelType::KelmC, QStringLiteral("PANEL2")}});
    }
    // Reads the pane anew at each call. The tests process no events between choosing a node and
    // reading, so the page must be loaded by the time the selection returns.
    QString InspectorHelp() { return LooksHelpText(Inspector().HelpPane()->Browser()); }
};

TEST_F(ProgramLooksInProject, TheNodesShowTheirHelpPages)
{
    const TProgramAssembly assembly(Window());
    Select(QStringLiteral("PANEL1"));
    // Coming from PANEL1, choosing the top node is a real change of selection, whatever node was
    // current once the project had opened.
    View().SelectNode(Model().index(0, 0));
    EXPECT_TRUE(InspectorHelp().startsWith(QStringLiteral("Project"))) << InspectorHelp().toStdString();
    // A conventional panel: the page of its first row.
    Select(QStringLiteral("PANEL2"));
    EXPECT_TRUE(InspectorHelp().startsWith(QStringLiteral("Model"))) << InspectorHelp().toStdString();
    // A topic without a page.
    Inspector().ShowHelpTopic(EmbeddedHelpUrl(QStringLiteral("Kelm_CONV\\No_Such_Topic")));
    // The other checks look at how a page begins. Here the whole text must match, apart from outer
    // white space, so anything left of the page before would show.
    EXPECT_EQ(InspectorHelp().trimmed(), QStringLiteral("Topic not available"));
}

TEST_F(ProgramLooksInProject, AnEditorsHelpButtonOpensItsTopic)
{
    const TProgramAssembly assembly(Window());
    test::OnModalOf<TFormZone>([](TFormZone *Zones) {
        Zones->HelpButton()->click();
        Zones->reject();
    });
    // Choosing this node opens the zone editor modally, so the handler above must already be set.
    // The call returns once the handler has rejected the editor.
    Select(QStringLiteral("PANEL1"), 93);
    const QString text = LooksHelpText(HelpViewer()->Browser());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Zones"))) << text.toStdString();
    delete HelpViewer();
}

TEST(ProgramLooks, TheClientAreaIsShared)
{
    // The second row fixes the inspector's minimum at 820 - 520 = 300. The whole front would leave
    // only 820 - 617 = 203, so the front gives way. At 1700 the inspector gets 1083. At 250 not
    // even the minimum fits, so the front gets nothing and the inspector all 250.
    const struct { int Width, Front, ExpectedFront; } cases[] = {
        {820, 0, 0},      // no front: the inspector takes all
        {820, 617, 520},  // too narrow: the inspector keeps its minimum, the front scrolls
        {1700, 617, 617}, // wide: the whole front, the inspector the rest
        {250, 617, 0},    // narrower than the inspector's minimum
    };
    for (const auto &c : cases) {
        const TClientSplit split = SplitClientArea(c.Width, c.Front);
        EXPECT_EQ(split.Front, c.ExpectedFront) << c.Width << " " << c.Front;
        // The two parts must add up to the full width, with nothing set aside for a splitter
        // handle.
        EXPECT_EQ(split.Front + split.Inspector, c.Width);
    }
}

// Where a widget lies in the main window.
QRect LooksPlace(QWidget *Widget, QWidget *Window) { return QRect(Widget->mapTo(Window, QPoint(0, 0)), Widget->size()); }

TEST_F(ProgramLooksInProject, PanesFollowTheWindowsSize)
{
    const TProgramAssembly assembly(Window());
    // One size at which the front may have to scroll, and one above the 1800 threshold that turns
    // on the stricter checks below.
    const QSize sizes[] = {{1024, 720}, {1900, 1050}};
    for (const QSize size : sizes) {
        Window().resize(size);
        for (const char *panel : {"PANEL1", "PANEL2"}) {
            Select(QLatin1String(panel));
            // Resizing and switching pages leave layout requests in the event queue. They must be
            // handled before any geometry is measured.
            QApplication::processEvents();
            // The widgets have different parents, so their places are mapped to the main window
            // before they are compared.
            const QRect inspector = LooksPlace(&Inspector(), &Window());
            const QRect client = LooksPlace(View().ClientArea(), &Window());
            // Beside the front, inside the window, as tall as the client area.
            EXPECT_LE(inspector.right(), client.right()) << panel << " at " << size.width();
            EXPECT_GE(inspector.width(), MinimumInspectorWidth) << panel << " at " << size.width();
            EXPECT_EQ(inspector.height(), client.height()) << panel << " at " << size.width();
            TReplicaPageControl *page = View().Replicas().PageForType(View().PanelModel);
            // Fatal, because the page is dereferenced below.
            ASSERT_TRUE(page && page->isVisible()) << panel;
            // Only the left edge is checked at every size: in a narrow window the front scrolls,
            // and the page may be wider than the part of it that shows.
            EXPECT_LE(LooksPlace(page, &Window()).left(), inspector.left());
            if (size.width() > 1800) {
                // Room enough: the whole front shows, and many rows of the inspector.
                EXPECT_LE(LooksPlace(page, &Window()).right(), inspector.left()) << panel;
                // Measured on the viewport, so the header does not count. The first row stands for
                // all: at 20 pixels a row, 500 would be needed.
                EXPECT_GE(Inspector().Grid()->viewport()->height(), 25 * Inspector().Grid()->rowHeight(0)) << panel;
            }
        }
        // The project's view: the inspector takes the whole client area.
        View().SelectNode(Model().index(0, 0));
        QApplication::processEvents();
        const QRect inspector = LooksPlace(&Inspector(), &Window()), client = LooksPlace(View().ClientArea(), &Window());
        // The inspector may start one splitter handle to the right of the client area, but no
        // further. Its right edge must match exactly.
        EXPECT_LE(inspector.left() - client.left(), View().ClientArea()->handleWidth()) << size.width();
        EXPECT_EQ(inspector.right(), client.right()) << size.width();
        EXPECT_EQ(inspector.height(), client.height()) << size.width();
        // The tree takes the project viewer's height.
        EXPECT_GE(View().Tree()->height(), View().ProjViewer()->height() * 3 / 4) << size.width();
    }
}

TEST_F(ProgramLooksInProject, TheWheelScrollsTheInspector)
{
    const TProgramAssembly assembly(Window());
    Window().resize(1024, 720);
    Select(QStringLiteral("PANEL1"));
    QApplication::processEvents();
    QScrollBar *rows = Inspector().Grid()->verticalScrollBar();
    // With nothing to scroll the bar would stay at 0 and the checks below would say nothing about
    // the wheel, so the small window size above is part of the test.
    ASSERT_GT(rows->maximum(), 0) << "the panel has more rows than the inspector shows";
    // Sends one wheel event straight to a widget and returns once it has been handled. A Delta of
    // 120 is one notch of a usual wheel; a negative one scrolls down, which raises the scroll
    // bar's value.
    const auto wheel = [](QWidget *Over, int Delta) {
        const QPointF at(5, 5);
        QWheelEvent event(at, Over->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Over, &event);
    };
    wheel(Inspector().Grid()->viewport(), -120);
    EXPECT_GT(rows->value(), 0);
    wheel(Inspector().Grid()->viewport(), 120);
    EXPECT_EQ(rows->value(), 0);
    // Over an open list the wheel scrolls too, and leaves the value alone.
    for (int row = 0; row < Inspector().Model()->rowCount() && !Inspector().EnumEditor()->isVisible(); ++row) {
        // Rows are tried from the top until a click on a value cell brings up the list editor.
        // Rows edited in another way leave it hidden, and the search goes on.
        Inspector().SelectRow(row);
        Inspector().ClickValueCell(row);
    }
    ASSERT_TRUE(Inspector().EnumEditor()->isVisible());
    // Selecting rows may have scrolled the grid. Starting from 0 again makes sure that the value
    // checked at the end comes from this wheel event alone.
    rows->setValue(0);
    const QString value = Inspector().EnumEditor()->currentText();
    wheel(Inspector().EnumEditor(), -120);
    // A combo box by itself steps to another entry on a wheel event, which would change the
    // panel's value unnoticed.
    EXPECT_EQ(Inspector().EnumEditor()->currentText(), value);
    EXPECT_GT(rows->value(), 0);
}

TEST_F(ProgramLooksInProject, TheLoopDeviceWindowOpensMaximisedWithItsTextsWhole)
{
    const TProgramAssembly assembly(Window());
    bool maximised = false;
    QStringList cut;
    // The window is opened by the node selection further down, so everything is measured in here
    // and judged after it has closed. Checks in this handler must stay non-fatal: an ASSERT would
    // return before reject() and leave the window open.
    test::OnModalOf<TFormConfig>([&](TFormConfig *Config) {
        maximised = Config->isMaximized();
        // A device of the model with the longest caption, at the first address.
        QListWidget *models = Config->ModelList(1);
        // Stays null if the list is empty, which the check below catches. Length is counted in
        // characters, and of equal captions the first is kept.
        QListWidgetItem *longest = nullptr;
        for (int row = 0; row < models->count(); ++row)
            if (!longest || models->item(row)->text().size() > longest->text().size())
                longest = models->item(row);
        EXPECT_TRUE(longest && Config->DropModel(1, longest->data(Qt::UserRole).toInt()));
        QTableView *grid = Config->Grid(1);
        const QFontMetrics metrics(grid->font());
        for (int column = 0; column < 5; ++column) {
            // A title shows whole when its column is as wide as its header asks, a text when its
            // column is wider than the text and the cell's margins (3 pixels each side).
            const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
            if (grid->horizontalHeader()->sectionSizeHint(column) > grid->columnWidth(column))
                cut << title;
            const QString text = grid->model()->index(1, column).data().toString();
            // A text 94 pixels wide just fits a column of 100, as 94 + 6 is not more than 100; one
            // of 95 is noted as cut.
            if (metrics.horizontalAdvance(text) + 6 > grid->columnWidth(column))
                cut << text;
        }
        Config->reject();
    });
    // As a user reaches it: the branch open, then a click on the node.
    const QModelIndex devices = FindByCode(PanelNode(QStringLiteral("PANEL1")), 991);
    // Opens every ancestor from the node's parent up to the root; the node itself is not expanded.
    for (QModelIndex branch = devices.parent(); branch.isValid(); branch = branch.parent())
        View().Tree()->expand(branch);
    View().SelectNode(devices);
    // Opening the window must not have made the program ask or tell the user anything.
    EXPECT_TRUE(Harness.Prompter.Texts().isEmpty()) << Harness.Prompter.Texts().join('|').toStdString();
    // Also shows that the handler ran: had the window never opened, the list of cut texts would be
    // empty and its check would pass.
    EXPECT_TRUE(maximised);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('|').toStdString();
}

} // namespace
} // namespace qorv
