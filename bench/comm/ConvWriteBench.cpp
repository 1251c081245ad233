// A full write (panel block, then every dialer block) of a second-family panel with 10 zones to the
// panel simulator over its pseudo-terminal, paced at 9600 baud, through the program's own chain and
// serial line on the system clock. The time runs from the first byte written to the end of the job
// (the set-up pause of the port is over before); "ratio" is that time over the wire time of the bytes
// that went both ways (10 bits a byte at 9600 baud). Goal: at most 1.05.
#include "comm/Communication.h"
#include "comm/ConvReplies.h"
#include "comm/links/QtLines.h"
#include "documents/DefaultConvPanels.h"
#include "foundation/TovraFiles.h"
#include "panels/BromPanel.h"
#include "properties/PropComPort.h"
#include "properties/PropStatus.h"

#include "PanelSim.h"
#include "ScopedSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScopedValueRollback>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

namespace {

using namespace qorv;

constexpr int Baud = 9600;

// The serial line with the bytes counted both ways, the time of the first write kept, and the time
// the chain holds between the last bytes of an answer and its next request summed.
class TCountingLine : public ISerialLine
{
public:
    TCountingLine()
    {
        FClock.start();
        QObject::connect(&FLine, &IByteLink::BytesArrived, this, [this](const QByteArray &bytes) {
            Bytes += bytes.size();
            FArrivedNs = FClock.nsecsElapsed();
            RaiseBytesArrived(bytes);
        });
        QObject::connect(&FLine, &IByteLink::Closed, this, [this] { RaiseClosed(); });
    }
    void Reset()
    {
        Bytes = 0;
        HeldNs = 0;
        FirstWriteNs = FArrivedNs = -1;
    }
    qint64 NowNs() const { return FClock.nsecsElapsed(); }

    bool OpenPipe(QString &errorText) override { return FLine.Open(errorText); }
    bool Write(const QByteArray &bytes) override
    {
        const qint64 now = FClock.nsecsElapsed();
        if (FirstWriteNs < 0)
            FirstWriteNs = now;
        if (FArrivedNs >= 0)
            HeldNs += now - std::exchange(FArrivedNs, -1);
        Bytes += bytes.size();
        return FLine.Write(bytes);
    }
    void ClosePipe() override { FLine.Close(); }
    bool IsOpen() const override { return FLine.IsOpen(); }
    void SetDevice(const QString &device) override { FLine.SetDevice(device); }
    void SetBaudRate(int baud) override { FLine.SetBaudRate(baud); }
    QString Device() const override { return FLine.Device(); }
    int BaudRate() const override { return FLine.BaudRate(); }
    std::optional<bool> CarrierDetect() const override { return FLine.CarrierDetect(); }

    qint64 Bytes = 0;
    qint64 HeldNs = 0;
    qint64 FirstWriteNs = -1;

private:
    TSerialLine FLine;
    QElapsedTimer FClock;
    qint64 FArrivedNs = -1;
};

void ConvFullWriteAt9600(benchmark::State &state)
{
    QTemporaryDir dir;
    TResStrings::TSources english;
    english.LocaleId = [] { return 1033u; };
    TTovraFiles files(dir.path(), english);
    TProjectFolder project;
    project.SetFolder(dir.path() + "/");
    files.SetProject(&project);
    QScopedValueRollback<TTovraFiles *> filesScope(TovraFiles, &files);

    const QString path = files.PanelXmlPath(QStringLiteral("B10"));
    QFile xml(path);
    if (!xml.open(QIODevice::WriteOnly) || xml.write(DefaultBromCPanelXml(QStringLiteral("BromC"))) < 0) {
        state.SkipWithError("cannot write the panel document");
        return;
    }
    xml.close();
    TPanelBromC panel;
    if (!panel.LoadFromFile(path)) {
        state.SkipWithError("cannot load the panel document");
        return;
    }
    panel.CreateProperties();

    test::TPanelSim sim({QStringLiteral("--family"), QStringLiteral("conventional"), QStringLiteral("--baud"),
                         QString::number(Baud)});
    if (!sim.Started() || !sim.Control("set password " + panel.PanelSettings().Passcode())
        || !sim.Control(QStringLiteral("set model %1").arg(ExpectedConvModelCode(EnumName(panel.GetModel()))))) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    test::TScopedSettings settings({"ComPortDevice1=" + sim.PtyPath()});
    TPropComPort comPort(dir.path());
    comPort.SetUseComPort(TNoYes::Yes);
    TStatus status;
    TCountingLine line;
    TCommunication comm(line, SystemClock(), comPort, status);
    comm.MayCommunicate = [] { return true; };
    // The job runs in an event loop that sleeps between events, as the program's does.
    QEventLoop loop;
    bool ended = false, failed = false;
    QObject::connect(&comm, &TCommunication::Error, &loop, [&](int, bool, const QString &) {
        ended = failed = true;
        loop.quit();
    });
    QObject::connect(&comm, &TCommunication::WriteCompleted, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    comm.SetPanel(&panel);
    comm.SetOperation(2); // panel block and dialer
    double seconds = 0, wireSeconds = 0, heldSeconds = 0;
    for (auto _ : state) {
        line.Reset();
        ended = failed = false;
        comm.Connect(); // the first time it waits for the end of the port's set-up pause, untimed
        deadline.start(60000);
        if (!ended)
            loop.exec();
        const qint64 endNs = line.NowNs();
        if (!ended || failed || line.FirstWriteNs < 0) {
            state.SkipWithError("the write did not complete");
            return;
        }
        const double took = double(endNs - line.FirstWriteNs) / 1e9;
        state.SetIterationTime(took);
        seconds += took;
        wireSeconds += double(line.Bytes) * 10 / Baud;
        heldSeconds += double(line.HeldNs) / 1e9;
    }
    const double jobs = double(state.iterations());
    state.counters["bytes"] = double(line.Bytes);
    state.counters["ratio"] = seconds / wireSeconds;
    // The chain's own share: from the last bytes of each answer to the next request, per job.
    state.counters["chain_ms"] = heldSeconds * 1000 / jobs;
}
BENCHMARK(ConvFullWriteAt9600)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
