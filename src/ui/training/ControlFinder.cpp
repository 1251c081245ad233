/*
 * Converts the wanted name to capitals once, then walks the sheets, the panels on them and the
 * widgets below. The search stops at the first match, so a later control with the same name is not
 * reached.
 */
#include "ui/training/ControlFinder.h"

#include <QObject>

namespace qorv {

namespace {

QString AsciiUpper(QString Text)
{
    for (QChar &c : Text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return Text;
}

QObject *SearchPanel(const QObject *Panel, const QString &Wanted)
{
    for (QObject *child : Panel->children()) {
        // A child that is not a widget, such as a layout, is passed over together with its own
        // children.
        if (!child->isWidgetType())
            continue;
        // Wanted must already be in capitals, as only the child's name is converted here.
        if (AsciiUpper(child->objectName()) == Wanted)
            return child;
        if (QObject *found = SearchPanel(child, Wanted))
            return found;
    }
    return nullptr;
}

} // namespace

QObject *FindFrontControl(const QList<QObject *> &Sheets, const QString &Name)
{
    if (Name.isEmpty())
        return nullptr;
    const QString wanted = AsciiUpper(Name);
    for (const QObject *sheet : Sheets) {
        if (!sheet)
            continue;
        for (const QObject *panel : sheet->children())
            if (panel->isWidgetType())
                if (QObject *found = SearchPanel(panel, wanted))
                    return found;
    }
    return nullptr;
}

} // namespace qorv
