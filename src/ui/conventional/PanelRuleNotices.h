#pragma once
// What the panels' wiring rules tell the main window, which owns these notices and follows them.
#include <QObject>
#include <QString>

namespace qorv {

class TPanelRuleNotices : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Message 1052: the inspector shows the values again once the current edit is over.
    void InspectorRefreshDue();
    // Panel_Name changed: the panel's tree node takes the new name.
    void PanelRenamed(const QString &NewName);
    // Kelm Dialer_Model changed: the event lists and the Restore tab follow.
    void DialerModelChanged();
    // Addressable Number_of_Loops changed: the Events list is filled again.
    void TovraEventsChanged();
};

} // namespace qorv
