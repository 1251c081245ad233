/*
 * Opens property editors over the grid's cells and tells the model when to show what they wrote.
 * The base class runs the sequence the view asks for: createEditor fetches the row's properties
 * from the model and passes them to the virtual MakeEditor, setEditorData leads to Focus, and
 * updateEditorGeometry to EditorRect. Subclasses replace those three steps. No value passes
 * through setEditorData or setModelData, since an editor is bound to its rows by AttachList.
 */
#include "ui/windows/NotificationDelegates.h"

#include "foundation/Common.h"
#include "properties/inspector/CoderFrame.h"
#include "properties/inspector/PropEnumEditor.h"
#include "properties/inspector/PropFrameIPAccount.h"
#include "properties/inspector/PropTextEditors.h"
#include "ui/NotificationGeometry.h"
#include "ui/NotificationTableModel.h"

#include <QPainter>

namespace qorv {

TNotificationCellDelegate::TNotificationCellDelegate(TNotificationTableModel &Model, QObject *parent)
    : QStyledItemDelegate(parent), FModel(Model)
{
}

void TNotificationCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    // Filled before the base class draws, or the colour would cover the text; a selected cell
    // keeps its selection colour.
    if (index.data(TNotificationTableModel::WarningRole).toBool() && !(option.state & QStyle::State_Selected))
        painter->fillRect(option.rect, QColor(QRgb(TNotificationTableModel::WarningColour)));
    QStyledItemDelegate::paint(painter, option, index);
}

QWidget *TNotificationCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                 const QModelIndex &index) const
{
    const QList<TPropBase *> rows = FModel.CurrentRows(index.row());
    // Without rows there is nothing to bind to, and a null editor makes the view open none.
    if (rows.isEmpty())
        return nullptr;
    return MakeEditor(parent, rows, FModel.PropertyName(index.column()));
}

QWidget *TNotificationCellDelegate::MakeEditor(QWidget *, const QList<TPropBase *> &, const QString &) const
{
    return nullptr;
}

void TNotificationCellDelegate::setEditorData(QWidget *editor, const QModelIndex &) const
{
    // The editor showed its rows' value when it was bound.
    Focus(editor);
}

void TNotificationCellDelegate::Focus(QWidget *Editor) const
{
    // With all of it selected, the first key typed replaces the old value. An editor that is not
    // itself a line edit, such as the combo box, is left alone.
    if (auto *text = qobject_cast<QLineEdit *>(Editor))
        text->selectAll();
}

void TNotificationCellDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
    // The editor wrote into the rows already.
    FModel.RowsChanged();
}

void TNotificationCellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                     const QModelIndex &) const
{
    editor->setGeometry(EditorRect(editor, option.rect));
}

QRect TNotificationCellDelegate::EditorRect(QWidget *, const QRect &Cell) const
{
    return Cell;
}

// ---- Enumerations ----

QWidget *TEnumDelegate::MakeEditor(QWidget *Parent, const QList<TPropBase *> &Rows, const QString &Name) const
{
    auto *editor = new TPropEnumEditor(Parent);
    editor->OnCaption = [](const QString &Caption, QString &Result) { Result = TranslateText(Caption); };
    // Up and Down move nowhere in the grid (Space opens the list, a letter picks).
    editor->OnUp = editor->OnDown = [](QWidget *, int &) {};
    editor->AttachList(Rows, Name);
    // A pick is written at once: the cell shows it while the list stays open.
    connect(editor, &QComboBox::activated, this, [this] { FModel.RowsChanged(); });
    return editor;
}

// ---- Coder frame ----

QWidget *TCoderDelegate::MakeEditor(QWidget *Parent, const QList<TPropBase *> &Rows, const QString &) const
{
    auto *frame = new TPropFrameCoder(Parent);
    // The frame lies over a painted cell, which would show through its gaps without a background
    // of its own.
    frame->setAutoFillBackground(true);
    frame->OnUp = frame->OnDown = [](QWidget *, int &) {};
    // The view gives the focus to the frame; the proxy passes it on to the field to type in.
    frame->setFocusProxy(frame->Field(1));
    frame->AttachList(Rows);
    return frame;
}

void TCoderDelegate::Focus(QWidget *Editor) const
{
    // The cast holds because the editors handed to this delegate come from its own MakeEditor.
    static_cast<TPropFrameCoder *>(Editor)->Field(1)->selectAll();
}

QRect TCoderDelegate::EditorRect(QWidget *, const QRect &Cell) const
{
    // The height does not follow the cell: in a row taller than the default the frame stays at the
    // top, as wide as the cell.
    return QRect(Cell.topLeft(), QSize(Cell.width(), NotificationGeometry::DefaultRowHeight));
}

// ---- IP-accounts frame ----

QWidget *TIPAccountsDelegate::MakeEditor(QWidget *Parent, const QList<TPropBase *> &Rows, const QString &) const
{
    auto *frame = new TPropFrameIPAccounts(Parent);
    frame->setAutoFillBackground(true);
    frame->setFocusProxy(frame->TextField());
    frame->AttachList(Rows);
    // MakeEditor is const, but emitting the delegate's signals needs a non-const object.
    auto *self = const_cast<TIPAccountsDelegate *>(this);
    QObject::connect(frame, &TPropFrameIPAccounts::Done, self, [self](TPropFrameIPAccounts *Done) {
        // Commit comes before close: it leads to setModelData, which has the model show the new
        // values, while closing gives the editor up.
        emit self->commitData(Done);
        emit self->closeEditor(Done);
    });
    return frame;
}

void TIPAccountsDelegate::Focus(QWidget *Editor) const
{
    static_cast<TPropFrameIPAccounts *>(Editor)->TextField()->selectAll();
}

QRect TIPAccountsDelegate::EditorRect(QWidget *Editor, const QRect &Cell) const
{
    // The frame's own height goes into the placing, so it has to be known before the view asks for
    // the geometry.
    return NotificationGeometry::IPAccountsFrameRect(Cell, Editor->height());
}

void TIPAccountsDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Done here rather than in the Done handler, so that it also happens when the view closes the
    // editor by itself.
    FModel.IPAccountsClosed(index.row());
    QStyledItemDelegate::destroyEditor(editor, index);
}

} // namespace qorv

#include "moc_NotificationDelegates.cpp"
