// Framing a 255-byte packet, and receiving it: gathered from one delivery, unstuffed and checked.
// Both together should stay under 5 microseconds.
#include "comm/TovraProtocol.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

QByteArray Packet255()
{
    QByteArray body(252, '\0');
    for (int i = 0; i < body.size(); ++i)
        body[i] = char(i); // every byte value once, the stuffed ones included
    return MakePacket(0x7E, body);
}

void BM_FramePacket(benchmark::State &state)
{
    const QByteArray packet = Packet255();
    for (auto _ : state)
        benchmark::DoNotOptimize(FramePacket(packet));
}
BENCHMARK(BM_FramePacket);

void BM_ReceiveFrame(benchmark::State &state)
{
    const QByteArray frame = FramePacket(Packet255());
    TFrameReceiver receiver;
    for (auto _ : state) {
        receiver.Deliver(frame, [](const QByteArray &f) {
            const TUnframedPacket unframed = UnframePacket(f);
            benchmark::DoNotOptimize(unframed.CrcMatches());
        });
    }
}
BENCHMARK(BM_ReceiveFrame);

void BM_FrameAndReceive(benchmark::State &state)
{
    const QByteArray packet = Packet255();
    TFrameReceiver receiver;
    for (auto _ : state) {
        receiver.Deliver(FramePacket(packet), [](const QByteArray &f) {
            const TUnframedPacket unframed = UnframePacket(f);
            benchmark::DoNotOptimize(unframed.CrcMatches());
        });
    }
}
BENCHMARK(BM_FrameAndReceive);

} // namespace
