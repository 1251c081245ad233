#pragma once
// The memo dialog: a multi-line text of at most 650 characters with OK and Cancel. EditValue runs
// the whole edit of a stored value whose lines are kept with "&#13;&#10;" after each.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace qorv {

class TFormMemo : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxLength = 650;

    explicit TFormMemo(QWidget *parent = nullptr);

    void SetLines(const QStringList &Lines);
    QStringList Lines() const;
    QPlainTextEdit *Memo() const { return FMemo; }

    // Shows Value under Caption modally; after OK, Value holds the edited lines. False on Cancel,
    // with Value unchanged.
    static bool EditValue(QWidget *Parent, const QString &Caption, QString &Value);

private:
    void LimitLength();

    QPlainTextEdit *FMemo;
};

} // namespace qorv
