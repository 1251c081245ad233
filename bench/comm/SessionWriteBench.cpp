// A full configuration write of a two-loop panel of 500 devices to the panel simulator over its
// pseudo-terminal, paced at 115200 baud. The counter "ratio" is the time taken over the wire time
// (bytes both ways x 10 / baud): what the session adds to the line itself.
#include "comm/TovraDirectLinks.h"
#include "comm/TovraSessionManager.h"
#include "comm/links/QtLines.h"
#include "foundation/Common.h"

#include "ScopedSettings.h"
#include "SessionFakes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

using namespace qorv;
using namespace qorv::test;

constexpr int Baud = 115200;
constexpr int DeviceRecordSize = 247; // the device record at database 16

// The fake panel with images of their real sizes.
class TBenchPanel : public TFakeSessionPanel
{
public:
    QByteArray EncodePanelImage() override { return QByteArray(120, '\x11'); }
    QByteArray EncodeDialerImage() override { return QByteArray(135, '\x11'); }
    QByteArray EncodeOffPremiseImage() override { return QByteArray(108, '\x11'); }
    QByteArray EncodeIPDialerImage(int) override { return QByteArray(92, '\x11'); }
    QByteArray EncodeUserKeyImage(int) override { return QByteArray(92, '\x11'); }
    QByteArray EncodeConfigRecord(int, int, bool, int) override { return QByteArray(DeviceRecordSize, '\x11'); }
    QByteArray EncodeDeviceImage(int, int) override { return QByteArray(DeviceRecordSize, '\x11'); }
};

// The serial line, counting what it writes.
class TCountingLine : public TSerialLine
{
public:
    bool Write(const QByteArray &bytes) override
    {
        Written += bytes.size();
        return TSerialLine::Write(bytes);
    }
    qint64 Written = 0;
};

// Starts the simulator and gives the path of its pseudo-terminal; empty when it did not start.
QString StartSimulator(QProcess &sim)
{
    sim.setProgram(QStringLiteral(QORV_PANELSIM));
    sim.setArguments({QStringLiteral("--family"), QStringLiteral("addressable"), QStringLiteral("--baud"),
                      QString::number(Baud)});
    sim.start();
    if (!sim.waitForStarted(10000))
        return {};
    QString pty;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        while (sim.canReadLine()) {
            const QString line = QString::fromUtf8(sim.readLine()).trimmed();
            if (line.startsWith(QLatin1String("pty ")))
                pty = line.mid(4);
            if (line == QLatin1String("ready"))
                return pty;
        }
        sim.waitForReadyRead(int(deadline.remainingTime()));
    }
    return {};
}

void BM_SessionWrite500Devices(benchmark::State &state)
{
    QProcess sim;
    const QString pty = StartSimulator(sim);
    if (pty.isEmpty()) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    TScopedSettings settings({QStringLiteral("ComPortDevice1=") + pty});
    EditionCode = 3; // the simulator answers as a TarnD of brand 3
    TCountingLine line;
    TRecordingDispatcher dispatcher;
    TFakeSessionServices fakes(SystemClock());
    TFakeHost &host = fakes.Host;
    TBenchPanel current, read, mapping, diagnostics;
    current.Connection = TConnectionType::ctComPort;
    current.Loops = 2;
    for (int loop = 1; loop <= 2; ++loop)
        for (int address = 1; address <= 250; ++address)
            current.Addresses[loop].append(address);
    TTovraSessionManager manager(dispatcher, fakes.Services(),
                                 [&](TConnectionType) -> std::unique_ptr<TTovraBaseCommunication> {
                                     return std::make_unique<TTovraSerialCommunication>(&line);
                                 });
    qint64 received = 0;
    host.Manager = &manager;
    host.Connect = [&](TTovraSessionManager::TStep step) {
        manager.ConnectToPanel(&mapping, &read, std::move(step),
                               [](const QString &text, bool) {
                                   if (qEnvironmentVariableIsSet("QORV_BENCH_TRACE"))
                                       qInfo("%s", qPrintable(text));
                               },
                               &current, &diagnostics);
    };
    // Count the bytes both ways.
    QObject::connect(&line, &IByteLink::BytesArrived, [&](const QByteArray &bytes) { received += bytes.size(); });
    double ratio = 0;
    for (auto _ : state) {
        int done = 0;
        QElapsedTimer elapsed;
        elapsed.start();
        received = 0;
        line.Written = 0;
        // The write runs in an event loop that sleeps between events, as the program's does.
        QEventLoop loop;
        manager.WriteConfigurationToPanel([&] {
            ++done;
            loop.quit();
        });
        const QDeadlineTimer deadline(900000);
        // A write that fails ends in result 7: the session goes idle without the write-done step.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
            if (deadline.hasExpired() || (manager.ErrorSeen() && manager.State() == TTovraSessionManager::ssIdle))
                loop.quit();
        });
        watch.start(50);
        if (done == 0)
            loop.exec();
        if (done == 0 || manager.ErrorSeen()) {
            state.SkipWithError("the write did not complete");
            break;
        }
        const double wireSeconds = double(line.Written + received) * 10.0 / Baud;
        ratio = (double(elapsed.elapsed()) / 1000.0) / wireSeconds;
    }
    state.counters["ratio"] = ratio;
    sim.closeWriteChannel();
    sim.waitForFinished(5000);
}
BENCHMARK(BM_SessionWrite500Devices)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
