/*
 * Builds a window in its constructor and stacks its controls in one column: a combo box, tabs, a
 * tree, two grids and a splitter. Each control gets its member's name as object name, so a lookup
 * by name and a test's direct pointer reach the same widget. Renaming one means renaming the
 * other, along with any stored setting that uses the name.
 */
#pragma once
// A window with one control of every kind that form placement keeps.
#include "foundation/controls/OrvelColorStringGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace qorv::test {

class TFormPlacementTest : public QWidget
{
    Q_OBJECT
public:
    explicit TFormPlacementTest(QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *layout = new QVBoxLayout(this);
        cboKind = new QComboBox(this);
        cboKind->setObjectName(QStringLiteral("cboKind"));
        cboKind->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        layout->addWidget(cboKind);

        pgcPages = new QTabWidget(this);
        pgcPages->setObjectName(QStringLiteral("pgcPages"));
        for (const char *name : {"tabOne", "tabTwo", "tabThree"}) {
            // Created without a parent because addTab hands the page over to the tab widget.
            auto *page = new QWidget;
            page->setObjectName(QLatin1String(name));
            pgcPages->addTab(page, QLatin1String(name));
        }
        layout->addWidget(pgcPages);

        // A combo box on a page is found through the page control.
        cboOnPage = new QComboBox(pgcPages->widget(1));
        cboOnPage->setObjectName(QStringLiteral("cboOnPage"));
        cboOnPage->addItems({QStringLiteral("x"), QStringLiteral("y")});

        lvwDevices = new QTreeWidget(this);
        lvwDevices->setObjectName(QStringLiteral("lvwDevices"));
        lvwDevices->setRootIsDecorated(false);
        lvwDevices->setColumnCount(3);
        // A stretched last column would take its width from the window, so this is off to let all
        // three columns hold a width of their own.
        lvwDevices->header()->setStretchLastSection(false);
        layout->addWidget(lvwDevices);

        sgrZones = new TOrvelColorStringGrid(this);
        sgrZones->setObjectName(QStringLiteral("sgrZones"));
        sgrZones->SetColCount(3);
        // Column sizing is asked for on this grid alone; sgrFixed keeps the options it was created
        // with.
        sgrZones->SetOptions(TOrvelColorStringGrid::goColSizing);
        layout->addWidget(sgrZones);

        sgrFixed = new TOrvelColorStringGrid(this);
        sgrFixed->setObjectName(QStringLiteral("sgrFixed"));
        sgrFixed->SetColCount(2);
        layout->addWidget(sgrFixed);

        splMain = new QSplitter(Qt::Horizontal, this);
        splMain->setObjectName(QStringLiteral("splMain"));
        // The splitter becomes the parent of both labels when they are added, and their order
        // there decides which is left.
        pnlLeft = new QLabel(QStringLiteral("left"));
        pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
        pnlRight = new QLabel(QStringLiteral("right"));
        pnlRight->setObjectName(QStringLiteral("pnlRight"));
        splMain->addWidget(pnlLeft);
        splMain->addWidget(pnlRight);
        layout->addWidget(splMain);
    }

    // Plain pointers into the widget tree: Qt's parents own the controls, so these are valid only
    // while the window lives.
    QComboBox *cboKind;
    QTabWidget *pgcPages;
    QComboBox *cboOnPage;
    QTreeWidget *lvwDevices;
    TOrvelColorStringGrid *sgrZones;
    TOrvelColorStringGrid *sgrFixed;
    QSplitter *splMain;
    QLabel *pnlLeft;
    QLabel *pnlRight;
};

} // namespace qorv::test
