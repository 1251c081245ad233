#pragma once
// A lamp-shaped status indicator: a lit or dark LED in one of six shapes, recoloured at run time,
// that blinks while lit when Blink is set.
#include "foundation/controls/LedImages.h"

#include <QColor>
#include <QImage>
#include <QWidget>

class QTimer;

namespace qorv {

class TLomisALed : public QWidget
{
    Q_OBJECT
public:
    explicit TLomisALed(QWidget *parent = nullptr);
    ~TLomisALed() override;

    QColor TrueColor() const { return FTrueColor; }
    void SetTrueColor(const QColor &value);
    QColor FalseColor() const { return FFalseColor; }
    void SetFalseColor(const QColor &value);
    // Paints over the silver surround of the unbordered lamps; unused when Bordered.
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor &value);
    bool Blink() const { return FBlink; }
    void SetBlink(bool value);
    bool Bordered() const { return FBordered; }
    void SetBordered(bool value);
    bool Value() const { return FValue; }
    void SetValue(bool value);
    // Blink half-period in milliseconds.
    int Interval() const { return FInterval; }
    void SetInterval(int value);
    TLEDStyle LEDStyle() const { return FLEDStyle; }
    void SetLEDStyle(TLEDStyle value);

    // The two pictures as built for the current style, border and colours.
    const QImage &LitImage() const { return FLitImage; }
    const QImage &DarkImage() const { return FDarkImage; }

signals:
    void OnTimer(qorv::TLomisALed *sender);
    void OnMouseEnter(qorv::TLomisALed *sender);
    void OnMouseLeave(qorv::TLomisALed *sender);
    void OnClick(qorv::TLomisALed *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void BuildImages();
    template <class T>
    void SetShape(T &field, T value)
    {
        if (value == field)
            return;
        field = value;
        BuildImages();
        repaint();
    }
    void SetColor(QColor &field, const QColor &value);
    void StartBlinking();
    void StopBlinking();
    void BlinkStep();
    // Shows one of the two pictures at once.
    void ShowPhase(bool lit);

    QColor FTrueColor{0x00, 0xFF, 0x00};
    QColor FFalseColor{0xC0, 0xC0, 0xC0};
    QColor FBorderColor;
    bool FBlink = true;
    bool FBordered = true;
    bool FValue = false;
    int FInterval = 1000;
    TLEDStyle FLEDStyle = LEDSmall;
    QImage FLitImage;
    QImage FDarkImage;
    QTimer *FTimer = nullptr;
    bool FPhaseLit = false;
    bool FPressed = false;
};

} // namespace qorv
