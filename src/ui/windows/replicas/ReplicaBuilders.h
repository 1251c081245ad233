#pragma once
// The panel front replicas built in code: a page control per conventional model with its Panel,
// Dialer and Peripherals tabs, and the addressable page control with a front per line and the tabs
// of the panel's parts. Every control carries the object name its handlers and the training macros
// look for; layouts are schematic (a painted background, LEDs, zone and circuit frames, round tool
// buttons, pictures).
#include <QString>

class QLabel;
class QWidget;

namespace qorv {

class TReplicaPageControl;

struct TConvReplicaSpec
{
    const char *Model; // "KelmA" .. "BromC": the name part of every control
    int Zones;
    int NACs;
    bool Kelm; // first family: the Restore events tab and the Kelm LEDs
};

// The six conventional replicas, in page-type order KelmA, KelmB, KelmC, BromA, BromB, BromC.
const TConvReplicaSpec (&ConvReplicaSpecs())[6];

TReplicaPageControl *BuildConvReplica(const TConvReplicaSpec &Spec, QWidget *Parent);
TReplicaPageControl *BuildTovraReplica(QWidget *Parent);

// The LCD label of a conventional model ("KelmA") or addressable front ("Tarn"), line 1 or 2; it
// carries its line as its "Tag" property.
QString DisplayLabelName(const QString &Model, int Line);
// The four fronts of the addressable page control, by edition 3 to 6.
QString FrontName(int Index); // "Tarn", "Orvel", "Pask", "Hobe"

// A schematic picture: a framed rounded box with a caption, named Name.
QLabel *MakePicture(QWidget *Parent, const QString &Name, const QString &Caption, int X, int Y, int W, int H);

} // namespace qorv
