/*
 * Writes an indented trace line by line to a text file. StartTrace has to run with Debug on before
 * WriteTraceLine has any effect, because it sets the file name. WriteTraceLine then composes each
 * line from the clock, the running indent and the message, and AppendTraceLine opens the file anew
 * for each one and throws on failure.
 */
#include "comm/TovraComTrace.h"

#include "comm/Clock.h"
#include "foundation/Exception.h"
#include "foundation/RegIniObj.h"

#include <QFile>

namespace qorv {

TTovraComTrace::TTovraComTrace(const QString &folder, IClock &clock, std::function<bool()> readDebug,
                               std::function<bool()> readDisplayPacket)
    : FFolder(folder), FClock(clock), FReadDebug(std::move(readDebug)),
      FReadDisplayPacket(std::move(readDisplayPacket))
{
    if (!FReadDebug)
        FReadDebug = [] { return RegIniObj && RegIniObj->ReadDebugSetting(); };
    if (!FReadDisplayPacket)
        FReadDisplayPacket = [] { return RegIniObj && RegIniObj->ReadDisplayPacketSetting(); };
}

QString TTovraComTrace::TraceFileBaseName() { return QStringLiteral("TovraComTrace.txt"); }

bool TTovraComTrace::DebugOn() const { return FReadDebug(); }
bool TTovraComTrace::DisplayPacketOn() const { return FReadDisplayPacket(); }

void TTovraComTrace::StartTrace()
{
    if (!DebugOn())
        return;
    FFileName = FFolder + TraceFileBaseName();
    WriteTraceLine(QString(), 99);
}

QString TTovraComTrace::FormatLine(qint32 tick, const QString &indent, const QString &message)
{
    // Tick 1234 with an empty indent gives "0000001234", two blanks, then the message.
    return QString::asprintf("%10.10d ", int(tick)) + indent + QLatin1Char(' ') + message;
}

void TTovraComTrace::WriteTraceLine(const QString &message, int count)
{
    if (FFileName.isEmpty())
        return;
    // Counts work in pairs: 2 indents the lines that follow, and a later -2 takes that back before
    // its own line is written. With fewer blanks left than asked for, the indent stays as it is.
    if (count < 0 && FIndent.size() >= -count)
        FIndent.remove(0, -count);
    // The tick count of the platform is a signed 32-bit millisecond count that wraps.
    const auto tick = qint32(quint32(quint64(FClock.NowMs())));
    AppendTraceLine(FFileName, FormatLine(tick, FIndent, message), count == 99);
    if (count > 0 && count != 99)
        FIndent += QString(count, QLatin1Char(' '));
}

void AppendTraceLine(const QString &fileName, const QString &text, bool startAfresh)
{
    // A trace grows line by line: appending is its nature, and a torn last line harms nothing.
    QFile file(fileName);
    // The file is opened for appending, so starting afresh means deleting it first; a missing file
    // is no error.
    if (startAfresh && file.exists() && !file.remove())
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const QByteArray bytes = text.toLatin1() + "\r\n";
    // Flushing here brings a buffered write failure to light while it can still be thrown.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw Exception(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}

} // namespace qorv
