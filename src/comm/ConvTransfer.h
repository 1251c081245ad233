#pragma once
// The write and read chains of a conventional panel: the panel block, then the dialer blocks one
// at a time, each request sent when the previous one was answered. A refused or failed block ends
// the chain with its error; nothing is rolled back.
#include "comm/ConvDialerBlocks.h"
#include "comm/ConvLink.h"

#include <QList>
#include <QObject>

namespace qorv {

// What the chains read of and store into their panel.
class IConvTransferPanel
{
public:
    virtual ~IConvTransferPanel() = default;
    // A second-family panel: its panel block is 47 bytes.
    virtual bool SecondFamily() const = 0;
    // A read starts: what it decodes goes from now on where the panel keeps it apart from the
    // user's document. False, with the reason, when it cannot.
    virtual bool BeginRead(QString &) { return true; }
    // A write starts: every block is encoded from the panel as it stood now, whatever the user
    // does to it while the write runs. False, with the reason, when it cannot.
    virtual bool BeginWrite(QString &) { return true; }
    // The objects the dialer blocks are built from and read into.
    virtual TConvDialerObjects DialerObjects() = 0;
    // The panel block as it is written (35 or 47 bytes).
    virtual QByteArray EncodePanelBlock() = 0;
    // Stores a whole block (35 or 47 bytes) into the panel.
    virtual void DecodePanelBlock(QByteArrayView block) = 0;
    virtual void DecodeRemoteModules(quint8 r1, quint8 r2) = 0;
};

class TConvTransfer : public QObject
{
    Q_OBJECT
public:
    static constexpr int ErrorPanelWrite = 9;
    static constexpr int ErrorPanelRead = 10;

    TConvTransfer(TConvLink &link, IConvTransferPanel &panel);

    // Starts the job of an operation code (2, 3, 5, 65, 131, 132); false for any other code.
    bool Start(int operation);
    // Handles the answer to one of its requests; false when the pending code is not its own.
    bool Reply(quint8 pending, const QByteArray &payload);
    // Forgets the job: nothing of its panel is kept (the objects of its dialer steps).
    void Reset();
    // A write request of the job went to the panel: a write that ends now leaves the panel with
    // part of the new configuration. Kept past Reset, until the job's end has been said.
    bool WroteSome() const { return FWrote; }
    void ForgetWrites() { FWrote = false; }

signals:
    // A refused or failed block ended the chain.
    void ErrorReported(int code, const QString &text);
    // A line for the log.
    void Displayed(const QString &text);
    void ReadCompleted();
    void WriteCompleted();

private:
    bool BeginRead();
    bool BeginWrite();
    void WritePanelBlock();
    void ReadPanelBlock();
    void PanelWriteAnswer(const QByteArray &payload);
    void PanelReadAnswer(const QByteArray &payload);
    void StartDialer(bool write);
    void SendStep();
    void DialerAnswer(const QByteArray &payload);
    void Finish(bool write);
    void Fail(int code, const QString &text);
    void Display(const QString &text);
    bool SecondFamily() const { return FPanel.SecondFamily(); }

    TConvLink &FLink;
    IConvTransferPanel &FPanel;
    int FOperation = 0;
    QByteArray FBlockSent;
    bool FWriting = false;
    bool FWrote = false;
    TConvDialerObjects FObjects;
    QList<TConvDialerStep> FSteps;
    qsizetype FStep = 0;
};

} // namespace qorv
