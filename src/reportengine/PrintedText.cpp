#include "reportengine/PrintedText.h"

#include "foundation/Common.h"

#include <QRegularExpression>

namespace qorv {

QString PrintedText(QString Text)
{
    if (Text.isEmpty())
        return Text;
    Text.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Only a whole value of a number and one word: model names and codes such as "3D" stay whole.
    static const QRegularExpression numberAndWord(QStringLiteral("^(\\d+)([A-Z][a-z]+)$"));
    const QRegularExpressionMatch match = numberAndWord.match(Text);
    if (match.hasMatch())
        Text = match.captured(1) + QLatin1Char(' ') + match.captured(2);
    return TranslateText(Text);
}

} // namespace qorv
