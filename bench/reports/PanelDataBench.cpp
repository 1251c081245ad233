// The panel-data reports' heavy paths: a history upload of 100 full answers with every trouble bit
// set (9600 rows), and the history report of those rows to PDF.
#include "PanelRecords.h"

#include "reportengine/render/ReportOutput.h"
#include "reports/paneldata/PanelDataReports.h"
#include "reports/paneldata/Reports_History.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorv;

// 100 answers of three records each, every trouble bit set.
std::vector<QByteArray> FullAnswers()
{
    std::vector<QByteArray> answers;
    for (int answer = 0; answer < 100; ++answer) {
        QByteArray bytes;
        // The event number runs on over the answers, so none repeats: answer 2, record 1 gives 7,
        // and the last is 299. The 300 records with 32 trouble bits each make the 9600 rows.
        for (int record = 0; record < 3; ++record)
            bytes += test::HistoryRecord({.States = 1 << 11, .Address = quint16(record), .Troubles = 0xFFFFFFFF,
                                          .EventNumber = quint16(answer * 3 + record)});
        answers.push_back(bytes);
    }
    return answers;
}

void BM_ParseHistoryAnswers(benchmark::State &State)
{
    QTemporaryDir folder;
    TReports_History data;
    data.OpenHistoryFile(folder.filePath(QStringLiteral("P1.HST")));
    // Made before the loop, so that only clearing and parsing are timed.
    const std::vector<QByteArray> answers = FullAnswers();
    for (auto _ : State) {
        // Without this the rows of earlier passes would stay, and both the time and the row
        // counter would grow with the number of passes.
        data.ClearHistoryData();
        for (const QByteArray &answer : answers)
            data.ParseHistoryStream(answer);
    }
    State.counters["rows"] = data.Document().Count();
}
BENCHMARK(BM_ParseHistoryAnswers)->Unit(benchmark::kMillisecond);

void BM_HistoryReportToPdf(benchmark::State &State)
{
    QTemporaryDir folder;
    TReports_History data;
    data.OpenHistoryFile(folder.filePath(QStringLiteral("P1.HST")));
    for (const QByteArray &answer : FullAnswers())
        data.ParseHistoryStream(answer);
    // The request below names the history by its file, so the parsed rows must be saved before the
    // first report is built.
    data.SaveHistoryFile();
    TReportRequest request;
    request.Kind = QLatin1String(TovraHistoryKind);
    request.DataFile = data.FileName();
    request.FilterCaption = QStringLiteral("All Events");
    int pages = 0;
    // Building the report from the file and painting it are timed together; the upload above is
    // not.
    for (auto _ : State)
        benchmark::DoNotOptimize(ReportPdfBytes(BuildPanelDataReport(request, 4, {}), &pages));
    State.counters["pages"] = pages;
}
BENCHMARK(BM_HistoryReportToPdf)->Unit(benchmark::kMillisecond);

} // namespace
