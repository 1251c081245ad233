// Where the assembled program's windows open and whether they show their texts whole: the tree's
// menu at the pointer, the report preview as wide as its window, the inspector's captions and the
// tree's nodes uncut, the user manager's legend, and the firmware window's status, path and title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUdpSocket>

#include "LoopDeviceWindow.h"
#include "ModalDriver.h"
#include "ProgramFixture.h"
#include "StackingUser.h"
#include "comm/Tftp.h"
#include "comm/windows/FormCommunication.h"
#include "comm/windows/FormTFTPServer.h"
#include "foundation/controls/ElidedLabel.h"
#include "foundation/controls/WindowGeometry.h"
#include "projects/windows/FormUserMgr.h"
#include "properties/inspector/FormObjectInspector.h"
#include "properties/inspector/InspectorModel.h"
#include "reportengine/render/ReportPreviewDialog.h"
#include "reports/Reports.h"
#include "reports/paneldata/PanelReportData.h"
#include "ui/windows/MainWindowConvComm.h"
#include "foundation/controls/MessageBoxPrompter.h"
#include "ui/Prompter.h"

namespace qorv {
namespace {

// Every row of Grid whose caption (column 0) is wider than its column.
QStringList CutCaptions(QTableView &Grid)
{
    QStringList cut;
    for (int row = 0; row < Grid.model()->rowCount(); ++row) {
        const QModelIndex caption = Grid.model()->index(row, 0);
        if (Grid.sizeHintForIndex(caption).width() > Grid.columnWidth(0))
            cut << caption.data().toString();
    }
    return cut;
}

// Every node shown in Tree that its column cuts.
QStringList CutNodes(QTreeView &Tree, const QModelIndex &Parent = {})
{
    QStringList cut;
    for (int row = 0; row < Tree.model()->rowCount(Parent); ++row) {
        const QModelIndex node = Tree.model()->index(row, 0, Parent);
        if (Tree.sizeHintForIndex(node).width() > Tree.visualRect(node).width())
            cut << node.data().toString();
        if (Tree.isExpanded(node))
            cut << CutNodes(Tree, node);
    }
    return cut;
}

class WindowPlaces : public test::TProgramFixture
{
protected:
    void SetUp() override
    {
        test::TProgramFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        OpenProjectWithDetector();
        ASSERT_FALSE(HasFatalFailure());
        AddPanel(QStringLiteral("mnuAddBromB"));
        ASSERT_TRUE(PanelNode(QStringLiteral("PANEL2")).isValid());
    }
    // The tree's popup menu, open; none when it did not open.
    QMenu *OpenTreeMenuAt(const QModelIndex &Node)
    {
        QTreeView &tree = *View().Tree();
        tree.scrollTo(Node);
        const QPoint at = tree.visualRect(Node).center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree.viewport(), &request);
        auto *menu = Window().findChild<QMenu *>(QStringLiteral("PopupMenuAdd"));
        return menu && QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
    }
};

TEST_F(WindowPlaces, TheTreesMenuOpensAtThePointer)
{
    QTreeView &tree = *View().Tree();
    const QModelIndex node = PanelNode(QStringLiteral("PANEL1"));
    QMenu *menu = OpenTreeMenuAt(node);
    ASSERT_TRUE(menu);
    const QPoint pointer = tree.viewport()->mapToGlobal(tree.visualRect(node).center());
    EXPECT_LE((menu->geometry().topLeft() - pointer).manhattanLength(), 2)
        << menu->geometry().topLeft().y() << " for " << pointer.y();
    menu->close();
}

TEST_F(WindowPlaces, TheHistoryPreviewOpensAsWideAsItsWindow)
{
    RegisterReports();
    RegisterPanelDataParsers();
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    bool previewed = false;
    // The history filter comes first.
    test::OnModal([&previewed](QWidget *Modal) {
        auto *filter = qobject_cast<QDialog *>(Modal);
        ASSERT_TRUE(filter);
        filter->accept();
        test::OnModalOf<ReportPreviewDialog>([&previewed](ReportPreviewDialog *Preview) {
            previewed = true;
            QScrollArea *scroll = Preview->findChild<QScrollArea *>();
            ASSERT_TRUE(scroll);
            auto *page = qobject_cast<QLabel *>(scroll->widget());
            ASSERT_TRUE(page);
            EXPECT_GT(page->pixmap().width(), 0);
            EXPECT_LE(page->pixmap().width(), scroll->viewport()->width());
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
            Preview->reject();
        });
    });
    Choose(QStringLiteral("mnuReportPanelHistory"));
    ASSERT_TRUE(QTest::qWaitFor([&previewed] { return previewed; }, 5000));
}

TEST_F(WindowPlaces, TheInspectorShowsItsCaptionsWhole)
{
    Window().showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().isMaximized(); }));
    // Auto Signal Silence of the panel, Transmission Test Frequency of its dialer.
    for (const int code : {7, 7411}) {
        SelectCode(code, Root());
        TFormObjectInspector &inspector = *Window().Inspector();
        ASSERT_GT(inspector.Model()->rowCount(), 0) << code;
        QCoreApplication::processEvents();
        EXPECT_EQ(CutCaptions(*inspector.Grid()), QStringList()) << code;
    }
}

// The captions' widths are kept from one object to the next, but not into another font.
TEST_F(WindowPlaces, TheInspectorMeasuresItsCaptionsAgainInAnotherFont)
{
    Window().showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().isMaximized(); }));
    SelectCode(7, Root());
    QTableView &grid = *Window().Inspector()->Grid();
    const int before = grid.columnWidth(0);
    QFont larger = grid.font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    grid.setFont(larger);
    SelectCode(7411, Root());
    SelectCode(7, Root());
    QCoreApplication::processEvents();
    EXPECT_GT(grid.columnWidth(0), before);
    EXPECT_EQ(CutCaptions(grid), QStringList());
}

TEST_F(WindowPlaces, TheInspectorShowsEveryNodesCaptionsWholeInAWideWindow)
{
    Window().showNormal();
    Window().resize(1600, 1000);
    QCoreApplication::processEvents();
    ASSERT_EQ(Window().width(), 1600);
    TFormObjectInspector &inspector = *Window().Inspector();
    QTreeView &tree = *View().Tree();
    tree.expandAll();
    // Every node of the tree, each panel's pages and their rows included.
    QList<QPersistentModelIndex> nodes;
    for (QModelIndex node = Root(); node.isValid(); node = tree.indexBelow(node))
        nodes << node;
    // Some nodes open a window of their own instead: it is closed, the walk goes on.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            modal->reject();
    });
    closer.start(20);
    int inspected = 0;
    for (const QPersistentModelIndex &node : nodes) {
        if (!node.isValid())
            continue;
        View().SelectNode(node);
        QCoreApplication::processEvents();
        if (inspector.Model()->rowCount() == 0)
            continue;
        ++inspected;
        EXPECT_EQ(CutCaptions(*inspector.Grid()), QStringList()) << node.data().toString().toStdString();
    }
    EXPECT_GT(inspected, 5);
}

TEST_F(WindowPlaces, TheInspectorKeepsTheCaptionWidthTheUserGaveIt)
{
    View().SelectNode(PanelNode(QStringLiteral("PANEL2")));
    TFormObjectInspector &inspector = *Window().Inspector();
    QTableView &grid = *inspector.Grid();
    const int line = grid.columnWidth(0);
    ASSERT_GT(line, 80);
    const int y = grid.visualRect(grid.model()->index(0, 0)).center().y();
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(line, y));
    QTest::mouseMove(grid.viewport(), QPoint(line - 30, y));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, QPoint(line - 30, y));
    EXPECT_EQ(grid.columnWidth(0), line - 30);
    // Another object, and a larger window, keep it.
    View().SelectNode(PanelNode(QStringLiteral("PANEL1")));
    Window().showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Window().isMaximized(); }));
    EXPECT_EQ(grid.columnWidth(0), line - 30);
}

TEST_F(WindowPlaces, TheTreeShowsItsNodesWhole)
{
    QTreeView &tree = *View().Tree();
    tree.expandAll();
    // Also in a pane narrower than its nodes: the tree scrolls sideways to the end of the widest.
    auto *pane = Window().findChild<QDockWidget *>(QStringLiteral("dockProjViewer"));
    ASSERT_TRUE(pane);
    for (const int width : {400, 80}) {
        Window().resizeDocks({pane}, {width}, Qt::Horizontal);
        QCoreApplication::processEvents();
        EXPECT_EQ(CutNodes(tree), QStringList()) << width;
        QScrollBar &sideways = *tree.horizontalScrollBar();
        sideways.setValue(sideways.maximum());
        QCoreApplication::processEvents();
        EXPECT_LE(tree.visualRect(Root()).right(), tree.viewport()->width()) << width;
        EXPECT_EQ(sideways.maximum() > 0, tree.columnWidth(0) > tree.viewport()->width()) << width;
    }
    EXPECT_GT(tree.horizontalScrollBar()->maximum(), 0) << "the narrow pane is narrower than the widest node";
}

TEST_F(WindowPlaces, TheUserManagersLegendIsNotClipped)
{
    bool shown = false;
    test::OnModalOf<TFormUserMgr>([&shown](TFormUserMgr *Manager) {
        shown = true;
        Manager->showNormal();
        QListWidget &levels = *Manager->lvUserType;
        // Laid out first in a narrow window, then widened: the legend follows the window's width.
        Manager->resize(400, 1000);
        QCoreApplication::processEvents();
        levels.doItemsLayout();
        Manager->resize(1600, 1000);
        const auto allInView = [&levels] {
            for (int i = 0; i < levels.count(); ++i)
                if (!levels.viewport()->rect().contains(levels.visualItemRect(levels.item(i))))
                    return false;
            return true;
        };
        EXPECT_TRUE(QTest::qWaitFor(allInView));
        for (int i = 0; i < levels.count(); ++i) {
            // Each level's icon with its caption under it, whole in its cell, the cell whole in view.
            const QRect cell = levels.visualItemRect(levels.item(i));
            const QSize needed = levels.sizeHintForIndex(levels.model()->index(i, 0));
            EXPECT_GE(cell.width(), needed.width()) << levels.item(i)->text().toStdString();
            EXPECT_GE(cell.height(), needed.height()) << levels.item(i)->text().toStdString();
            EXPECT_TRUE(levels.viewport()->rect().contains(cell)) << levels.item(i)->text().toStdString();
        }
        Manager->reject();
    });
    Choose(QStringLiteral("mnuUsers"));
    EXPECT_TRUE(shown);
}

TEST_F(WindowPlaces, AMessageBoxIsAsWideAsItsTitle)
{
    // The program's boxes come from its prompter, and from windows that ask Qt for one directly.
    TMessageBoxPrompter prompter;
    const std::vector<std::pair<QString, std::function<void()>>> boxes = {
        {QStringLiteral("Quorvane Configuration Utility"),
         [this] { QMessageBox::critical(&Window(), QStringLiteral("Quorvane Configuration Utility"), "A"); }},
        {QStringLiteral("Project Manager"),
         [&prompter] { prompter.Information(QStringLiteral("Project Manager"), QStringLiteral("B")); }},
        {QStringLiteral("Project Manager"),
         [&prompter] { prompter.YesNo(QStringLiteral("Project Manager"), QStringLiteral("C?")); }},
    };
    for (const auto &[title, show] : boxes) {
        bool shown = false;
        test::OnModalOf<QMessageBox>([&shown, title = title](QMessageBox *Box) {
            shown = true;
            EXPECT_EQ(Box->windowTitle(), title);
            EXPECT_GE(Box->width(), TitleBarWidth(*Box)) << title.toStdString();
            Box->reject();
        });
        show();
        EXPECT_TRUE(shown) << title.toStdString();
    }
}

// The conventional communication window gives its boxes no title of their own: the window system
// shows the program's name there, which must fit whole as every other title does.
TEST_F(WindowPlaces, ABoxOfTheCommunicationWindowShowsTheProgramsNameWhole)
{
    // The program's name, for the box only: the test's folders are named after the test program.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("Quorvane Configuration Utility"));
    const auto restore = qScopeGuard([&name] { QCoreApplication::setApplicationName(name); });
    // The window tells through the program's prompter, which shows its boxes as the program does.
    test::TRealBoxes boxes;
    TFormCommunication &log = Window().ConvComm().LogWindow();
    log.show();
    QWidget named;
    named.setWindowTitle(QStringLiteral("Quorvane Configuration Utility"));
    bool shown = false;
    test::OnModalOf<QMessageBox>([&](QMessageBox *Box) {
        shown = true;
        EXPECT_EQ(Box->text(), QStringLiteral("Passcode Incorrect"));
        EXPECT_GE(Box->width(), TitleBarWidth(named));
        QTest::mouseClick(Box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    // An error the panel sends that the window shows as a message.
    log.Log().Error(6, true, QStringLiteral("Passcode Incorrect"));
    EXPECT_TRUE(shown);
    log.hide();
}

TEST_F(WindowPlaces, TheFirmwareWindowShowsItsTextsWhole)
{
    // A port of its own for the window's server; the request comes over the loopback.
    quint16 port = 0;
    {
        QUdpSocket probe;
        ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
        port = probe.localPort();
    }
    test::AddProgramSettings({QStringLiteral("Firmware=Yes"), QStringLiteral("TftpPort=%1").arg(port),
                        QStringLiteral("FirmwarePath=%1").arg(ProjectsDir())});
    bool shown = false;
    test::OnModalOf<TFormTFTPServer>([&shown](TFormTFTPServer *Firmware) {
        shown = true;
        EXPECT_GE(Firmware->width(), TitleBarWidth(*Firmware));
        QLineEdit &path = *Firmware->FilePathEdit();
        EXPECT_GE(path.width(), LineEditWidthFor(path, path.text())) << path.text().toStdString();
        QUdpSocket client;
        ASSERT_TRUE(client.bind(QHostAddress::LocalHost, 0));
        client.writeDatagram(tftp::RequestPacket(tftp::opRRQ, "FIRMWARE_2_13.BIN", "octet"), QHostAddress::LocalHost,
                             Firmware->Session().Server().Port());
        ASSERT_TRUE(QTest::qWaitFor([Firmware] { return Firmware->StatusText().contains("cannot be found"); }));
        QCoreApplication::processEvents();
        auto *status = Firmware->findChild<TElidedLabel *>();
        ASSERT_TRUE(status);
        EXPECT_EQ(status->text(), Firmware->StatusText());
        EXPECT_GE(status->contentsRect().width(), status->fontMetrics().horizontalAdvance(status->text()));
        Firmware->reject();
    });
    FindMenuItem(Window(), QStringLiteral("mnuTransferFirmware"))->trigger();
    EXPECT_TRUE(shown);
}

// In a window of ordinary size, with the inspector pushed as narrow as it goes, every caption is
// still whole: the inspector keeps the room its names need.
TEST_F(WindowPlaces, ANarrowInspectorStillShowsItsCaptionsWhole)
{
    Window().showNormal();
    Window().resize(1024, 720);
    QCoreApplication::processEvents();
    auto *client = Window().findChild<QSplitter *>(QStringLiteral("spClient"));
    ASSERT_TRUE(client);
    // Auto Signal Silence of the panel, the dialer's rows, the site's address lines and e-mail.
    for (const int code : {7, 7411}) {
        SelectCode(code, Root());
        TFormObjectInspector &inspector = *Window().Inspector();
        ASSERT_GT(inspector.Model()->rowCount(), 0) << code;
        client->setSizes({2000, 10});
        QCoreApplication::processEvents();
        EXPECT_EQ(CutCaptions(*inspector.Grid()), QStringList()) << code;
    }
    for (const QString &node : {QStringLiteral("PANEL2"), QStringLiteral("PANEL1")}) {
        View().SelectNode(PanelNode(node));
        client->setSizes({2000, 10});
        QCoreApplication::processEvents();
        EXPECT_EQ(CutCaptions(*Window().Inspector()->Grid()), QStringList()) << node.toStdString();
    }
    View().SelectNode(Root());
    client->setSizes({2000, 10});
    QCoreApplication::processEvents();
    EXPECT_EQ(CutCaptions(*Window().Inspector()->Grid()), QStringList());
}

// With letters three times their size the loop device window's Properties pane grows to the room its
// captions need instead of cutting them at the width it was designed with.
TEST_F(WindowPlaces, TheLoopDeviceWindowsPropertiesShowTheirCaptionsWhole)
{
    const QFont before = QApplication::font();
    QFont large = before;
    if (before.pointSizeF() > 0)
        large.setPointSizeF(before.pointSizeF() * 3);
    else
        large.setPixelSize(before.pixelSize() * 3);
    QApplication::setFont(large);
    const auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
    int rows = 0;
    QStringList cut;
    QSize gridSize;
    QSize shownSize;
    OpenFromTree<TFormConfig>(991, [&](TFormConfig *Devices) {
        test::ClickDeviceRow(*Devices, 4);
        QTableView &grid = *Devices->Inspector()->Grid();
        // The grid keeps the width its captions need; the pane around it must show all of it.
        const auto wholeGridShown = [&grid] { return grid.visibleRegion().boundingRect().size() == grid.size(); };
        (void)QTest::qWaitFor([&] { return grid.model()->rowCount() > 0 && wholeGridShown(); }, 3000);
        rows = grid.model()->rowCount();
        cut = CutCaptions(grid);
        gridSize = grid.size();
        shownSize = grid.visibleRegion().boundingRect().size();
    });
    EXPECT_GT(rows, 0);
    EXPECT_EQ(cut, QStringList());
    EXPECT_EQ(shownSize, gridSize);
}

// The user manager's inspector shows a user's captions whole ("Change Password", "E-Mail Address").
TEST_F(WindowPlaces, TheUserManagersCaptionsAreWhole)
{
    bool shown = false;
    test::OnModalOf<TFormUserMgr>([&shown](TFormUserMgr *Manager) {
        shown = true;
        auto *inspector = qobject_cast<TFormObjectInspector *>(Manager->Inspector().Widget());
        ASSERT_TRUE(inspector);
        ASSERT_GT(Manager->lvUsers->topLevelItemCount(), 0);
        Manager->lvUsers->setCurrentItem(Manager->lvUsers->topLevelItem(0));
        QCoreApplication::processEvents();
        ASSERT_GT(inspector->Model()->rowCount(), 0);
        QStringList captions;
        for (int row = 0; row < inspector->Model()->rowCount(); ++row)
            captions << inspector->Model()->index(row, 0).data().toString();
        EXPECT_TRUE(captions.contains(QStringLiteral("Change Password"))) << captions.join('|').toStdString();
        EXPECT_EQ(CutCaptions(*inspector->Grid()), QStringList());
        Manager->reject();
    });
    Choose(QStringLiteral("mnuUsers"));
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace qorv
