/*
 * Splits stored comment text into printable lines and sets up an empty report page that a caller
 * then fills with rows.
 */
#include "reports/conventional/ConvReportText.h"

namespace qorv {

QStringList CommentLines(const QString &Comment, int Width)
{
    static const QString encoded = QStringLiteral("&#13;&#10;");
    static const QString crlf = QStringLiteral("\r\n");
    if (Comment.contains(encoded) || Comment.contains(crlf)) {
        QString text = Comment;
        text.replace(encoded, crlf);
        return text.split(crlf);
    }
    // No break was found, so the text is cut by length: with Width 60, 61 characters give lines of
    // 60 and 1, while 120 give two full lines and an empty one. Width must be above zero, or start
    // would not advance.
    QStringList lines;
    for (qsizetype start = 0; start < Comment.size(); start += Width)
        lines << Comment.mid(start, Width);
    if (!Comment.isEmpty() && Comment.size() % Width == 0)
        lines << QString();
    return lines;
}

TReportDoc ConvReportDoc(const QString &Title, bool TitleOnEveryPage, double SideMargin, const TReportDoc::Clock &Now)
{
    TReportDoc doc;
    if (Now)
        doc.SetClock(Now);
    doc.Page.Top = doc.Page.Bottom = 36;
    doc.Page.Left = doc.Page.Right = SideMargin;
    doc.Page.JobTitle = Title;
    doc.Frame.Title = Title;
    doc.Frame.TitleOnEveryPage = TitleOnEveryPage;
    doc.Frame.Date = TFramePlace::fpHeader;
    doc.Frame.PageNumber = TFramePlace::fpFooter;
    return doc;
}

} // namespace qorv
