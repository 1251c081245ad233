#pragma once
// The texts of a report's cells, painted as QPainter::drawText(box, word wrap | vertical centre |
// alignment, text) paints them. A long report repeats a few hundred texts thousands of times (types,
// zones, yes and no): each text is shaped and broken into lines once per painter, then drawn from
// that layout wherever it stands again in a box of the same width.
#include <QFont>
#include <QRectF>
#include <QString>

#include <memory>
#include <unordered_map>

class QPainter;
class QTextLayout;

namespace qorv {

class TCellTexts
{
public:
    explicit TCellTexts(QPainter &Painter);
    ~TCellTexts();
    TCellTexts(const TCellTexts &) = delete;
    TCellTexts &operator=(const TCellTexts &) = delete;

    // Paints Text in Font (as set on the painter) within Box; Align is Qt::AlignLeft, AlignHCenter
    // or AlignRight. Text that does not fit is clipped to Box.
    void Draw(const QRectF &Box, const QString &Text, const QFont &Font, Qt::Alignment Align);

private:
    struct TKey
    {
        QString Text;
        QFont Font;
        int Align;
        double Width;
        bool operator==(const TKey &) const = default;
    };
    struct THash
    {
        size_t operator()(const TKey &Key) const;
    };
    struct TLaidOut;

    const TLaidOut &LaidOut(const TKey &Key);

    QPainter &FPainter;
    std::unordered_map<TKey, std::unique_ptr<TLaidOut>, THash> FLaidOut;
};

} // namespace qorv
