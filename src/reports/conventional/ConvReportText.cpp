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
    QStringList lines;
    for (qsizetype start = 0; start < Comment.size(); start += Width)
        lines << Comment.mid(start, Width);
    if (!Comment.isEmpty() && Comment.size() % Width == 0)
        lines << QString();
    return lines;
}

} // namespace qorv
