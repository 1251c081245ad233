#pragma once
// The daylight-saving dialog: when summer time starts and ends (month, week, day, hour) and by how
// many minutes the clock moves, for every selected object. OK writes the values it showed or the
// user set into each object after all of them passed their checks; Cancel writes nothing.
#include <QDialog>
#include <QList>
#include <QSet>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qorv {

class TPropBase;

class TFormDaylightSaving : public QDialog
{
    Q_OBJECT
public:
    explicit TFormDaylightSaving(const QList<TPropBase *> &Objects, QWidget *parent = nullptr);
    ~TFormDaylightSaving() override;

    // Opens the dialog modally over the objects.
    static void Edit(const QList<TPropBase *> &Objects, QWidget *parent);

    QLineEdit *edDSTAdjustment;
    QComboBox *cbDSTStartMonth, *cbDSTEndMonth;
    QComboBox *cbDSTStartWeek, *cbDSTEndWeek;
    QComboBox *cbDSTStartDay, *cbDSTEndDay;
    QLineEdit *edDSTStartHour, *edDSTEndHour;
    QPushButton *BitBtnOk, *BitBtnCancel;

    // Fills the fields from the first object (what showing the dialog does).
    void Activate();
    // Checks the nine values and writes them into every object; false (nothing written) when a
    // check fails.
    bool ApplyToObjects();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void AdjustmentChanged();
    bool CheckHour(QLineEdit *Field);
    bool AdjustmentValid(const QString &Text) const;
    int MaxAdjustment() const;
    void FillList(QComboBox *List, const QString &Name);

    QList<TPropBase *> FObjects;
    TPropBase *FFirst = nullptr;
    QString FStartHourText, FEndHourText;
    // The values the dialog showed (names as the values' list spells them), and those the user set.
    QSet<QString> FShown, FEdited;
    bool FChecking = false;
};

} // namespace qorv
