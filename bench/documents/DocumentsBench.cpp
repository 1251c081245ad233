// Loading and saving a panel-like document of about 3 MB: 20,000 elements of 10 attributes each.
#include "documents/XmlDocument.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// About 150 bytes an element, one of them beyond ASCII as in real names.
const QByteArray &PanelLikeText()
{
    static const QByteArray text = [] {
        QByteArray t = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<TovraPanel PanelName=\"Bench\">\r\n";
        for (int loop = 1; loop <= 2; ++loop) {
            t += "  <Loop Num=\"" + QByteArray::number(loop) + "\">\r\n";
            for (int n = 0; n < 10000; ++n) {
                const QByteArray i = QByteArray::number(n);
                t += "<Detector Address=\"" + i + "\" Zone=\"" + QByteArray::number(n % 32) + "\" Label=\"Room " + i
                     + " \xE9\" Mask=\"00FF\" Output=\"0\" Sensitivity=\"Normal\" Latched=\"No\" Follow=\"Head\""
                       " Type=\"12\" Pool=\"00\"/>\r\n";
            }
            t += "  </Loop>\r\n";
        }
        t += "</TovraPanel>";
        return t;
    }();
    return text;
}

class PanelFile : public benchmark::Fixture
{
public:
    void SetUp(const benchmark::State &) override
    {
        Path = Dir.filePath("Bench.XML");
        qorv::WriteDocumentFile(Path, PanelLikeText());
    }
    QTemporaryDir Dir;
    QString Path;
};

BENCHMARK_DEFINE_F(PanelFile, Load)(benchmark::State &state)
{
    for (auto _ : state) {
        qorv::XmlDocumentPtr document = qorv::XmlDocument::LoadFromFile(Path);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(state.iterations() * PanelLikeText().size());
}

BENCHMARK_DEFINE_F(PanelFile, Save)(benchmark::State &state)
{
    const qorv::XmlDocumentPtr document = qorv::XmlDocument::LoadFromFile(Path);
    for (auto _ : state)
        document->SaveToFile();
    state.SetBytesProcessed(state.iterations() * PanelLikeText().size());
}

BENCHMARK_REGISTER_F(PanelFile, Load)->Unit(benchmark::kMillisecond);
BENCHMARK_REGISTER_F(PanelFile, Save)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // Keep freed memory in the heap between iterations, as the long-running program does between
    // documents. Without this glibc hands the ~12 MB of every freed tree back to the system and each
    // iteration measures the host's page-fault cost (several times the parser's own time on a
    // virtual machine) instead of loading and saving.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
