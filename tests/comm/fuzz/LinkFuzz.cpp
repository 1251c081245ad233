// Feeds arbitrary bytes to a connected link: the first byte picks the outstanding request, the rest
// arrive in deliveries whose sizes the data choose. Replies are dispatched as the event loop would.
#include "comm/TovraBaseCommunication.h"
#include "comm/TovraComTrace.h"
#include "FakeClock.h"
#include "LinkFixture.h"
#include "MemoryLink.h"

#include <QCoreApplication>

#include <cstddef>
#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "qorv_comm_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    using namespace qorv;
    using namespace qorv::test;
    if (size < 1)
        return 0;
    TFakeClock clock;
    TMemoryByteLink port;
    TLinkPanelStandIn panel;
    TTovraComTrace trace(QString(), clock, [] { return false; }, [] { return true; });
    TOpenableLink link(&port, clock);
    TLinkRecorder recorder;
    link.SetPanel(&panel);
    link.SetTrace(&trace);
    recorder.Attach(link, clock);
    link.Connect();
    switch (data[0] % 6) {
    case 0: link.RequestStatus(); break;
    case 1: link.EndSession(); break;
    case 2: link.InitiateSession(); break;
    case 3: link.RequestConfiguration(0, 0, 0); break;
    case 4: link.SendConfiguration(0, QByteArray(120, '\0'), 0, 0); break;
    default: link.RequestValidDeviceList(1); break;
    }
    size_t at = 1;
    while (at < size) {
        const size_t chunk = 1 + data[at] % 32;
        const size_t n = std::min(chunk, size - at);
        port.Deliver(QByteArray(reinterpret_cast<const char *>(data + at), qsizetype(n)));
        RunPostedEvents();
        at += n;
    }
    return 0;
}
