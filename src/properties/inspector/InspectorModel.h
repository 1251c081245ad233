#pragma once
// The rows of the inspector: the visible properties of the current object, caption and value.
//
// Owner handlers run while values are read and may change the object's visible list. The model
// therefore never resets while it answers: the list-changed handler only marks it dirty and posts
// one queued reset.
#include <QAbstractTableModel>

namespace qorv {

class TPropBase;

class TInspectorModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum { CaptionColumn = 0, ValueColumn = 1 };

    explicit TInspectorModel(QObject *parent = nullptr);

    // Shows Object (none: no rows) and takes its list-changed notice.
    void SetObject(TPropBase *Object);
    TPropBase *Object() const { return FObject; }
    // The property of a row; empty outside the rows.
    QString PropertyName(int Row) const;
    // Takes the object's row count now (not from inside a view's read).
    void Reset();
    // Marks the rows dirty and posts one reset.
    void ListChanged();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // The columns "Property" and "Value"; each row by its caption.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // After every reset, so the window can put its row and editor back.
    void RowsReset();

private:
    void PostedReset();

    TPropBase *FObject = nullptr;
    int FRowCount = 0;
    bool FDirty = false;
    bool FResetPosted = false;
};

} // namespace qorv
