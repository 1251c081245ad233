/*
 * Turns LED assignments into colours and states of the replica's controls. The overload that takes
 * a frame asks the built-in LED table for the model's assignments and passes them to the other
 * one, which finds each control by name and skips those the registry does not have.
 */
#include "ui/windows/replicas/LedRenderer.h"

#include <QAbstractButton>
#include <QApplication>

#include "foundation/controls/LomisALed.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {

QColor LedColour(TLedColour Colour)
{
    switch (Colour) {
    case TLedColour::Red: return QColor(0xFF, 0, 0);
    case TLedColour::Yellow: return QColor(0xFF, 0xFF, 0);
    case TLedColour::Lime: return QColor(0, 0xFF, 0);
    case TLedColour::Silver: break;
    }
    // Silver ends up here, as does a value outside the enumeration.
    return QColor(0xC0, 0xC0, 0xC0);
}

void RenderLeds(const TReplicaRegistry &Replicas, const std::vector<TLedAssignment> &Assignments)
{
    for (const TLedAssignment &assignment : Assignments) {
        if (assignment.Kind == TLedAssignment::DisableButton) {
            if (auto *button = Replicas.Find<QAbstractButton>(assignment.Control)) {
                QPalette palette = button->palette();
                // A button has no lamp: its caption turns red when on and goes back to the
                // application's text colour when off.
                palette.setColor(QPalette::ButtonText, assignment.On ? LedColour(TLedColour::Red)
                                                                     : QApplication::palette().color(QPalette::ButtonText));
                button->setPalette(palette);
            }
            continue;
        }
        auto *led = Replicas.Find<TLomisALed>(assignment.Control);
        if (!led)
            continue;
        if (assignment.Kind == TLedAssignment::PanelLed)
            led->SetValue(assignment.On);
        // An LED that is off keeps its last lit colour.
        if (assignment.On)
            led->SetTrueColor(LedColour(assignment.Colour));
    }
}

void RenderLeds(const TReplicaRegistry &Replicas, const TLedFrame &Frame, int Model)
{
    RenderLeds(Replicas, TLedControlTable::Builtin().Assignments(Frame, Model));
}

} // namespace qorv
