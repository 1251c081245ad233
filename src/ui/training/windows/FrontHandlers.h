#pragma once
// Two handlers of the main window on the panel fronts: the Devices tab's Map button and the front
// clock. The clock's timer is created switched off and nothing starts it.
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

#include "properties/PropertyType.h"

class QAbstractButton;
class QLabel;

namespace qorv {

class TFrontHandlers : public QObject
{
    Q_OBJECT
public:
    explicit TFrontHandlers(QObject *parent = nullptr);

    // The front's date label and the current panel's model (nothing when no panel is current).
    std::function<QLabel *()> DateLabel;
    std::function<std::optional<TPanelType>()> CurrentModel;

    void ConnectDevicesMapButton(QAbstractButton *Button);
    void fcBtnDevicesMapClick();
    // Time and date into the date label, the blanks between them by the front's model.
    void TimerClockTimer();

    QTimer TimerClock;

signals:
    // The Map button was clicked: the device map of the current panel opens. Until the main window
    // follows it, the click says that the map is not available.
    void DeviceMapRequested();
};

} // namespace qorv
