// Recomposing the overlay after a change at 1920 x 1080: clearing the canvas, painting the
// colour bar of a 20-level scale, reading the canvas back and turning the overlay area into the
// RGBA image that every frame lays over the picture. The laying itself is one pixel transfer
// and is measured with the drawing. Runs on Qt's offscreen platform: no display needed.
#include "model/values/CRuler.h"
#include "view/CColorBar.h"
#include "view/CDisplayDocument.h"
#include "view/CDocCompileVisitor.h"
#include "view/qt/CDisplayInterfaceBC.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <clocale>

namespace {

void BM_RecomposeOverlay1920x1080(benchmark::State& state) {
    CDisplayInterfaceBC canvas;
    canvas.setSize(1920, 1080);
    CRuler ruler(L"Stress", L"MPa", 2);
    ruler.setRange(-3.217, 7.81, -3.217, 7.81);
    CDisplayDocument document;
    document.root->addChild(new CColorBar(&document, &ruler, 10, 50, 25, 1080 - 100));
    for (auto _ : state) {
        canvas.setBrushColor(0);
        canvas.clear();
        CDocCompileVisitor visitor(&canvas);
        document.root->accept(visitor);
        canvas.toRGBA();
        benchmark::DoNotOptimize(canvas.getRGBA().data());
    }
}
BENCHMARK(BM_RecomposeOverlay1920x1080)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
