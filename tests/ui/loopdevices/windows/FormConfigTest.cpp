// The loop device window on a screen of its own (offscreen): clicks, drops, buttons, rights, the
// number dialog, a whole edit saved to the panel's file, and its pictures.
#include "LoopDeviceFixture.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"

#include "properties/inspector/FormObjectInspector.h"
#include "ui/loopdevices/LoopDeviceEditor.h"
#include "ui/loopdevices/windows/FormConfig.h"
#include "ui/windows/FormNumeric.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace qorv;
using namespace qorv::test;

namespace {

class FormConfigTest : public ::testing::Test
{
protected:
    std::unique_ptr<LoopDeviceFixture> F;
    std::unique_ptr<TFormConfig> Window;

    void Open(TPanelType Model, TAuthority Level = TAuthority::Editor)
    {
        F = std::make_unique<LoopDeviceFixture>(Model, Level);
    }
    void Show()
    {
        Window = std::make_unique<TFormConfig>(F->Db.Panel(), &F->User);
        Window->resize(1280, 800);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }
    void TearDown() override { Window.reset(); }

    QTableView *Grid() { return Window->Grid(Window->CurrentTab()); }
    QPoint CellCentre(int Row, int Column = 1)
    {
        Grid()->scrollTo(Grid()->model()->index(Row, Column));
        return Grid()->visualRect(Grid()->model()->index(Row, Column)).center();
    }
    void Click(int Row, Qt::KeyboardModifiers Modifiers = {})
    {
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Modifiers, CellCentre(Row));
    }
    // What a drag of the model from the list ends in: a drop on the row's cell.
    bool Drop(int Row, TDeviceModel Model)
    {
        QMimeData data;
        data.setData(TFormConfig::ModelMime, QByteArray::number(Ord(Model)));
        const QPointF at = CellCentre(Row);
        // Entering first: the application hands moves and drops only to the widget entered.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(Grid()->viewport(), &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(Grid()->viewport(), &move);
        if (!move.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(Grid()->viewport(), &drop);
        return drop.isAccepted();
    }
    QString Cell(int Row, int Column) { return Grid()->model()->index(Row, Column).data().toString(); }
};

TEST_F(FormConfigTest, TabsOfTheLargeModel)
{
    Open(TPanelType::RuvoB);
    Show();
    EXPECT_EQ(Window->windowTitle(), "Configuration");
    EXPECT_EQ(Window->Pages()->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Window->Pages()->isTabVisible(i)) << i;
    EXPECT_EQ(Window->Pages()->tabText(1), "Loop 1 Modules");
    EXPECT_EQ(Window->Grid(1)->model()->rowCount(), 125);
    EXPECT_EQ(Window->Grid(2)->model()->index(0, 0).data().toInt(), 126);
    EXPECT_EQ(Window->Grid(1)->model()->headerData(4, Qt::Horizontal).toString(), "Message Line 2");
    EXPECT_GT(Window->ModelList(2)->count(), 0);

    // A click on a model shows its help page.
    QString page;
    QObject::connect(Window.get(), &TFormConfig::ModelHelpRequested, Window.get(), [&](const QString &Url) { page = Url; });
    QListWidget *models = Window->ModelList(1);
    QTest::mouseClick(models->viewport(), Qt::LeftButton, {}, models->visualItemRect(models->item(0)).center());
    EXPECT_TRUE(page.startsWith("its:")) << page.toStdString();
    EXPECT_TRUE(page.endsWith("Tovra/Device_Model_" + models->item(0)->text() + ".HTM")) << page.toStdString();
}

TEST_F(FormConfigTest, CtrlClickPutsTwoRowsIntoTheInspector)
{
    Open(TPanelType::RuvoA);
    Show();
    EXPECT_EQ(Window->Pages()->tabText(0), "Loop 1 Devices");
    EXPECT_FALSE(Window->Pages()->isTabVisible(1));
    EXPECT_EQ(Grid()->model()->rowCount(), 64);
    F->Db.Create(1, 3, TDeviceModel::Wexo_M01);
    F->Db.Create(1, 6, TDeviceModel::Wexo_M01);
    Click(2);
    Click(5, Qt::ControlModifier);
    EXPECT_EQ(Window->Inspector()->Selection().size(), 2);
    EXPECT_TRUE(Window->Editor().Selection().IsSelected(1, 3));
    EXPECT_TRUE(Window->Editor().Selection().IsSelected(1, 6));
    // Without Ctrl the row stands alone.
    Click(5);
    EXPECT_EQ(Window->Inspector()->Selection().size(), 1);
    EXPECT_FALSE(Window->Editor().Selection().IsSelected(1, 3));
}

TEST_F(FormConfigTest, ArrowKeysMoveAlongTheRows)
{
    Open(TPanelType::TarnE);
    F->Db.Create(1, 2, TDeviceModel::Wexo_M01);
    Show();
    Click(1);
    const auto at = [&] { return std::pair{Grid()->currentIndex().row(), Grid()->currentIndex().column()}; };
    ASSERT_EQ(at(), std::pair(1, 1));
    struct Step
    {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        std::pair<int, int> Then;
    };
    const Step steps[] = {{Qt::Key_Right, {}, {1, 2}}, {Qt::Key_Right, {}, {1, 3}}, {Qt::Key_Right, {}, {1, 4}},
                          {Qt::Key_Right, {}, {2, 1}}, {Qt::Key_Left, {}, {1, 4}},  {Qt::Key_Down, {}, {2, 4}},
                          {Qt::Key_Up, {}, {1, 4}}};
    for (const Step &step : steps) {
        QTest::keyClick(Grid(), Qt::Key(step.Key), step.Modifiers);
        EXPECT_EQ(at(), step.Then) << step.Key;
    }
    // The row reached is the one the inspector shows.
    EXPECT_TRUE(Window->Editor().Selection().IsSelected(1, 2));
    EXPECT_EQ(Window->Inspector()->Selection().size(), 1);
}

TEST_F(FormConfigTest, TabLeavesTheGridAndEscapeClosesTheWindow)
{
    Open(TPanelType::TarnE);
    F->Db.Create(1, 2, TDeviceModel::Wexo_M01);
    Show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    Click(1);
    ASSERT_EQ(QApplication::focusWidget(), Grid());
    const int page = Window->Pages()->currentIndex();
    // Tab walks every control of the window and comes back to the grid.
    QList<QWidget *> reached;
    for (int i = 0; i < 60 && (reached.isEmpty() || QApplication::focusWidget() != Grid()); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    QStringList walked;
    for (QWidget *w : reached)
        walked << QString::fromLatin1(w ? w->metaObject()->className() : "none") + ":" + (w ? w->objectName() : QString());
    EXPECT_EQ(QApplication::focusWidget(), Grid()) << walked.join(' ').toStdString();
    auto *close = Window->findChild<QPushButton *>(QStringLiteral("btnClose"));
    ASSERT_TRUE(close);
    EXPECT_EQ(close->text(), "&Close");
    for (QWidget *control : std::initializer_list<QWidget *>{Window->Quantity(1), Window->ModelList(1), close})
        EXPECT_TRUE(reached.contains(control) || reached.contains(control->focusProxy())) << control->objectName().toStdString();
    // Shift+Tab and Ctrl+Tab leave the grid too; Ctrl+Tab keeps the page.
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Backtab, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                         std::pair{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        Grid()->setFocus();
        QTest::keyClick(Grid(), key, modifiers);
        EXPECT_NE(QApplication::focusWidget(), Grid()) << key;
        EXPECT_EQ(Window->Pages()->currentIndex(), page);
    }
    Grid()->setFocus();
    QTest::keyClick(Grid(), Qt::Key_Escape);
    EXPECT_FALSE(Window->isVisible());
}

TEST_F(FormConfigTest, SelectAllTakesTheWholeDetectorsTab)
{
    Open(TPanelType::RuvoB);
    for (int a : {1, 60, 125})
        F->Db.Create(1, a, TDeviceModel::Wexo_M01);
    F->Db.Create(1, 126, TDeviceModel::Wexo_M10);
    Show();
    QTest::mouseClick(Window->SelectAllButton(), Qt::LeftButton);
    const QList<TPropBase *> &selection = Window->Inspector()->Selection();
    ASSERT_EQ(selection.size(), 3);
    EXPECT_EQ(static_cast<TPropDevice *>(selection.last())->Device_Address(), 125);
    EXPECT_TRUE(Window->Editor().Selection().IsSelected(1, 125));
    EXPECT_FALSE(Window->Editor().Selection().IsSelected(1, 126));
}

TEST_F(FormConfigTest, DropsAndButtons)
{
    Open(TPanelType::TarnE);
    Show();
    Window->Quantity(1)->setValue(3);
    ASSERT_TRUE(Drop(9, TDeviceModel::Wexo_M10));
    for (int row : {9, 10, 11})
        EXPECT_EQ(Cell(row, 3), QStringLiteral("Loop 1 Device %1").arg(row + 1, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(Cell(9, 1), "M10");
    EXPECT_EQ(Window->TotalLabel()->text(), "Total Devices : 3");
    EXPECT_EQ(Window->LoopLabel()->text(), "(loop 1) Number of Devices : 3");
    EXPECT_EQ(Window->Inspector()->Selection().size(), 1);

    // After a scroll a drop is refused until a cell is selected.
    Grid()->verticalScrollBar()->setValue(Grid()->verticalScrollBar()->value() + 5);
    EXPECT_FALSE(Drop(40, TDeviceModel::Wexo_M10));
    EXPECT_FALSE(F->At(41));
    Click(40);
    EXPECT_TRUE(Drop(40, TDeviceModel::Wexo_M10));
    EXPECT_TRUE(F->At(41));

    // "&Add Device" asks for a model, then for a row.
    Window->ModelList(1)->clearSelection();
    QTest::mouseClick(Window->AddDeviceButton(), Qt::LeftButton);
    EXPECT_EQ(F->Prompts.Texts().last(), "Please select a model first");

    // Deleting the selection empties the rows.
    Click(9);
    Click(10, Qt::ControlModifier);
    QTest::mouseClick(Window->DeleteButton(), Qt::LeftButton);
    EXPECT_FALSE(F->At(10));
    EXPECT_FALSE(F->At(11));
    EXPECT_TRUE(F->At(12));
    EXPECT_EQ(Cell(9, 1), "");
    EXPECT_EQ(Window->TotalLabel()->text(), "Total Devices : 4");
    EXPECT_TRUE(Window->Inspector()->Selection().isEmpty());
}

TEST_F(FormConfigTest, AddDeviceNeedsARow)
{
    Open(TPanelType::TarnE);
    Show();
    Window->ModelList(1)->setCurrentRow(0);
    QTest::mouseClick(Window->AddDeviceButton(), Qt::LeftButton);
    EXPECT_EQ(F->Prompts.Texts(), QStringList{"Please select the device address: choose its row in the grid"});
}

TEST_F(FormConfigTest, OperatorBrowsesOnly)
{
    Open(TPanelType::TarnE, TAuthority::Operator);
    F->Db.Create(1, 4, TDeviceModel::Wexo_M01);
    Show();
    Click(3);
    EXPECT_EQ(Window->Inspector()->Selection().size(), 1);
    EXPECT_TRUE(Window->Editor().Selection().IsSelected(1, 4));
    for (QPushButton *b : {Window->ChangeAddressButton(), Window->AddDeviceButton(), Window->SelectAllButton(),
                           Window->DeleteButton()})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_FALSE(Window->ModelList(1)->isEnabled());
    EXPECT_FALSE(Window->Quantity(1)->isEnabled());
    EXPECT_FALSE(Drop(10, TDeviceModel::Wexo_M01));
    EXPECT_FALSE(F->At(11));
    EXPECT_FALSE(Grid()->model()->flags(Grid()->model()->index(3, 3)) & Qt::ItemIsEditable);
}

TEST_F(FormConfigTest, ClosingTakesTheHooksOut)
{
    Open(TPanelType::TarnE);
    Show();
    ASSERT_TRUE(Drop(0, TDeviceModel::Wexo_M01));
    TPropDevice *device = F->At(1);
    ASSERT_TRUE(device && device->OnValidate && device->OnBeforeTypeChange);
    Window.reset();
    EXPECT_FALSE(device->OnValidate);
    EXPECT_FALSE(device->OnBeforeTypeChange);
    EXPECT_EQ(TFormConfig::Instance(), nullptr);
}

// A detector dropped at 5, a serial typed, moved to 7 with the number dialog, the window closed
// and the panel saved: its file holds the device at 7 with the serial.
TEST_F(FormConfigTest, EditSavedToThePanelFile)
{
    Open(TPanelType::RuvoA);
    Show();
    ASSERT_TRUE(Drop(4, TDeviceModel::Wexo_M01));
    EXPECT_EQ(Cell(4, 1), "M01");
    F->At(5)->SetPropText("Serial_Number", "1234567895");
    Click(4);
    OnModalOf<TFormNumeric>([](TFormNumeric *Dialog) {
        EXPECT_EQ(Dialog->windowTitle().isEmpty() ? QString("Address") : Dialog->windowTitle(), "Address");
        Dialog->Edit()->setText("7");
        QTest::mouseClick(Dialog->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(Window->ChangeAddressButton(), Qt::LeftButton);
    EXPECT_FALSE(F->At(5));
    ASSERT_TRUE(F->At(7));
    EXPECT_EQ(Cell(6, 1), "M01");
    QTest::mouseClick(Window->findChild<QPushButton *>("btnClose"), Qt::LeftButton);
    Window.reset();
    ASSERT_TRUE(F->Db.Panel().Save());

    const QString path = F->Db.Files().PanelXmlPath("P1");
    auto reread = CreateTovraPanel(TPanelType::RuvoA);
    ASSERT_TRUE(reread->LoadFromFile(path));
    TPropDevice *saved = reread->Devices().DeviceByAddress(1, 7);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Model(), TDeviceModel::Wexo_M01);
    EXPECT_EQ(saved->Serial_Number(), "1234567895");
    EXPECT_FALSE(reread->Devices().DeviceByAddress(1, 5));
    reread->Devices().ClearAllDevices();
}

// The columns are sized from the texts they can hold, not from their rows: every model the lists
// offer, each with its widest device type, and message lines of their most characters of wide
// letters show whole on every tab, as wide as reading the rows would make them.
TEST_F(FormConfigTest, EveryCellShowsItsTextWhole)
{
    Open(TPanelType::RuvoB);
    Show();
    for (int tab : {1, 2}) {
        Window->Pages()->setCurrentIndex(tab - 1);
        QListWidget *models = Window->ModelList(tab);
        TLoopGridRows &rows = Window->Editor().Grid(tab);
        int row = 0;
        for (int item = 0; item < models->count() && row < rows.rowCount(); ++item) {
            Window->SelectCell(row, false);
            if (!Window->DropModel(row, models->item(item)->data(Qt::UserRole).toInt()))
                continue;
            // The device type with the longest caption its device may take.
            QPair<QString, QString> widest;
            for (const auto &choice : rows.Choices(row, TLoopGridRows::colDeviceType))
                if (choice.second.size() > widest.second.size())
                    widest = choice;
            if (!widest.first.isEmpty())
                rows.setData(rows.index(row, TLoopGridRows::colDeviceType), widest.first, Qt::EditRole);
            rows.setData(rows.index(row, TLoopGridRows::colLine1), QString(LoopGridLineLength, QLatin1Char('W')), Qt::EditRole);
            rows.setData(rows.index(row, TLoopGridRows::colLine2), QString(LoopGridLineLength, QLatin1Char('@')), Qt::EditRole);
            row += 4;
        }
        ASSERT_GT(row, 8) << tab;
    }
    for (int tab : {1, 2}) {
        Window->Pages()->setCurrentIndex(tab - 1);
        QTableView *grid = Window->Grid(tab);
        const QAbstractItemView *view = grid;
        const QFontMetrics metrics(grid->font());
        QStringList cut;
        for (int column = 0; column < TLoopGridRows::ColumnCount; ++column) {
            const int width = grid->columnWidth(column);
            EXPECT_LE(grid->horizontalHeader()->sectionSizeHint(column), width) << tab << " " << column;
            EXPECT_LE(view->sizeHintForColumn(column), width) << tab << " " << column;
            // A text shows whole in a column wider than the text and the cell's margins (3 pixels
            // each side).
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                const QString text = grid->model()->index(row, column).data().toString();
                if (metrics.horizontalAdvance(text) + 6 > width)
                    cut << text;
            }
        }
        EXPECT_TRUE(cut.isEmpty()) << tab << ": " << cut.join('|').toStdString();
    }
}

// Pictures for a person to look at: the window on both line sizes, and the number dialog over it.
TEST_F(FormConfigTest, Screenshots)
{
    QDir().mkpath(QORV_SCREENSHOTS);
    const auto save = [](QWidget *Widget, const QString &Name) {
        const QImage image = Widget->grab().toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QDir(QORV_SCREENSHOTS).filePath(Name))) << Name.toStdString();
        EXPECT_NE(image.pixel(5, 5), image.pixel(image.width() / 2, image.height() / 3));
    };
    for (TPanelType model : {TPanelType::RuvoA, TPanelType::RuvoB}) {
        Open(model);
        Show();
        Window->Quantity(1)->setValue(4);
        ASSERT_TRUE(Drop(1, TDeviceModel::Wexo_M01));
        ASSERT_TRUE(Drop(8, TDeviceModel::Wexo_M19));
        Click(2);
        save(Window.get(), QStringLiteral("FormConfig_%1.png").arg(EnumName(model)));
        if (model == TPanelType::RuvoB) {
            OnModalOf<TFormNumeric>([&](TFormNumeric *Dialog) {
                // The dialog over the grid, in one picture.
                QPixmap picture = Window->grab();
                QPainter painter(&picture);
                painter.drawPixmap(Dialog->mapTo(Window.get(), QPoint()) - Window->pos(), Dialog->grab());
                painter.end();
                EXPECT_TRUE(picture.save(QDir(QORV_SCREENSHOTS).filePath("FormConfig_Address.png")));
                QTest::mouseClick(Dialog->CancelButton(), Qt::LeftButton);
            });
            QTest::mouseClick(Window->ChangeAddressButton(), Qt::LeftButton);
        }
        Window.reset();
        F.reset();
    }
}

} // namespace
