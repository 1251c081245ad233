#pragma once
// An integer entry field with up and down arrow buttons: decimal or hexadecimal display, zero
// padding, a text in place of values below the minimum, and a link to an upper spin edit that
// takes a carry or a borrow when this one runs past its range (as minutes carry into hours).
#include <QLineEdit>
#include <QPointer>

namespace qorv {

class TMySpinButton;

class TOrvelSpinEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TOrvelSpinEdit(QWidget *parent = nullptr);
    ~TOrvelSpinEdit() override;

    // The number shown, read from and written to the text.
    int Value() const;
    void SetValue(int value);
    int MinValue() const { return FMinValue; }
    void SetMinValue(int value) { FMinValue = value; }
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int value) { FMaxValue = value; }
    int Increment() const { return FIncrement; }
    void SetIncrement(int value) { FIncrement = value; }
    bool ShowHex() const { return FShowHex; }
    void SetShowHex(bool value);
    // Minimum number of digits, padded with zeros; 0 or less: no padding.
    int LeadingZeros() const { return FLeadingZeros; }
    void SetLeadingZeros(int value);
    // The spin edit that takes carries and borrows. The link is dropped when that control is
    // destroyed, and refused when it would lead back to this one.
    TOrvelSpinEdit *LinkSpinUpper() const { return FLinkSpinUpper; }
    void SetLinkSpinUpper(TOrvelSpinEdit *value);
    bool UseDefaultText() const { return FUseDefaultText; }
    void SetUseDefaultText(bool value) { FUseDefaultText = value; }
    QString DefaultText() const { return FDefaultText; }
    void SetDefaultText(const QString &value) { FDefaultText = value; }
    // When false only the buttons and the arrow keys change the text.
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool value) { FEditorEnabled = value; }
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool value) { FAutoSelect = value; }

    TMySpinButton *Button() const { return FButton; }

    virtual void UpClick();
    virtual void DownClick();

    // The height below which the field is raised.
    int MinimumFieldHeight() const;

signals:
    void valueChanged(int value);

protected:
    // Sounds the system beep; a seam for tests.
    virtual void Beep();

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void WriteValue(qint64 value);
    qint64 CheckValue(qint64 value);
    QString FormatValue(qint64 value) const;
    bool IsValidChar(QChar c) const;
    bool CanEditText() const;
    void PlaceButton();

    int FMinValue = 0;
    int FMaxValue = 0;
    int FIncrement = 1;
    bool FShowHex = false;
    int FLeadingZeros = 0;
    QPointer<TOrvelSpinEdit> FLinkSpinUpper;
    bool FUseDefaultText = false;
    QString FDefaultText;
    bool FEditorEnabled = true;
    bool FAutoSelect = true;
    TMySpinButton *FButton;
};

} // namespace qorv
