#pragma once
// The event-notification grid's delegates: one per editor kind, each opening the inspector's own
// in-place editor over a cell, bound to the cell's row of every loaded list. The editors write to
// the rows themselves; the model is only told to show the new values.
//
// Every delegate draws a cell whose warning mark is set on pale yellow.
#include <QStyledItemDelegate>

#include <functional>

namespace qorv {

class TNotificationTableModel;
class TPropBase;

class TNotificationCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TNotificationCellDelegate(TNotificationTableModel &Model, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    // The editor over a cell of Name, bound to Rows; none for a cell that opens nothing.
    virtual QWidget *MakeEditor(QWidget *Parent, const QList<TPropBase *> &Rows, const QString &Name) const;
    // Gives the editor the focus and, for text, selects it.
    virtual void Focus(QWidget *Editor) const;
    // The editor's rectangle over the cell.
    virtual QRect EditorRect(QWidget *Editor, const QRect &Cell) const;

    TNotificationTableModel &FModel;
};

// A text editor of class E (string, integer, Contact ID, hexadecimal).
template <class E>
class TTextEditorDelegate : public TNotificationCellDelegate
{
public:
    using TNotificationCellDelegate::TNotificationCellDelegate;
    std::function<void(E *Editor)> OnCreate;

protected:
    QWidget *MakeEditor(QWidget *Parent, const QList<TPropBase *> &Rows, const QString &Name) const override
    {
        auto *editor = new E(Parent);
        if (OnCreate)
            OnCreate(editor);
        editor->AttachList(Rows, Name);
        return editor;
    }
};

class TEnumDelegate : public TNotificationCellDelegate
{
    Q_OBJECT
public:
    using TNotificationCellDelegate::TNotificationCellDelegate;

protected:
    QWidget *MakeEditor(QWidget *Parent, const QList<TPropBase *> &Rows, const QString &Name) const override;
};

class TCoderDelegate : public TNotificationCellDelegate
{
    Q_OBJECT
public:
    using TNotificationCellDelegate::TNotificationCellDelegate;

protected:
    QWidget *MakeEditor(QWidget *Parent, const QList<TPropBase *> &Rows, const QString &Name) const override;
    void Focus(QWidget *Editor) const override;
    QRect EditorRect(QWidget *Editor, const QRect &Cell) const override;
};

// The IP-accounts frame: wider and taller than its cell. When it closes, IP_Account of the row is
// read-only again.
class TIPAccountsDelegate : public TNotificationCellDelegate
{
    Q_OBJECT
public:
    using TNotificationCellDelegate::TNotificationCellDelegate;

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

protected:
    QWidget *MakeEditor(QWidget *Parent, const QList<TPropBase *> &Rows, const QString &Name) const override;
    void Focus(QWidget *Editor) const override;
    QRect EditorRect(QWidget *Editor, const QRect &Cell) const override;
};

} // namespace qorv
