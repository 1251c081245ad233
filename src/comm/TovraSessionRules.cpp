/*
 * Turns the raw bytes of panel replies into values the session can act on, and compares the panel
 * that answered with the one a configuration expects. Short replies read as zeros, because the
 * parsers go through the bounded byte and word readers or fill the reply up first. Ranges read
 * from replies are meant to be listed in category order, since the points table numbers its
 * entries by list position. Nothing is kept between calls, so they can come in any order.
 */
#include "comm/TovraSessionRules.h"

#include "foundation/Common.h"
#include "properties/Conversions.h"

namespace qorv {

quint8 ReplyByteAt(const QByteArray &Reply, int Index)
{
    return Index >= 0 && Index < Reply.size() ? quint8(Reply[Index]) : 0;
}

quint16 ReplyWordAt(const QByteArray &Reply, int Index)
{
    // Each half is bounded on its own: a word starting at a last byte of 0x12 gives 0x1200.
    return quint16((ReplyByteAt(Reply, Index) << 8) | ReplyByteAt(Reply, Index + 1));
}

QByteArray ZeroFilled(const QByteArray &Reply, int Size)
{
    QByteArray bytes = Reply.left(Size);
    if (bytes.size() < Size)
        bytes.append(QByteArray(Size - bytes.size(), '\0'));
    return bytes;
}

int ExpectedBrand(int Edition)
{
    switch (Edition) {
    case 3:
    case 6: return 3;
    case 4: return 2;
    case 5: return 1;
    default: return 0;
    }
}

int ExpectedModel(TPanelType Type)
{
    switch (Type) {
    case TPanelType::TarnE:
    case TPanelType::GavyB: return 101;
    case TPanelType::RuvoB:
    case TPanelType::LornB: return 102;
    case TPanelType::TarnD:
    case TPanelType::RuvoA:
    case TPanelType::LornA:
    case TPanelType::GavyA: return 100;
    default: return 0;
    }
}

QString AnsweredPanelName(int Brand, int Model)
{
    struct TAnswer
    {
        int Brand, Model;
        const char *Name;
    };
    static constexpr TAnswer Answers[] = {
        {1, 100, "LornA"}, {1, 102, "LornB"}, {2, 100, "RuvoA"},
        {2, 102, "RuvoB"}, {3, 100, "TarnD"}, {3, 101, "TarnE"},
    };
    // Brand and model must both match, as the model alone is ambiguous: 100 is LornA under brand 1
    // but TarnD under brand 3.
    for (const TAnswer &a : Answers)
        if (a.Brand == Brand && a.Model == Model)
            return QString::fromLatin1(a.Name);
    return QStringLiteral("Invalid Panel Type");
}

TPanelTypeCheck CheckPanelTypeCodes(int Edition, TPanelType Type, int Model, int Brand)
{
    TPanelTypeCheck check;
    check.WrongBrand = ExpectedBrand(Edition) != Brand;
    check.WrongModel = ExpectedModel(Type) != Model;
    if (!check.Matches()) {
        // Fill the two "%s" in order.
        QString text = TranslateText(QStringLiteral("Panel Type Mismatch: Expecting \"%s\" panel but connected to \"%s\" panel."));
        const int first = text.indexOf(QStringLiteral("%s"));
        if (first >= 0)
            text.replace(first, 2, PanelTypeToStr(Type));
        // The search resumes behind the inserted name, so that a "%s" inside it would not be
        // filled. A translation lacking a placeholder is left as it stands.
        const int second = text.indexOf(QStringLiteral("%s"), first >= 0 ? first + PanelTypeToStr(Type).size() : 0);
        if (second >= 0)
            text.replace(second, 2, AnsweredPanelName(Brand, Model));
        check.Warning = text;
    }
    return check;
}

QString FirmwareVersionText(const QByteArray &Status)
{
    return QStringLiteral("%1.%2.%3").arg(ReplyByteAt(Status, 1)).arg(ReplyByteAt(Status, 2)).arg(ReplyByteAt(Status, 3));
}

// Bytes 0, 0, 1, 5 join to "0015" and give 15. Four bytes of 255 make a number too large for int,
// so the conversion fails and 1 is used; 0, 3, 0, 0 gives 300, cut to 44.
int DatabaseVersionFromStatus(const QByteArray &Status)
{
    QString joined;
    for (int i = 4; i <= 7; ++i)
        joined += QString::number(ReplyByteAt(Status, i));
    bool ok = false;
    const int value = joined.toInt(&ok);
    return (ok ? value : 1) & 0xFF;
}

bool IsSupportedDatabaseVersion(int Version) { return Version >= 13 && Version <= 17; }

int InternalRangeCount(int DatabaseVersion) { return DatabaseVersion < 14 ? 10 : 11; }

TInternalRange InternalRangeFromReply(const QByteArray &Reply, int Category, int DatabaseVersion)
{
    TInternalRange range;
    range.First = ReplyWordAt(Reply, 1);
    range.Last = ReplyWordAt(Reply, 3);
    if (Category == 5 && DatabaseVersion > 14)
        range.Last = quint16((range.Last & 0xFF00) | quint8((range.Last & 0xFF) + 1));
    return range;
}

TDeviceLists DeviceListsFromReply(const QByteArray &Reply)
{
    const QByteArray bytes = ZeroFilled(Reply, ValidDeviceListSize);
    TDeviceLists lists;
    for (int n = 0; n < 256; ++n) {
        // For n = 10 the mask is 0x20, tested in bytes 2 and 35. The last index, 255, reaches
        // bytes 32 and 65, which just fits the filled size of 66.
        const quint8 mask = quint8(0x80 >> (n % 8));
        const bool valid = quint8(bytes[1 + n / 8]) & mask;
        const bool actual = quint8(bytes[34 + n / 8]) & mask;
        if (valid)
            lists.Valid.append(n);
        if (actual)
            lists.Actual.append(n);
        if (valid || actual)
            lists.Union.append(n);
    }
    return lists;
}

QByteArray InternalPointsXml(const QList<TInternalRange> &Ranges)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<InternalPoints>\r\n";
    for (int category = 0; category < Ranges.size(); ++category) {
        const TInternalRange &range = Ranges[category];
        // A skipped category still uses up its number, so the IDs of later categories do not
        // shift.
        if (!range.InUse() || range.Last < range.First)
            continue;
        int n = 0;
        // The counter is an int on purpose: a 16-bit one would wrap and never end the loop when
        // Last is 0xFFFF.
        for (int address = range.First; address <= range.Last; ++address) {
            ++n;
            // Category 2 with the range 40 to 42 gives QORV_ID 3001 to 3003 and PANEL_ID 41 to 43.
            xml += "  <InternalPoint>\r\n    <QORV_ID>" + QByteArray::number((category + 1) * 1000 + n)
                   + "</QORV_ID>\r\n    <PANEL_ID>" + QByteArray::number(address + 1)
                   + "</PANEL_ID>\r\n  </InternalPoint>\r\n";
        }
    }
    xml += "</InternalPoints>\r\n";
    return xml;
}

} // namespace qorv
