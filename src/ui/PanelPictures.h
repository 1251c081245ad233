#pragma once
// Which front picture a panel family shows in a language (our own drawings in data/pictures/). There is no Spanish or Portuguese Tarn
// picture: those languages use the English one.
#include <QString>

#include <array>

namespace qorv {

enum class TPanelFront { Tarn, Ruvo, Lorn };

// The resource path of the picture (":/data/pictures/<Family><Language>.png"); Language is the
// translator's number (0 English, 1 French, 2 Spanish, 3 Portuguese; others count as English).
QString PanelPicture(TPanelFront Front, int Language);

// The picture control of each addressable front and the family whose picture it shows: the Orvel
// front shows the Ruvo picture, the Pask front the Lorn picture, the Tarn and Hobe fronts the Tarn
// picture.
struct TFrontPicture
{
    const char *Control;
    TPanelFront Front;
};
const std::array<TFrontPicture, 4> &FrontPictures();

} // namespace qorv
