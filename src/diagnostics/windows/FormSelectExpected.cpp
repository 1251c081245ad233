/*
 * Lists the project devices that an actual device may be and, on OK, copies the actual device's
 * identity to the one in the current row. The constructor builds the grid and buttons, the first
 * show fills them, and OkClick turns the current row back into a device. Row r of the grid stands
 * for FDevices[r], so the grid must not be sorted or changed apart from that vector. The window
 * does not own the devices it points to; they must outlive it.
 */
#include "diagnostics/windows/FormSelectExpected.h"

#include "diagnostics/windows/ActualExpectedRules.h"
#include "diagnostics/windows/MapActions.h"
#include "foundation/Common.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qorv {

TFormSelectExpected::TFormSelectExpected(TMapContext &Context, TPropDevice &Actual, QWidget *parent)
    : QDialog(parent), FContext(Context), FActual(Actual)
{
    setWindowTitle(TranslateText(QStringLiteral("Select Expected")));
    FGrid = new QTableWidget(this);
    FGrid->setObjectName(QStringLiteral("DeviceGrid"));
    FGrid->setAccessibleName(TranslateText(QStringLiteral("Expected Devices")));
    // The arrows choose the row; Tab goes on to the buttons, and Return is OK.
    FGrid->setTabKeyNavigation(false);
    FGrid->setColumnCount(4);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    FOk = new QPushButton(TranslateText(QStringLiteral("&OK")), this);
    FOk->setDefault(true);
    FCancel = new QPushButton(TranslateText(QStringLiteral("&Cancel")), this);
    FHelp = new QPushButton(TranslateText(QStringLiteral("&Help")), this);
    FHelp->hide();
    // OK at the left, Cancel in the middle, the (hidden) help button at the right.
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 4, 10, 4);
    buttons->addWidget(FOk);
    buttons->addStretch();
    buttons->addWidget(FCancel);
    buttons->addStretch();
    buttons->addWidget(FHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FGrid);
    layout->addLayout(buttons);
    connect(FOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FGrid, &QTableWidget::cellDoubleClicked, this, [this] { OkClick(); });
}

// The flag is set first, so a Fill called before the window is shown is not repeated by showEvent.
// A direct second call does rebuild the list.
void TFormSelectExpected::Fill()
{
    FFilled = true;
    const QStringList header{TranslateText(QStringLiteral("Address")), TranslateText(QStringLiteral("Serial Number")),
                             TranslateText(QStringLiteral("Line 1")), TranslateText(QStringLiteral("Line 2"))};
    FGrid->setHorizontalHeaderLabels(header);
    // Without a project the list stays empty: the grid shows only its header, and OK then closes
    // as Cancel.
    FDevices = FContext.Expected ? SelectExpectedCandidates(FContext.Loop, *FContext.Expected, FActual)
                                 : std::vector<TPropDevice *>{};
    FGrid->setRowCount(int(FDevices.size()));
    const QFontMetrics metrics(FGrid->font());
    std::vector<int> widths(4, 0);
    for (int c = 0; c < 4; ++c)
        widths[size_t(c)] = metrics.horizontalAdvance(header[c]);
    for (int r = 0; r < int(FDevices.size()); ++r) {
        const QStringList row = SelectExpectedRow(*FDevices[size_t(r)]);
        for (int c = 0; c < 4; ++c) {
            FGrid->setItem(r, c, new QTableWidgetItem(row[c]));
            widths[size_t(c)] = std::max(widths[size_t(c)], metrics.horizontalAdvance(row[c]));
        }
    }
    int total = 0;
    for (int c = 0; c < 4; ++c) {
        // The 10 pixels of padding are not counted in total. With text widths 60, 100, 80 and 80
        // the columns take 360 pixels and the window becomes 395 wide, which leaves 35 for margins
        // and frame.
        FGrid->setColumnWidth(c, widths[size_t(c)] + 10);
        total += widths[size_t(c)];
    }
    if (!FDevices.empty())
        FGrid->selectRow(0);
    resize(total + 75, height());
}

void TFormSelectExpected::OkClick()
{
    const int row = FGrid->currentRow();
    // currentRow is -1 when no row is current, as in an empty grid.
    if (row < 0 || row >= int(FDevices.size())) {
        reject();
        return;
    }
    // A failure is shown to the user and ends the dialog as rejected, so the caller sees Accepted
    // only after the copy has returned normally.
    try {
        CopySelectedIdentity(FContext, FActual, *FDevices[size_t(row)]);
    } catch (const std::exception &e) {
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
        reject();
        return;
    }
    accept();
}

void TFormSelectExpected::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    if (!FFilled)
        Fill();
}

} // namespace qorv

#include "moc_FormSelectExpected.cpp"
