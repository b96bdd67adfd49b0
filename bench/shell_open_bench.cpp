// Open to first frame of a 1,000,000-quad Nastran plate through the application object, in a
// 1280 x 1024 view drawing edges only: the load (factory, report and extent lines, resize),
// the fit (camera, lights, screen fit) and the first paint, each finished before the next.
// Also the cost of one message-pane post as the pane grows.
// The input is made by nastran_gen_tool, built beside this benchmark. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench/shell_open_bench
#include "QtBenchmarkMain.h"
#include "app/CBody.h"
#include "app/CMessagePane.h"
#include "app/CMessageWindow.h"
#include "app/CProject.h"
#include "model/tree/CModel.h"
#include "view/qt/TGLPaintBox.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::string toolFolder;

struct Shell {
    CMessagePane pane;
    TGLPaintBox box;
    std::unique_ptr<CBody> body;
    bool ready = false;

    Shell() {
        box.resize(1280, 1024);
        box.setVisibleOrigin(false);
        box.show();
        ready = box.waitForContext(10000);
        body = std::make_unique<CBody>(&pane, &box);
        body->setShowEdges(true);
        body->setShowFaces(false);
    }
};

std::unique_ptr<Shell> theShell;

std::string plateFile() {
    const std::string path =
        (std::filesystem::temp_directory_path() / "velmora-open-bench-1m.nas").string();
    if (!std::filesystem::exists(path)) {
        const std::string command =
            toolFolder + "/nastran_gen_tool quad 1000000 1 " + path + " > /dev/null";
        if (std::system(command.c_str()) != 0)
            return {};
    }
    return path;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void finish(TGLPaintBox& box) {
    box.makeCurrent();
    glFinish();
}

// The shell, made on first use, and the input's wide path; null, with the benchmark marked
// as failed, without a GL context or an input file.
Shell* shellFor(benchmark::State& state, const std::string& narrow, std::wstring& path) {
    if (!theShell)
        theShell = std::make_unique<Shell>();
    if (!theShell->ready || narrow.empty()) {
        state.SkipWithError("no GL context or no input file");
        return nullptr;
    }
    path.assign(narrow.begin(), narrow.end());
    return theShell.get();
}

void BM_OpenToFirstFrame(benchmark::State& state) {
    std::wstring path;
    Shell* ready = shellFor(state, plateFile(), path);
    if (ready == nullptr)
        return;
    Shell& shell = *ready;
    CBody& body = *shell.body;
    double load = 0.0;
    double fit = 0.0;
    double paint = 0.0;
    for (auto _ : state) {
        // The steps of open, timed one by one.
        auto start = std::chrono::steady_clock::now();
        CModel* model = body.getProject()->load(path);
        body.applyResize(body.sizeFactorX, body.sizeFactorY, body.sizeFactorZ, true);
        body.updateBrowser(model);
        load += seconds(start);
        start = std::chrono::steady_clock::now();
        body.updateView(model, true);
        finish(shell.box);
        fit += seconds(start);
        start = std::chrono::steady_clock::now();
        body.repaint();
        finish(shell.box);
        paint += seconds(start);
        if (model == nullptr)
            state.SkipWithError("the file did not load");
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_s"] = load / n;
    state.counters["fit_s"] = fit / n;
    state.counters["paint_s"] = paint / n;
}

BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A FieldView file of 20,000 components, one triangle each.
std::string componentsFile() {
    const std::string path =
        (std::filesystem::temp_directory_path() / "velmora-open-bench-20k.fvw").string();
    if (std::filesystem::exists(path))
        return path;
    constexpr int n = 20000;
    std::string text = "FIELDVIEW 2 5\nNODES " + std::to_string(3 * n) + "\n";
    for (int i = 0; i < n; ++i) {
        const std::string x = std::to_string(i % 200);
        const std::string y = std::to_string(i / 200);
        const std::string x1 = std::to_string(i % 200 + 1);
        const std::string y1 = std::to_string(i / 200 + 1);
        text += x + " " + y + " 0\n" + x1 + " " + y + " 0\n" + x + " " + y1 + " 0\n";
    }
    text += "BOUNDARY FACES " + std::to_string(n) + "\n";
    for (int i = 0; i < n; ++i) {
        const int a = 3 * i + 1;
        text += "1 3 " + std::to_string(a) + " " + std::to_string(a + 1) + " " +
                std::to_string(a + 2) + " " + std::to_string(i + 1) + "\n";
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return {};
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written ? path : std::string();
}

// Open of 20,000 components through the application object: load, browser, fit and the
// first frame, with the message pane brought up to date.
void BM_OpenManyComponents(benchmark::State& state) {
    std::wstring path;
    Shell* shell = shellFor(state, componentsFile(), path);
    if (shell == nullptr)
        return;
    for (auto _ : state) {
        if (!shell->body->open(path))
            state.SkipWithError("the file did not load");
        messageWindow->finishPosts();
        finish(shell->box);
    }
}

BENCHMARK(BM_OpenManyComponents)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One post into a pane that already holds the given number of lines: the cost must not grow
// with the pane.
void BM_MessagePanePost(benchmark::State& state) {
    CMessagePane pane;
    CMessageWindow messages(&pane);
    for (long i = 0; i < state.range(0); ++i)
        messages.println(L"x width: 4.000 (10.000, 14.000)");
    for (auto _ : state)
        messages.println(L"y width: 2.000 (-7.000, -5.000)");
}

BENCHMARK(BM_MessagePanePost)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A reader reporting a million lines into a shown pane, brought up to date and painted once it
// is done, as the event loop does when the load returns. Every line is kept.
void BM_MessagePaneMillionLines(benchmark::State& state) {
    for (auto _ : state) {
        CMessagePane pane;
        pane.resize(800, 200);
        pane.show();
        CMessageWindow messages(&pane);
        for (int i = 0; i < 1'000'000; ++i)
            messages.println(L"Unknown label. : FOO");
        messages.finishPosts();
        pane.viewport()->repaint();
        if (pane.lineCount() != 1'000'001)
            state.SkipWithError("lines were lost");
    }
}

BENCHMARK(BM_MessagePaneMillionLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    toolFolder = std::filesystem::absolute(argv[0]).parent_path().string();
    return runQtBenchmarks(argc, argv, [] { theShell.reset(); });
}
