#include "reportengine/render/CellTexts.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <vector>

namespace qorv {

struct TCellTexts::TLaidOut
{
    struct TLine
    {
        double Offset; // from the box's left edge
        double Bottom; // of this line, from the top of the first
        double Width;  // of its text
    };
    QTextLayout Layout;
    std::vector<TLine> Lines;
};

size_t TCellTexts::THash::operator()(const TKey &Key) const
{
    return qHashMulti(0, Key.Text, Key.Font, Key.Align, Key.Width);
}

TCellTexts::TCellTexts(QPainter &Painter) : FPainter(Painter) {}

TCellTexts::~TCellTexts() = default;

const TCellTexts::TLaidOut &TCellTexts::LaidOut(const TKey &Key)
{
    if (const auto known = FLaidOut.find(Key); known != FLaidOut.end())
        return *known->second;
    auto laid = std::make_unique<TLaidOut>();
    // As the painter breaks a text: a line feed starts a new line, a carriage return is a space.
    QString text = Key.Text;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont font(Key.Font, FPainter.device());
    QTextLayout &layout = laid->Layout;
    layout.setText(text);
    layout.setFont(font);
    layout.setCacheEnabled(true);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const double leading = QFontMetricsF(font).leading();
    double height = -leading;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(0.0, Key.Width));
        // Lines stand on whole device pixels.
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        // Unrounded, as the font metrics measured the cell's height: a text of the cell's own height
        // fits it without a clip.
        height += line.ascent() + line.descent();
        const double advance = line.horizontalAdvance();
        const double offset = Key.Align & Qt::AlignRight     ? Key.Width - advance
                              : Key.Align & Qt::AlignHCenter ? (Key.Width - advance) / 2
                                                             : 0;
        laid->Lines.push_back({offset, height, line.naturalTextWidth()});
    }
    layout.endLayout();
    return *FLaidOut.emplace(Key, std::move(laid)).first->second;
}

void TCellTexts::Draw(const QRectF &Box, const QString &Text, const QFont &Font, Qt::Alignment Align)
{
    if (Text.isEmpty())
        return;
    const TLaidOut &laid = LaidOut(TKey{Text, Font, static_cast<int>(Align & Qt::AlignHorizontal_Mask), Box.width()});
    // A text taller than its box shows the lines up to the first that reaches its bottom, centred
    // as a block.
    size_t count = 0;
    double height = 0, width = 0;
    for (const TLaidOut::TLine &line : laid.Lines) {
        height = line.Bottom;
        width = qMax(width, line.Width);
        ++count;
        if (height >= Box.height())
            break;
    }
    const double top = Box.y() + (Box.height() - height) / 2;
    const double left = Align & Qt::AlignRight     ? Box.width() - width
                        : Align & Qt::AlignHCenter ? (Box.width() - width) / 2
                                                   : 0;
    const bool clip = !Box.contains(QRectF(Box.x() + left, top, width, height));
    if (clip) {
        FPainter.save();
        FPainter.setClipRect(Box, Qt::IntersectClip);
    }
    for (size_t i = 0; i < count; ++i)
        laid.Layout.lineAt(static_cast<int>(i)).draw(&FPainter, QPointF(Box.x() + laid.Lines[i].Offset, top));
    if (clip)
        FPainter.restore();
}

} // namespace qorv
