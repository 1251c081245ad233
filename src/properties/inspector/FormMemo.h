#pragma once
// The memo dialog: a multi-line text with OK and Cancel. The caller sets the caption and the
// lines, shows it modally and reads the lines back after OK.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace qorv {

class TFormMemo : public QDialog
{
    Q_OBJECT
public:
    explicit TFormMemo(QWidget *parent = nullptr);

    void SetLines(const QStringList &Lines);
    QStringList Lines() const;
    QPlainTextEdit *Memo() const { return FMemo; }

private:
    QPlainTextEdit *FMemo;
};

} // namespace qorv
