/*
 * Provides a tab widget whose sheets are found by object name and whose tab bar paints itself.
 * AddSheet stores a name and, if given, a number on each sheet; the calls that show, hide or
 * select a sheet look it up by that name, and SheetTag reads the number back.
 */
#include "ui/windows/replicas/ReplicaPageControl.h"

#include <QPainter>
#include <QVariant>

namespace qorv {

TReplicaTabBar::TReplicaTabBar(QWidget *parent) : QTabBar(parent) {}

void TReplicaTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        // Emitted from inside painting, once per visible tab on every repaint, so connected slots
        // run often and should stay light.
        emit TabDrawn();
        const QRect rect = tabRect(i);
        const bool active = i == currentIndex();
        painter.fillRect(rect, active ? QColor(Qt::red) : palette().color(QPalette::Button));
        painter.setPen(active ? QColor(Qt::yellow) : palette().color(QPalette::ButtonText));
        const int offset = active ? 5 : 1;
        painter.drawText(rect.adjusted(offset, offset, 0, 0), Qt::AlignLeft | Qt::AlignTop, tabText(i));
    }
}

QSize TReplicaTabBar::tabSizeHint(int index) const
{
    // The active caption is drawn 5 pixels in, the others 1.
    return {fontMetrics().horizontalAdvance(tabText(index)) + 14, QTabBar::tabSizeHint(index).height()};
}

TReplicaPageControl::TReplicaPageControl(const QString &Name, QWidget *parent)
    : QTabWidget(parent), FTabBar(new TReplicaTabBar(this))
{
    setObjectName(Name);
    // Qt requires a custom tab bar to be set before the first page is added, hence here in the
    // constructor.
    setTabBar(FTabBar);
}

QWidget *TReplicaPageControl::AddSheet(const QString &Name, const QString &Caption, int Tag)
{
    auto *sheet = new QWidget;
    sheet->setObjectName(Name);
    // A negative Tag leaves the property unset, which SheetTag reports as -1.
    if (Tag >= 0)
        sheet->setProperty("Tag", Tag);
    addTab(sheet, Caption);
    return sheet;
}

QWidget *TReplicaPageControl::Sheet(const QString &Name) const
{
    // If two sheets share a name, the one with the lower index is returned.
    for (int i = 0; i < count(); ++i)
        if (widget(i)->objectName() == Name)
            return widget(i);
    return nullptr;
}

void TReplicaPageControl::SetSheetVisible(const QString &Name, bool Visible)
{
    // An unknown name is ignored. Hiding a tab keeps its sheet in the widget, so Sheet still finds
    // it and indexes do not shift.
    if (QWidget *sheet = Sheet(Name))
        setTabVisible(indexOf(sheet), Visible);
}

bool TReplicaPageControl::ShowSheet(const QString &Name)
{
    QWidget *sheet = Sheet(Name);
    if (!sheet)
        return false;
    setCurrentWidget(sheet);
    return true;
}

int SheetTag(const QWidget *Sheet)
{
    const QVariant tag = Sheet ? Sheet->property("Tag") : QVariant();
    return tag.isValid() ? tag.toInt() : -1;
}

} // namespace qorv

#include "moc_ReplicaPageControl.cpp"
