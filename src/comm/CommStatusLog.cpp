/*
 * Turns link events into styled lines, counting errors and retries since Reset so that the closing
 * line can reflect them.
 */
#include "comm/CommStatusLog.h"

#include "comm/TovraSessionText.h"

namespace qorv {


void TCommStatusLog::Reset()
{
    FErrors = 0;
    FRetries = 0;
}

TStatusLine TCommStatusLog::InfoLine(const QString &Text)
{
    if (Text == Tx("Retransmitting . . ."))
        ++FRetries;
    if (Text == QLatin1String(" "))
        return {Text};
    return {QStringLiteral("(INFO) ") + Text};
}

TStatusLine TCommStatusLog::ErrorLine(int Code, const QString &Text)
{
    ++FErrors;
    // Text is inserted last, so a "%1" inside it stays as it is.
    return {QStringLiteral("(ERROR) %1 : %2").arg(Code).arg(Text), TStatusLineStyle::Red};
}

TStatusLine TCommStatusLog::FinishLine(const QString &Text) const
{
    if (Text.isEmpty())
        return {};
    // Errors outrank retries: 1 error and 2 retries give red, without the suffix.
    if (FErrors > 0)
        return {Text, TStatusLineStyle::Red};
    if (FRetries > 0)
        return {Text + Tx(" with Retries!"), TStatusLineStyle::Olive};
    return {Text, TStatusLineStyle::Blue};
}

} // namespace qorv
