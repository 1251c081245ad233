#include "foundation/controls/FormPlacement.h"

#include "foundation/Common.h"
#include "foundation/IniFile.h"
#include "foundation/ProgramFolders.h"
#include "foundation/controls/OrvelColorStringGrid.h"

#include <QComboBox>
#include <QtGui/qevent.h>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHash>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

#include <functional>

namespace qorv {

namespace {

const QString KeyState = QStringLiteral("State");
const QString KeyTop = QStringLiteral("Top");
const QString KeyLeft = QStringLiteral("Left");
const QString KeyHeight = QStringLiteral("Height");
const QString KeyWidth = QStringLiteral("Width");
const QString SuffixItemIndex = QStringLiteral(".ItemIndex");
const QString SuffixColWidths = QStringLiteral(".ColWidths");
const QString SuffixActivePage = QStringLiteral(".ActivePage");

enum class ControlKind { Other, ComboBox, PageControl, StringGrid, ListView };

// No screen has a coordinate or a size beyond this; such a value is ignored like one that is no
// number (near the integer limits it would also overflow the rectangle arithmetic).
constexpr int ScreenLimit = 100000;

bool IsScreenValue(int value)
{
    return value >= -ScreenLimit && value <= ScreenLimit;
}

int ReadScreenValue(const IniFile &file, const QString &section, const QString &key, int defaultValue)
{
    const int value = file.ReadInteger(section, key, defaultValue);
    return IsScreenValue(value) ? value : defaultValue;
}

bool AllowsColumnSizing(const QTableView *grid)
{
    if (const auto *colourGrid = qobject_cast<const TOrvelColorStringGrid *>(grid))
        return colourGrid->Options() & TOrvelColorStringGrid::goColSizing;
    const QHeaderView *header = grid->horizontalHeader();
    return !header->isHidden() && header->count() > 0 && header->sectionResizeMode(0) == QHeaderView::Interactive;
}

// The first kind that applies under the flags.
ControlKind KindOf(QWidget *control, quint8 flags)
{
    if ((flags & pfComboBoxes) && qobject_cast<QComboBox *>(control))
        return ControlKind::ComboBox;
    if ((flags & pfPageControls) && qobject_cast<QTabWidget *>(control))
        return ControlKind::PageControl;
    if (auto *grid = qobject_cast<QTableView *>(control); grid && (flags & pfStringGrids) && AllowsColumnSizing(grid))
        return ControlKind::StringGrid;
    if (auto *list = qobject_cast<QTreeView *>(control); list && (flags & pfListViews) && !list->rootIsDecorated())
        return ControlKind::ListView;
    return ControlKind::Other;
}

bool IsStoredName(const QString &name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// Visits every named child control below control: its kind, and whether it is a splitter pane whose
// bounds are asked for.
using ControlVisitor = std::function<void(QWidget *child, ControlKind kind, bool pane)>;

void WalkControls(QWidget *control, quint8 flags, const ControlVisitor &visit)
{
    const bool panes = (flags & pfSplitterPanes) && HasSplitterChild(control);
    const auto *splitter = qobject_cast<QSplitter *>(control);
    for (QObject *object : control->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow())
            continue; // dialogs and pop-ups owned by the window keep their own placement
        if (IsStoredName(child->objectName()))
            visit(child, KindOf(child, flags), panes && splitter && splitter->indexOf(child) >= 0);
        WalkControls(child, flags, visit);
    }
}

// Grids and lists both have columnWidth and setColumnWidth, without a common base that has them.
template <class View>
QList<int> ColumnWidths(const View *view, int count)
{
    QList<int> widths;
    for (int column = 0; column < count; ++column)
        widths.append(view->columnWidth(column));
    return widths;
}

template <class View>
void ApplyColumnWidths(View *view, int count, const QString &text)
{
    const QList<int> widths = ColumnWidths(view, count);
    const QList<int> restored = TextToColWidths(text, widths);
    for (int column = 0; column < count; ++column) {
        if (restored[column] != widths[column])
            view->setColumnWidth(column, restored[column]);
    }
}

QString Key(const QWidget *control, const QString &suffix)
{
    return control->objectName() + suffix;
}

int StateOf(const QWidget *form)
{
    if (form->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 2;
    if (form->windowState() & Qt::WindowMinimized)
        return 1;
    return 0;
}

// The bounds the section keeps, each missing or senseless one as the window has it.
void PlaceKeptBounds(QWidget *Form, const IniFile &file, const QString &section)
{
    int height = ReadScreenValue(file, section, KeyHeight, Form->height());
    int width = ReadScreenValue(file, section, KeyWidth, Form->width());
    if (height <= 0 || width <= 0) {
        height = Form->height();
        width = Form->width();
    }
    const int top = ReadScreenValue(file, section, KeyTop, Form->y());
    const int left = ReadScreenValue(file, section, KeyLeft, Form->x());
    PlaceOnScreen(Form, QRect(QPoint(left, top), QSize(width, height)));
}

// The window as it stands, moved and shrunk onto a screen where it does not fit one whole.
void FitOnScreen(QWidget *Form)
{
    PlaceOnScreen(Form, QRect(Form->pos(), Form->size()));
}

// The window system adds the frame only once the window is shown, and a maximised window takes its
// normal bounds back only when the user restores it: the window is fitted again then, the frame
// counted. Once per window, for its whole life.
class TScreenFit : public QObject
{
public:
    static void Watch(QWidget *Form)
    {
        if (!Form->findChild<QObject *>(Name(), Qt::FindDirectChildrenOnly))
            new TScreenFit(Form);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
        const bool restored = Event->type() == QEvent::WindowStateChange
            && (static_cast<QWindowStateChangeEvent *>(Event)->oldState() & Enlarged);
        if (Watched == parent() && (Event->type() == QEvent::Show || restored))
            QMetaObject::invokeMethod(this, &TScreenFit::Fit, Qt::QueuedConnection);
        return false;
    }

private:
    explicit TScreenFit(QWidget *Form) : QObject(Form)
    {
        setObjectName(Name());
        Form->installEventFilter(this);
    }
    static QString Name() { return QStringLiteral("qorv_screenFit"); }
    void Fit()
    {
        auto *form = static_cast<QWidget *>(parent());
        if (form->isVisible() && StateOf(form) == 0)
            FitOnScreen(form);
    }
};

} // namespace

// Sets the window's position and size (without its frame) as KeepOnScreen leaves them.
void PlaceOnScreen(QWidget *Form, const QRect &Bounds)
{
    // The window may not take the size asked for (its minimum and maximum), so the position is
    // kept on screen with the size it really has.
    if (Bounds.size() != Form->size())
        Form->resize(Bounds.size());
    // The frame adds to the size that is kept; it is known once the window was shown.
    const QSize frame = Form->frameGeometry().size() - Form->size();
    const QRect outer = KeepOnScreen(QRect(Bounds.topLeft(), Form->size() + frame));
    const QSize size = outer.size() - frame;
    if (size != Form->size())
        Form->resize(size);
    if (outer.topLeft() != Form->pos())
        Form->move(outer.topLeft());
}

QString FormsIniFileName()
{
    return UserSettingsFolder() + QStringLiteral("FORMS.INI");
}

QString FormSectionName(const QWidget *Form)
{
    const QString name = QString::fromLatin1(Form->metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

void SaveFormPlacement(QWidget *Form, quint8 Flags)
{
    SaveFormPlacement(Form, Flags, FormsIniFileName());
}

bool WindowPositionsKnown()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void SaveFormPlacement(QWidget *Form, quint8 Flags, const QString &iniFileName, bool PositionsKnown)
{
    IniFile file(iniFileName);
    const QString section = FormSectionName(Form);
    // The bounds kept so far: what this save cannot tell stays as it was.
    QHash<QString, QString> kept;
    for (const QString &key : {KeyTop, KeyLeft, KeyHeight, KeyWidth})
        if (file.ValueExists(section, key))
            kept.insert(key, file.ReadString(section, key, QString()));
    file.EraseSection(section);
    const int state = StateOf(Form);
    file.WriteInteger(section, KeyState, state);
    const auto keep = [&](const QString &Key) {
        if (kept.contains(Key))
            file.WriteString(section, Key, kept.value(Key));
    };
    if (state == 0 && PositionsKnown) {
        file.WriteInteger(section, KeyTop, Form->y());
        file.WriteInteger(section, KeyLeft, Form->x());
    } else {
        keep(KeyTop);
        keep(KeyLeft);
    }
    if (state == 0) {
        file.WriteInteger(section, KeyHeight, Form->height());
        file.WriteInteger(section, KeyWidth, Form->width());
    } else {
        keep(KeyHeight);
        keep(KeyWidth);
    }
    if (Flags != 0)
        WriteControlStates(file, section, Form, Flags);
    file.UpdateFile();
}

void RestoreFormPlacement(QWidget *Form, quint8 Flags)
{
    RestoreFormPlacement(Form, Flags, FormsIniFileName());
}

void RestoreFormPlacement(QWidget *Form, quint8 Flags, const QString &iniFileName)
{
    const IniFile file(iniFileName);
    const QString section = FormSectionName(Form);
    const int state = file.ReadInteger(section, KeyState, -1);
    if (state == 0 || state == 1) {
        if (StateOf(Form) != 0)
            Form->setWindowState(Form->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
        if (file.ValueExists(section, KeyHeight))
            PlaceKeptBounds(Form, file, section);
    } else if (state == 2) {
        if (!(Form->windowState() & Qt::WindowMaximized)) {
            // The bounds it is maximised from are those it takes again when the user restores it:
            // the ones kept from its last normal state, where there are.
            if (file.ValueExists(section, KeyHeight))
                PlaceKeptBounds(Form, file, section);
            FitOnScreen(Form);
            Form->setWindowState(Form->windowState() | Qt::WindowMaximized);
        }
    }
    // Whatever the section held or left out, a window in the normal state stands whole on a screen,
    // so that it can be moved and every edge of it reached.
    if (StateOf(Form) == 0)
        FitOnScreen(Form);
    TScreenFit::Watch(Form);
    if (Flags != 0)
        ReadControlStates(file, section, Form, Flags);
}

void WriteControlStates(IniFile &file, const QString &section, QWidget *control, quint8 Flags)
{
    WalkControls(control, Flags, [&](QWidget *child, ControlKind kind, bool pane) {
        switch (kind) {
        case ControlKind::ComboBox:
            file.WriteInteger(section, Key(child, SuffixItemIndex), static_cast<QComboBox *>(child)->currentIndex());
            break;
        case ControlKind::PageControl:
            file.WriteInteger(section, Key(child, SuffixActivePage), ActivePageIndex(static_cast<QTabWidget *>(child)));
            break;
        case ControlKind::StringGrid:
            file.WriteString(section, Key(child, SuffixColWidths), GridColWidthsToText(static_cast<QTableView *>(child)));
            break;
        case ControlKind::ListView:
            file.WriteString(section, Key(child, SuffixColWidths), ListViewColWidthsToText(static_cast<QTreeView *>(child)));
            break;
        case ControlKind::Other:
            break;
        }
        if (pane)
            WriteControlBounds(file, section, child);
    });
}

void ReadControlStates(const IniFile &file, const QString &section, QWidget *control, quint8 Flags)
{
    // Pane sizes are applied per splitter once all its panes are read.
    QHash<QSplitter *, QList<int>> paneSizes;
    QList<QSplitter *> splitters;
    WalkControls(control, Flags, [&](QWidget *child, ControlKind kind, bool pane) {
        switch (kind) {
        case ControlKind::ComboBox: {
            auto *combo = static_cast<QComboBox *>(child);
            const int index = file.ReadInteger(section, Key(child, SuffixItemIndex), combo->currentIndex());
            if (index != combo->currentIndex() && index >= -1 && index < combo->count())
                combo->setCurrentIndex(index);
            break;
        }
        case ControlKind::PageControl: {
            auto *pages = static_cast<QTabWidget *>(child);
            SetActivePageIndex(pages, file.ReadInteger(section, Key(child, SuffixActivePage), ActivePageIndex(pages)));
            break;
        }
        case ControlKind::StringGrid: {
            const QString text = file.ReadString(section, Key(child, SuffixColWidths), QString());
            if (!text.isEmpty())
                TextToGridColWidths(static_cast<QTableView *>(child), text);
            break;
        }
        case ControlKind::ListView: {
            const QString text = file.ReadString(section, Key(child, SuffixColWidths), QString());
            if (!text.isEmpty())
                TextToListViewColWidths(static_cast<QTreeView *>(child), text);
            break;
        }
        case ControlKind::Other:
            break;
        }
        if (!pane)
            return;
        auto *splitter = static_cast<QSplitter *>(child->parentWidget());
        if (!paneSizes.contains(splitter)) {
            paneSizes.insert(splitter, splitter->sizes());
            splitters.append(splitter);
        }
        const QRect bounds = ReadControlBounds(file, section, child);
        const int size = splitter->orientation() == Qt::Horizontal ? bounds.width() : bounds.height();
        if (size >= 0)
            paneSizes[splitter][splitter->indexOf(child)] = size;
    });
    for (QSplitter *splitter : splitters) {
        if (paneSizes.value(splitter) != splitter->sizes())
            splitter->setSizes(paneSizes.value(splitter));
    }
}

void WriteControlBounds(IniFile &file, const QString &section, const QWidget *control)
{
    file.WriteInteger(section, Key(control, QLatin1Char('.') + KeyTop), control->y());
    file.WriteInteger(section, Key(control, QLatin1Char('.') + KeyLeft), control->x());
    file.WriteInteger(section, Key(control, QLatin1Char('.') + KeyWidth), control->width());
    file.WriteInteger(section, Key(control, QLatin1Char('.') + KeyHeight), control->height());
}

QRect ReadControlBounds(const IniFile &file, const QString &section, const QWidget *control)
{
    const int top = ReadScreenValue(file, section, Key(control, QLatin1Char('.') + KeyTop), control->y());
    const int left = ReadScreenValue(file, section, Key(control, QLatin1Char('.') + KeyLeft), control->x());
    const int width = ReadScreenValue(file, section, Key(control, QLatin1Char('.') + KeyWidth), control->width());
    const int height = ReadScreenValue(file, section, Key(control, QLatin1Char('.') + KeyHeight), control->height());
    return {left, top, width, height};
}

QString ColWidthsToText(const QList<int> &widths)
{
    QString text;
    for (const int width : widths)
        text += QString::number(width) + QLatin1Char(',');
    return text;
}

QList<int> TextToColWidths(const QString &text, QList<int> widths)
{
    // Every width ends in a comma, so what follows the last comma is no entry.
    const QStringList entries = text.split(QLatin1Char(','));
    for (qsizetype column = 0; column + 1 < entries.size() && column < widths.size(); ++column) {
        if (entries[column].isEmpty())
            break;
        bool ok = false;
        const int width = entries[column].trimmed().toInt(&ok);
        if (ok && width >= 0 && IsScreenValue(width))
            widths[column] = width;
    }
    return widths;
}

QString GridColWidthsToText(const QTableView *grid)
{
    return ColWidthsToText(ColumnWidths(grid, grid->model()->columnCount()));
}

void TextToGridColWidths(QTableView *grid, const QString &text)
{
    ApplyColumnWidths(grid, grid->model()->columnCount(), text);
}

QString ListViewColWidthsToText(const QTreeView *list)
{
    return ColWidthsToText(ColumnWidths(list, list->header()->count()));
}

void TextToListViewColWidths(QTreeView *list, const QString &text)
{
    ApplyColumnWidths(list, list->header()->count(), text);
}

int ActivePageIndex(const QTabWidget *pages)
{
    return std::max(0, pages->currentIndex());
}

void SetActivePageIndex(QTabWidget *pages, int index)
{
    if (index >= 0 && index < pages->count())
        pages->setCurrentIndex(index);
}

bool HasSplitterChild(const QWidget *control)
{
    for (const QObject *child : control->children()) {
        if (qobject_cast<const QSplitterHandle *>(child))
            return true;
    }
    return false;
}

QRect KeepOnScreen(const QRect &bounds)
{
    const QScreen *target = nullptr;
    qint64 bestOverlap = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect overlap = screen->availableGeometry().intersected(bounds);
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (!overlap.isEmpty() && area > bestOverlap) {
            bestOverlap = area;
            target = screen;
        }
    }
    if (!target)
        target = QGuiApplication::primaryScreen();
    if (!target)
        return bounds;
    const QRect area = target->availableGeometry();
    const int width = std::min(bounds.width(), area.width());
    const int height = std::min(bounds.height(), area.height());
    const int left = std::clamp(bounds.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(bounds.top(), area.top(), area.top() + area.height() - height);
    return {left, top, width, height};
}

} // namespace qorv
