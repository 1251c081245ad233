#include "comm/CommunicationLog.h"

#include "comm/ConvProtocol.h"
#include "panels/PanelBase.h"

#include <QList>

namespace qorv {

namespace {

// The content index (unescaped, after the opening flag) of every wire byte; -1 for the flags.
QList<int> ContentIndexes(QByteArrayView frame, QByteArray &content)
{
    QList<int> index;
    for (qsizetype i = 0; i < frame.size(); ++i) {
        const quint8 b = quint8(frame[i]);
        if (b == conv::FrameFlag) {
            index.append(-1);
            continue;
        }
        index.append(int(content.size()));
        if (b == conv::FrameEscape && i + 1 < frame.size() && quint8(frame[i + 1]) != conv::FrameFlag) {
            index.append(int(content.size()));
            content += char(quint8(frame[++i]) ^ 0x20);
        } else {
            content += char(b);
        }
    }
    return index;
}

// The first content index of the secret bytes (up to the end, CRC included); -1 for none.
int SecretStart(const QByteArray &content)
{
    auto at = [&](int i) { return i < content.size() ? int(quint8(content[i])) : -1; };
    if (at(1) == conv::CmdInitiateSession)
        return 2;
    const bool accessCode = at(1) == conv::CmdWrite && at(2) == conv::BankDialer && (at(3) == 0x70 || at(3) == 0x95)
                            && at(4) == 0;
    return accessCode ? 5 : -1;
}

} // namespace

QString ConvFrameDump(QByteArrayView frame, bool received)
{
    QByteArray content;
    const QList<int> index = ContentIndexes(frame, content);
    const int secret = received ? -1 : SecretStart(content);
    QString out;
    for (qsizetype i = 0; i < frame.size(); ++i) {
        if (secret >= 0 && index[i] >= secret)
            out += QStringLiteral("[**]");
        else
            out += QStringLiteral("[%1]").arg(quint8(frame[i]), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

TCommunicationLog::TCommunicationLog(IClock &clock, IPrompter &prompter)
    : FHangUpTimer(clock.CreateTimer()), FPrompter(prompter)
{
}

TCommunicationLog::~TCommunicationLog() { FHangUpTimer->OnExpired = nullptr; }

void TCommunicationLog::AddLine(const QString &text)
{
    FLines.append(text);
    while (FLines.size() > MaxLines)
        FLines.removeFirst();
    emit LineAdded(text);
}

void TCommunicationLog::Clear()
{
    FLines.clear();
    emit Cleared();
}

void TCommunicationLog::Error(int, bool showAsMessage, const QString &text)
{
    if (showAsMessage) {
        FPrompter.Tell(text);
        return;
    }
    AddLine(text);
}

void TCommunicationLog::Packet(const QByteArray &frame, bool received)
{
    AddLine(received ? QStringLiteral("Received:") : QStringLiteral("Command:"));
    AddLine(ConvFrameDump(frame, received));
}

void TCommunicationLog::SetCommunication(IConvCommunication *communication)
{
    if (FComm)
        disconnect(FComm, nullptr, this, nullptr);
    FComm = communication;
}

void TCommunicationLog::SetPanel(TPanelBase *panel)
{
    FPanel = panel;
    if (FComm)
        FComm->SetPanel(panel);
}

void TCommunicationLog::SetPendingOperation(int code)
{
    if (FComm)
        FComm->SetOperation(code);
}

void TCommunicationLog::ClearLogAndConnect()
{
    // A hang-up still waiting belongs to the job before: it must not end this one.
    FHangUpTimer->Stop();
    Clear();
    if (FPanel && FComm)
        FComm->Connect();
}

void TCommunicationLog::Shown()
{
    if (!FComm)
        return;
    // Shown again, the window still hears each text once.
    const auto type = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
    connect(FComm, &IConvCommunication::Display, this, &TCommunicationLog::Display, type);
    connect(FComm, &IConvCommunication::Error, this, &TCommunicationLog::Error, type);
    connect(FComm, &IConvCommunication::Packet, this, &TCommunicationLog::Packet, type);
}

void TCommunicationLog::HangUpClick()
{
    // A failure here must not reach the button's event: it is ignored, as the hang-up always was.
    try {
        if (FPanel)
            FPanel->SetValidateOnChange(true);
        if (!FComm)
            return;
        FComm->TerminateSession();
        // The line is let go once the panel has had time to take the terminate request, on a
        // direct cable too: a job whose panel never answers would otherwise wait on.
        const bool modem = !FComm->UseComport();
        FHangUpTimer->OnExpired = [this, modem] {
            try {
                if (FComm)
                    FComm->HangUp();
                if (modem)
                    emit ModemLightOff();
            } catch (...) {
            }
        };
        FHangUpTimer->Start(HangUpWaitMs);
    } catch (...) {
    }
}

} // namespace qorv

#include "moc_CommunicationLog.cpp"
