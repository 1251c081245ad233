#pragma once
// Shows a frame of LED states on the replicas: each control the LED table names for the model is
// looked up by name and set; a control the replica lacks is skipped.
#include "ui/connection/LedControlTable.h"

#include <QColor>

namespace qorv {

class TReplicaRegistry;

QColor LedColour(TLedColour Colour);

void RenderLeds(const TReplicaRegistry &Replicas, const std::vector<TLedAssignment> &Assignments);
void RenderLeds(const TReplicaRegistry &Replicas, const TLedFrame &Frame, int Model);

} // namespace qorv
