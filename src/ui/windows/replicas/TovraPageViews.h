#pragma once
// Shows what the addressable page rules give (ui/addressable/TovraPagesLogic.h) on the replica's
// controls; the controls' own click handlers stay detached while their state is set.
#include "ui/addressable/TovraPagesLogic.h"

namespace qorv {

class TReplicaRegistry;

// IP account Number's picture: image 1 (an account) or 0 ("FFFF").
void ShowIPAccountPicture(const TReplicaRegistry &Replicas, int Number, int Image);
// Annunciator Number's picture and its "Enabled" box.
void ShowAnnunciator(const TReplicaRegistry &Replicas, int Number, const TAnnunciatorView &View);
void ShowNacPictures(const TReplicaRegistry &Replicas, const TNacPictures &Pictures);
void ShowDevicesTab(const TReplicaRegistry &Replicas, const TDevicesTabView &View);

} // namespace qorv
