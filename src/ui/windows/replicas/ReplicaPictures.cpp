/*
 * Paints the account and appliance pictures in code and puts them, with the front pictures, on
 * labels looked up by name in the registry. LoadPanelPictures drives it all, so the labels must
 * already be registered when it runs; those not found are passed over. The drawing functions take
 * a size and return a pixmap scaled to it, and ShowCaptionedPicture adds the label's caption below
 * such a drawing. Language affects only the front pictures.
 */
#include "ui/windows/replicas/ReplicaPictures.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "ui/PanelPictures.h"
#include "ui/windows/replicas/ReplicaBuilders.h"
#include "ui/windows/replicas/ReplicaRegistry.h"

namespace qorv {

namespace {

// The picture's drawing in its upper part and the label's caption under it, so that a picture keeps
// telling which account it stands for.
void ShowCaptionedPicture(QLabel *Label, QPixmap (*Draw)(QSize))
{
    if (!Label)
        return;
    // The caption comes from a property because setting a pixmap on a QLabel clears its text; this
    // way the function can run again on the same label.
    const QString caption = Label->property("Caption").toString();
    const QSize size = Label->contentsRect().size();
    const int textHeight = Label->fontMetrics().height() + 4;
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The drawing gets the height left above the caption strip and is centred across. A label of
    // 80 by 70 with a 20 pixel strip offers 80 by 50; a 50 pixel square drawing then starts at x =
    // 15.
    const QPixmap drawing = Draw(QSize(size.width(), size.height() - textHeight));
    painter.drawPixmap((size.width() - drawing.width()) / 2, 0, drawing);
    painter.setPen(Label->palette().color(QPalette::WindowText));
    painter.setFont(Label->font());
    painter.drawText(QRect(0, size.height() - textHeight, size.width(), textHeight), Qt::AlignCenter, caption);
    // Painting must end before the pixmap is handed on, since the label shares its data.
    painter.end();
    Label->setPixmap(picture);
}

} // namespace

QPixmap AccountPicture(QSize Size)
{
    // A station building with its receiving mast and the waves coming in.
    const int side = std::max(8, std::min(Size.width(), Size.height()));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Everything below is laid out on a grid of 20 by 20 units, so the picture scales as a whole:
    // a side of 60 makes u 3 and puts the building's corner at (9, 30).
    const qreal u = side / 20.0;
    painter.setPen(QPen(QColor(40, 40, 40), std::max(1.0, u * 0.5)));
    painter.setBrush(QColor(200, 205, 215));
    painter.drawRect(QRectF(3 * u, 10 * u, 10 * u, 9 * u));
    painter.setBrush(QColor(150, 60, 50));
    QPainterPath roof;
    roof.moveTo(2 * u, 10 * u);
    roof.lineTo(8 * u, 6 * u);
    roof.lineTo(14 * u, 10 * u);
    roof.closeSubpath();
    painter.drawPath(roof);
    painter.setBrush(QColor(90, 140, 200));
    for (int column = 0; column < 2; ++column)
        painter.drawRect(QRectF((4.5 + column * 4.5) * u, 12 * u, 2.5 * u, 2.5 * u));
    painter.setBrush(QColor(120, 80, 50));
    painter.drawRect(QRectF(7 * u, 15.5 * u, 2 * u, 3.5 * u));
    painter.drawLine(QPointF(16 * u, 19 * u), QPointF(16 * u, 6 * u));
    painter.setBrush(Qt::NoBrush);
    for (int wave = 1; wave <= 3; ++wave) {
        const qreal r = wave * 1.3 * u;
        // Qt takes arc angles in sixteenths of a degree: the arcs run from 30 to 150 degrees,
        // above the mast's tip. The widest has a radius of 3.9 units and stays inside the grid.
        painter.drawArc(QRectF(16 * u - r, 6 * u - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
    }
    return pixmap;
}

QPixmap NacPicture(QSize Size)
{
    // A red appliance: a horn's grille above a strobe's lens.
    const int height = std::max(8, Size.height());
    // The width is at most three quarters of the height, so a wide label does not stretch the
    // appliance: 100 by 80 gives 60 by 80.
    const int width = std::max(8, std::min(Size.width(), height * 3 / 4));
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF body(1, 1, width - 2, height - 2);
    painter.setPen(QPen(QColor(60, 10, 10), 1.5));
    painter.setBrush(QColor(200, 30, 30));
    painter.drawRoundedRect(body, width / 8.0, width / 8.0);
    const QPointF centre(body.center().x(), body.top() + body.height() * 0.35);
    const qreal radius = std::min(body.width(), body.height()) * 0.28;
    painter.setBrush(QColor(90, 20, 20));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(230, 120, 120), 1));
    painter.setBrush(Qt::NoBrush);
    // Draws three rings, at 0.3, 0.6 and 0.9 of the radius; the next step, 1.2, ends the loop.
    for (qreal r = radius * 0.3; r < radius; r += radius * 0.3)
        painter.drawEllipse(centre, r, r);
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    painter.setBrush(QColor(250, 250, 235));
    // The lens starts at 0.7 of the body's height, while the grille reaches 0.63 at most (0.35
    // plus 0.28), so the two cannot overlap.
    painter.drawRect(QRectF(body.left() + body.width() * 0.25, body.top() + body.height() * 0.7, body.width() * 0.5,
                            body.height() * 0.18));
    return pixmap;
}

void LoadPanelPictures(const TReplicaRegistry &Replicas, int Language)
{
    for (const TFrontPicture &front : FrontPictures()) {
        auto *label = Replicas.Find<QLabel>(QLatin1String(front.Control));
        const QPixmap picture(PanelPicture(front.Front, Language));
        // Without a label or a loadable picture the control keeps the look it had.
        if (!label || picture.isNull())
            continue;
        label->setStyleSheet(QString());
        // The label takes the picture's size, so the front is shown whole and unscaled.
        label->setFixedSize(picture.size());
        label->setPixmap(picture);
    }
    for (const TConvReplicaSpec &spec : ConvReplicaSpecs())
        for (int n = 1; n <= 2; ++n) {
            // The name has to match the builder's exactly, for example imgKelmAAccount1.
            const QString name = QStringLiteral("img%1Account%2").arg(QLatin1String(spec.Model)).arg(n);
            ShowCaptionedPicture(Replicas.Find<QLabel>(name), AccountPicture);
        }
    for (int n = 1; n <= 2; ++n)
        ShowCaptionedPicture(Replicas.Find<QLabel>(QStringLiteral("imgTovraCMSAccount%1").arg(n)), AccountPicture);
    for (int n = 1; n <= 4; ++n)
        if (auto *nac = Replicas.Find<QLabel>(QStringLiteral("imgTovraNAC%1").arg(n)))
            nac->setPixmap(NacPicture(nac->contentsRect().size()));
}

} // namespace qorv
