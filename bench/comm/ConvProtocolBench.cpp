// Building and validating a 54-byte conventional frame (the largest request, the second-family
// panel block): should stay under 2 microseconds.
#include "comm/ConvProtocol.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

void BM_ConvFrameAndValidate(benchmark::State &state)
{
    QByteArray block(conv::SecondFamilyBlockSize, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(0x70 + i); // 0x7D and 0x7E among them: escapes included
    const QByteArray payload = convrequest::WritePanelBlock(block);
    for (auto _ : state) {
        const QByteArray frame = ConvFrame(payload);
        benchmark::DoNotOptimize(ValidateFrame(frame).verdict);
    }
}
BENCHMARK(BM_ConvFrameAndValidate);

} // namespace
