// The cost of one report: the job computed with its advice (the 2,000 draws of the spread
// included), then painted as a four-page PDF, or its first page as a PNG at 150 dpi.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <variant>

#include <QBuffer>
#include <QGuiApplication>

#include "page_sink.h"
#include "report_content.h"
#include "report_document.h"
#include "report_fonts.h"
#include "report_request.h"

namespace {

using namespace rotekar;
using namespace rotekar::report;

// The default sheet with a 20 g trial weight, 8 positions and 0.5 g weights.
const char* const DefaultJob =
    R"({"fields":{"EditV10":"7,2","EditF10":"238","EditV11":"4,9","EditF11":"114",)"
    R"("EditV12":"4,0","EditF12":"79","EditV13":"8,2","EditF13":"123","EditV20":"13,5",)"
    R"("EditF20":"296","EditV21":"9,2","EditF21":"347","EditV22":"12,0","EditF22":"292",)"
    R"("EditV23":"9,7","EditF23":"231","EditV30":"3,5","EditF30":"128","EditV31":"2,7",)"
    R"("EditF31":"251","EditV32":"6,3","EditF32":"396","EditV33":"9,5","EditF33":"43"},)"
    R"("decimal_symbol":",","trial_mass":20,"positions":8,"weight_step":0.5,)"
    R"("job":{"machine":"Дымосос ДН-17","date":"16.12.2026"}})";

job::JobRequest DefaultRequest() {
    return std::get<job::JobRequest>(ReadReportRequest(DefaultJob));
}

void BM_ReportCompute(benchmark::State& state) {
    const job::JobRequest request = DefaultRequest();
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeReport(request, ","));
}
BENCHMARK(BM_ReportCompute)->Unit(benchmark::kMillisecond);

void BM_ReportPdf(benchmark::State& state) {
    const job::JobRequest request = DefaultRequest();
    for (auto _ : state) {
        const ReportContent content = ComputeReport(request, ",");
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PdfSink sink(buffer, DocumentTitle(content), QByteArray());
        PaintReport(sink, content, QStringLiteral("bench"));
        sink.Finish();
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);

void BM_ReportPng(benchmark::State& state) {
    const job::JobRequest request = DefaultRequest();
    for (auto _ : state) {
        const ReportContent content = ComputeReport(request, ",");
        ImageSink sink(150);
        PaintReport(sink, content, QStringLiteral("bench"));
        sink.Finish();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        sink.Image().save(&buffer, "PNG");
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(BM_ReportPng)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (const auto problem = LoadReportFonts(QStringLiteral(ROTEKAR_FONT_FOLDER))) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
