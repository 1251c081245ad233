// The cipher runs for every password and user field a document or the user store reads or writes:
// a 10-character text should take well under 20 microseconds each way.
#include <benchmark/benchmark.h>

#include "foundation/StringCipher.h"

namespace {

const QString Text = QStringLiteral("Pass-8053!");

void BM_EncryptString(benchmark::State &state)
{
    qorv::InitStringCipher();
    for (auto _ : state)
        benchmark::DoNotOptimize(qorv::EncryptString(Text));
}
BENCHMARK(BM_EncryptString)->Unit(benchmark::kMicrosecond);

void BM_DecryptString(benchmark::State &state)
{
    qorv::InitStringCipher();
    const QString cipher = qorv::EncryptString(Text);
    for (auto _ : state)
        benchmark::DoNotOptimize(qorv::DecryptString(cipher));
}
BENCHMARK(BM_DecryptString)->Unit(benchmark::kMicrosecond);

} // namespace
