#pragma once
// The IP-account frame: which of the IP receivers 1 to 8 a notification row reports to, as eight
// toggle buttons over the text property "IP_Account" ("1,3,5" or "None").
#include <QFrame>
#include <QList>

#include <array>

class QAbstractButton;
class QPushButton;

namespace qorv {

class TPropBase;
class TPropStringEditor;

class TPropFrameIPAccounts : public QFrame
{
    Q_OBJECT
public:
    explicit TPropFrameIPAccounts(QWidget *parent = nullptr);

    // Binds the text field to "IP_Account" of every object (each keeps its own value, in canonical
    // form) and brings the buttons in line with the first. Escape gives each its value back.
    void AttachList(const QList<TPropBase *> &List);
    TPropStringEditor *TextField() const { return FText; }
    QAbstractButton *Button(int N) const;
    QPushButton *DoneButton() const { return FDone; }
    // Sets the buttons from the text and rewrites the text in its canonical form.
    void AlignButtons();

signals:
    // The user is done (Enter, Escape or the button).
    void Done(TPropFrameIPAccounts *Frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ButtonToggled(int N, bool Down);
    void SetText(const QString &Text);
    // Sets the buttons from the text; the canonical text they stand for.
    QString DownButtonsText();
    // The buttons and the canonical text of the objects' value, written nowhere.
    void ShowObjectsValue();

    TPropStringEditor *FText;
    QPushButton *FDone;
    std::array<QAbstractButton *, 8> FButtons{};
    bool FRebuilding = false;
};

} // namespace qorv
