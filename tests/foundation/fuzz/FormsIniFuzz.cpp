// Any bytes as FORMS.INI: a window with one control of every kind restores from it without harm
// and ends up on the screen.
#include "foundation/controls/FormPlacement.h"
#include "FuzzFile.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

#include <cstdio>
#include <memory>

namespace {

// Gives the restore one named target of each kind, with two views on one model so that stored
// column widths have real columns to act on.
class TFormFuzz : public QWidget
{
public:
    TFormFuzz()
    {
        auto *layout = new QHBoxLayout(this);
        // This and the other controls start without a parent; adding them to the layout makes the
        // form their owner.
        auto *combo = new QComboBox;
        combo->setObjectName(QStringLiteral("cboKind"));
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        layout->addWidget(combo);
        auto *pages = new QTabWidget;
        pages->setObjectName(QStringLiteral("pgcPages"));
        pages->addTab(new QWidget, QStringLiteral("1"));
        pages->addTab(new QWidget, QStringLiteral("2"));
        layout->addWidget(pages);
        FModel.setColumnCount(3);
        FModel.setRowCount(2);
        auto *grid = new QTableView;
        grid->setObjectName(QStringLiteral("sgrGrid"));
        grid->setModel(&FModel);
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        layout->addWidget(grid);
        auto *list = new QTreeView;
        list->setObjectName(QStringLiteral("lvwList"));
        list->setRootIsDecorated(false);
        list->setModel(&FModel);
        layout->addWidget(list);
        auto *splitter = new QSplitter;
        auto *left = new QLabel(QStringLiteral("left"));
        left->setObjectName(QStringLiteral("pnlLeft"));
        auto *right = new QLabel(QStringLiteral("right"));
        right->setObjectName(QStringLiteral("pnlRight"));
        splitter->addWidget(left);
        splitter->addWidget(right);
        layout->addWidget(splitter);
    }

private:
    // Shared by the grid and the list. Setting a model on a view does not pass ownership, so it
    // lives and ends with the form.
    QStandardItemModel FModel;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // QApplication keeps references to these, so they must last as long as it does. It is built
    // once, on the first input, since a process may hold only one and widgets need it to exist.
    static int argc = 1;
    static char name[] = "qorv_forms_ini_fuzz";
    static char *argv[] = {name, nullptr};
    static const auto application = std::make_unique<QApplication>(argc, argv);

    // The same file is overwritten on each run, so nothing from an earlier input remains in it.
    const QString path = qorv::fuzz::WriteInput("FORMS.INI", Data, Size);
    TFormFuzz form;
    form.resize(400, 300);
    qorv::RestoreFormPlacement(&form, qorv::pfAll, path);
    // The window's own section is named after its class.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Only the top left corner has to lie within the primary screen's available area; the window
    // may reach past its edges, up to 100000 pixels each way. Aborting makes the fuzzer report the
    // input.
    if (!screen.contains(form.pos()) || form.width() > 100000 || form.height() > 100000) {
        std::fprintf(stderr, "restored off the screen\n");
        std::abort();
    }
    return 0;
}
