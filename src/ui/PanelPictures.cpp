/*
 * Maps a panel family and a language number to a picture path, and lists which control shows which
 * family.
 */
#include "ui/PanelPictures.h"

namespace qorv {

QString PanelPicture(TPanelFront Front, int Language)
{
    // Indexed by the enum's value, so the order must follow TPanelFront.
    static const char *const Families[] = {"Tarn", "Ruvo", "Lorn"};
    static const char *const Languages[] = {"English", "French", "Spanish", "Portuguese"};
    // Language 2 gives RuvoSpanish.png for Ruvo but TarnEnglish.png for Tarn, which has only 0 and
    // 1.
    if (Language < 0 || Language > 3 || (Front == TPanelFront::Tarn && Language > 1))
        Language = 0;
    return QStringLiteral(":/data/pictures/%1%2.png")
        .arg(QLatin1String(Families[int(Front)]), QLatin1String(Languages[Language]));
}

const std::array<TFrontPicture, 4> &FrontPictures()
{
    static const std::array<TFrontPicture, 4> Fronts{{{"imgTarnPanel", TPanelFront::Tarn},
                                                      {"ImgOrvelPanel", TPanelFront::Ruvo},
                                                      {"imgPaskBackground", TPanelFront::Lorn},
                                                      {"ImgHobePanel", TPanelFront::Tarn}}};
    return Fronts;
}

} // namespace qorv
