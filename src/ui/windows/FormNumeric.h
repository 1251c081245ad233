#pragma once
// The number dialog: asks for one whole number within a range (a loop device's new address).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qorv {

class TFormNumeric : public QDialog
{
    Q_OBJECT
public:
    explicit TFormNumeric(QWidget *parent = nullptr);

    void SetRange(int Minimum, int Maximum);
    void SetTitle(const QString &Caption);
    QLineEdit *Edit() const { return FEdit; }
    QPushButton *OkButton() const { return FOk; }
    QPushButton *CancelButton() const { return FCancel; }
    int Value() const { return FValue; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Confirm();
    void Step(int Delta);

    QLabel *FTitle;
    QLineEdit *FEdit;
    QPushButton *FOk;
    QPushButton *FCancel;
    int FMinimum = 1;
    int FMaximum = 127;
    int FValue = 1;
};

// Asks at the screen position (Left, Top); true after OK with Value the number typed, false after
// Cancel with Value unchanged.
bool AskNumber(int Top, int Left, const QString &Caption, int Minimum, int Maximum, int &Value);

} // namespace qorv
