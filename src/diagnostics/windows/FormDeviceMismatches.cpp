/*
 * Shows two read-only lists, one above the other, of the devices that only one of two panels has,
 * each with its total beneath. The constructor builds the empty lists; showing the window runs
 * Fill, which asks FRules for both lists and has ShowList put them into the tables. The panels and
 * the loop therefore have to be set before the window is shown.
 */
#include "diagnostics/windows/FormDeviceMismatches.h"

#include "foundation/Common.h"
#include "foundation/controls/HelpKey.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qorv {

namespace {

// A read-only list selecting whole rows, in a group with a status bar under it.
QTableWidget *AddList(const QString &Title, QSplitter *Splitter, QLabel *&Total)
{
    auto *group = new QGroupBox(Title, Splitter);
    auto *grid = new QTableWidget(group);
    grid->setAccessibleName(Title);
    // The arrows move through the cells; Tab goes on to the next control.
    grid->setTabKeyNavigation(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    auto *status = new QStatusBar(group);
    status->setSizeGripEnabled(false);
    // Total hands the label back to the caller's member, which ShowList updates later. Until then
    // it reads as a total of 0.
    Total = new QLabel(MismatchTotalText(0), status);
    status->addWidget(Total);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(grid);
    layout->addWidget(status);
    Splitter->addWidget(group);
    return grid;
}

} // namespace

TFormDeviceMismatches::TFormDeviceMismatches(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Device Mismatches"));
    resize(480, 420);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    FUnconfigured = AddList(QStringLiteral("Unconfigured Devices (Actual without Expected)"), splitter,
                            FUnconfiguredTotal);
    FUninstalled = AddList(QStringLiteral("Uninstalled Devices (Expected without Actual)"), splitter,
                           FUninstalledTotal);
    FOk = new QPushButton(QStringLiteral("&OK"), this);
    // As the default button, OK also answers Return.
    FOk->setDefault(true);
    FHelp = new QPushButton(QStringLiteral("&Help"), this);
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FHelp, &QPushButton::clicked, this, [this] { emit HelpRequested(HelpContext); });
    BindHelpKey(*FHelp);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 0, 10, 0);
    buttons->addWidget(FOk);
    buttons->addStretch();
    buttons->addWidget(FHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(buttons);
}

// Without both panels and the loop, the lists keep their present content and the window its size.
void TFormDeviceMismatches::Fill()
{
    if (!FRules.IsReady())
        return;
    const TMismatchList uninstalled = FRules.Uninstalled(EditionCode);
    ShowList(FUnconfigured, FUnconfiguredTotal, FRules.Unconfigured(EditionCode));
    ShowList(FUninstalled, FUninstalledTotal, uninstalled);
    // The window takes its width from the lower list alone: with columns of 100, 150 and 80 pixels
    // it becomes 350 wide. The height is kept.
    int width = 20;
    for (int column = 0; column < FUninstalled->columnCount(); ++column)
        width += FUninstalled->columnWidth(column);
    resize(width, height());
}

void TFormDeviceMismatches::ShowList(QTableWidget *Grid, QLabel *Total, const TMismatchList &List)
{
    // clear removes the header texts along with the cells, so the captions are set again for each
    // list.
    Grid->clear();
    Grid->setColumnCount(int(List.Captions.size()));
    Grid->setHorizontalHeaderLabels(List.Captions);
    Grid->setRowCount(int(List.Rows.size()));
    // The inner loop follows the length of the row, not the number of captions, so a shorter row
    // leaves its last cells empty.
    for (int row = 0; row < List.Rows.size(); ++row)
        for (int column = 0; column < List.Rows.at(row).size(); ++column)
            Grid->setItem(row, column, new QTableWidgetItem(List.Rows.at(row).at(column)));
    Total->setText(List.TotalText());
    const QFontMetrics metrics = Grid->fontMetrics();
    // The list decides the widths but measures its texts through this callback, in the font the
    // table really uses.
    const QList<int> widths = List.ColumnWidths([&](const QString &Text) { return metrics.horizontalAdvance(Text); });
    for (int column = 0; column < widths.size(); ++column)
        Grid->setColumnWidth(column, widths.at(column));
}

// Fills the lists each time the window is shown. An exception must not pass through Qt's event
// handling, so it ends here in a message box and the window stays open.
void TFormDeviceMismatches::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    try {
        Fill();
    } catch (const std::exception &e) {
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

} // namespace qorv

#include "moc_FormDeviceMismatches.cpp"
