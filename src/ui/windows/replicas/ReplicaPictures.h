#pragma once
// The pictures of the replicas: the addressable fronts by the translator's language, the account
// pictures of the conventional dialers and of the CMS page, and the NAC pictures.
#include <QPixmap>
#include <QSize>

namespace qorv {

class TReplicaRegistry;

// The front pictures of the four addressable fronts in Language (the translator's number), the
// twelve conventional account pictures and the two CMS account pictures (one account picture,
// captioned as each control was), and the four NAC pictures (one picture).
void LoadPanelPictures(const TReplicaRegistry &Replicas, int Language);

// Our own drawings, at Size: a monitoring station that receives a panel's reports, and a horn with
// its strobe.
QPixmap AccountPicture(QSize Size);
QPixmap NacPicture(QSize Size);

} // namespace qorv
