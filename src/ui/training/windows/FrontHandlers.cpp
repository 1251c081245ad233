/*
 * Turns a button click into the DeviceMapRequested signal and writes the time and date into a
 * label of the current front. The owner supplies the label and the panel model through two
 * callbacks, which are asked anew at every tick.
 */
#include "ui/training/windows/FrontHandlers.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLabel>
#include <QMetaMethod>

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "ui/Prompter.h"
#include "ui/training/TrainingFiles.h"
#include "foundation/Now.h"

namespace qorv {

TFrontHandlers::TFrontHandlers(QObject *parent) : QObject(parent)
{
    TimerClock.setInterval(1000);
    connect(&TimerClock, &QTimer::timeout, this, [this] { guarded(QString(), [this] { TimerClockTimer(); }); });
}

void TFrontHandlers::ConnectDevicesMapButton(QAbstractButton *Button)
{
    connect(Button, &QAbstractButton::clicked, this, [this] { fcBtnDevicesMapClick(); });
}

void TFrontHandlers::fcBtnDevicesMapClick()
{
    guarded(QString(), [this] {
        // Emitting a signal without receivers does nothing, so the click would go unanswered
        // without this test.
        if (!isSignalConnected(QMetaMethod::fromSignal(&TFrontHandlers::DeviceMapRequested)))
            throw Exception(Tx("The device map is not available yet"));
        emit DeviceMapRequested();
    });
}

void TFrontHandlers::TimerClockTimer()
{
    // Either callback may be unset; that counts as no label or no model, and the tick is skipped.
    QLabel *label = DateLabel ? DateLabel() : nullptr;
    const std::optional<TPanelType> model = CurrentModel ? CurrentModel() : std::nullopt;
    if (!label || !model)
        return;
    if (const std::optional<int> blanks = FrontClockBlanks(*model))
        label->setText(FrontClockText(CurrentDateTime(), *blanks));
}

} // namespace qorv

#include "moc_FrontHandlers.cpp"
