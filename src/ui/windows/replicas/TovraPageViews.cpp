#include "ui/windows/replicas/TovraPageViews.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {

namespace {

// A page picture as one of the two images of its list: Lit the image of a part in use, else the
// greyed one. The image index stays on the picture as its "ImageIndex" property.
void ShowImage(QLabel *Picture, int Index, bool Lit)
{
    if (!Picture)
        return;
    Picture->setProperty("ImageIndex", Index);
    const QString look = Lit ? QStringLiteral("QLabel { background: #f4f4ec; border: 2px solid #555; border-radius: 6px; }")
                             : QStringLiteral("QLabel { background: #a8a8a8; color: #5a5a5a; border: 2px dashed #666; "
                                              "border-radius: 6px; }");
    // A style sheet set again is parsed and polished again, even when it is the same.
    if (Picture->styleSheet() != look)
        Picture->setStyleSheet(look);
    Picture->update();
}

void Check(const TReplicaRegistry &Replicas, const QString &Name, bool Checked, std::optional<bool> Visible = std::nullopt)
{
    auto *button = Replicas.Find<QAbstractButton>(Name);
    if (!button)
        return;
    const QSignalBlocker detached(button);
    button->setChecked(Checked);
    if (Visible)
        button->setVisible(*Visible);
}

} // namespace

void ShowIPAccountPicture(const TReplicaRegistry &Replicas, int Number, int Image)
{
    ShowImage(Replicas.Find<QLabel>(QStringLiteral("imgTovraCMSIPAccount%1").arg(Number)), Image, Image == 1);
}

void ShowAnnunciator(const TReplicaRegistry &Replicas, int Number, const TAnnunciatorView &View)
{
    ShowImage(Replicas.Find<QLabel>(QStringLiteral("imgTovraAnnunciator%1").arg(Number)), View.Picture, View.Enabled);
    Check(Replicas, QStringLiteral("cbAnnunciator%1").arg(Number), View.Enabled);
}

void ShowNacPictures(const TReplicaRegistry &Replicas, const TNacPictures &Pictures)
{
    if (QWidget *nac3 = Replicas.Control(QStringLiteral("pnlTovraNAC3")))
        nac3->setVisible(Pictures.Nac3Visible);
    if (QWidget *nac4 = Replicas.Control(QStringLiteral("pnlTovraNAC4")))
        nac4->setVisible(Pictures.Nac4Visible);
}

void ShowDevicesTab(const TReplicaRegistry &Replicas, const TDevicesTabView &View)
{
    for (int loop = 1; loop <= 2; ++loop) {
        const TLoopView &settings = View.Loops[loop - 1];
        Check(Replicas, QStringLiteral("cbTovraLoop%1EnableMapping").arg(loop), settings.Mapping, settings.MappingVisible);
        Check(Replicas, QStringLiteral("rbTovraLoop%1ClassA").arg(loop), settings.ClassA);
        Check(Replicas, QStringLiteral("rbTovraLoop%1ClassB").arg(loop), settings.ClassB);
        if (QWidget *group = Replicas.Control(QStringLiteral("gbTovraDeviceLoop%1").arg(loop)))
            group->setEnabled(View.LoopGroupsEnabled);
    }
    if (QWidget *loop2 = Replicas.Control(QStringLiteral("gbTovraDeviceLoop2")))
        loop2->setVisible(View.Loop2Visible);
    if (auto *range = Replicas.Find<QGroupBox>(QStringLiteral("rgTovraFastGroupRange"))) {
        const QList<QRadioButton *> items = range->findChildren<QRadioButton *>();
        for (int i = 0; i < items.size(); ++i) {
            const QSignalBlocker detached(items[i]);
            // Exclusive buttons cannot all be unchecked: a range outside the items shows none.
            items[i]->setAutoExclusive(false);
            items[i]->setChecked(i == View.FastGroupIndex);
            items[i]->setAutoExclusive(true);
        }
    }
    Check(Replicas, QStringLiteral("cbTovraLutresensors"), View.LutreChecked, View.LutreVisible);
}

} // namespace qorv
