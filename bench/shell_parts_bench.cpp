// Open of files of many small parts in the main window, browser and view included: an OBJ of
// 50,000 groups and a DXF of 20,000 layers, one triangle each. Each open runs as the open
// command does (load, browser, fit, first frame) and then lets the event loop finish what it
// holds back, with the view's drawing finished. Counters: the growth of the process's peak
// resident set over the first open (peak_MB) and over the factory's load of the same file
// alone (load_peak_MB); their difference is what the window adds per file. Also the model
// browser alone over 50,000 components, with the heap it keeps per component.
// The inputs are written to the temporary folder on the first run. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench/shell_parts_bench
#include "ProcessMemory.h"
#include "QtBenchmarkMain.h"
#include "app/CBody.h"
#include "app/CModelBrowser.h"
#include "app/CNerve.h"
#include "app/CProject.h"
#include "app/TVelmoraForm.h"
#include "factory/CModelFactory.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "view/qt/TGLPaintBox.h"

#include <GL/gl.h>
#include <QApplication>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int objGroups = 50000;
constexpr int dxfLayers = 20000;

// The text written once to the temporary folder under the name; empty when it cannot be.
std::string writtenOnce(const char* name, const std::string& (*make)()) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    if (std::filesystem::exists(path))
        return path;
    const std::string& text = make();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return {};
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written ? path : std::string();
}

// One triangle per part, the parts side by side on a grid of the given width: the x and y
// of its three corners.
struct Triangle {
    std::string x[3];
    std::string y[3];
};

Triangle triangle(int part, int width) {
    const std::string x = std::to_string(part % width);
    const std::string y = std::to_string(part / width);
    const std::string x1 = std::to_string(part % width + 1);
    const std::string y1 = std::to_string(part / width + 1);
    return {{x, x1, x}, {y, y, y1}};
}

const std::string& objText() {
    static std::string text;
    for (int i = 0; i < objGroups; ++i) {
        const Triangle t = triangle(i, 250);
        for (int k = 0; k < 3; ++k)
            text += "v " + t.x[k] + " " + t.y[k] + " 0\n";
    }
    for (int i = 0; i < objGroups; ++i) {
        const int a = 3 * i + 1;
        text += "g part" + std::to_string(i + 1) + "\nf " + std::to_string(a) + " " +
                std::to_string(a + 1) + " " + std::to_string(a + 2) + "\n";
    }
    return text;
}

// The fourth corner repeats the third: a triangle.
const std::string& dxfText() {
    static std::string text = "  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < dxfLayers; ++i) {
        const Triangle t = triangle(i, 200);
        text += "  0\n3DFACE\n  8\nlayer" + std::to_string(i + 1) + "\n";
        for (int k = 0; k < 4; ++k) {
            const int corner = k < 3 ? k : 2;
            const std::string code = std::to_string(k);
            text += " 1" + code + "\n" + t.x[corner] + "\n 2" + code + "\n" + t.y[corner] + "\n 3" +
                    code + "\n0\n";
        }
    }
    text += "  0\nENDSEC\n  0\nEOF\n";
    return text;
}

std::unique_ptr<TVelmoraForm> theForm;

// The main window with its application object, made on first use; null without a GL
// context.
TVelmoraForm* window() {
    if (!theForm) {
        theForm = std::make_unique<TVelmoraForm>();
        theForm->show();
        if (!theForm->getPaintBox()->waitForContext(10000))
            return nullptr;
        theForm->createBody({});
    }
    return theForm->getBody() != nullptr ? theForm.get() : nullptr;
}

double peakGrowthMB(long rssBefore) {
    return static_cast<double>(statusKiB("VmHWM") - rssBefore) / 1024.0;
}

double loadPeakMB(const std::wstring& path) {
    resetPeakMemory();
    const long before = statusKiB("VmRSS");
    CModelFactory factory;
    const std::unique_ptr<CModel> model = factory.create(path);
    return model != nullptr ? peakGrowthMB(before) : -1.0;
}

const std::string& oneTriangle() {
    static const std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    return text;
}

// Opens the file in the window and finishes what the open leaves to the event loop and to GL.
void openIn(TVelmoraForm& form, const std::wstring& path) {
    form.openFile(path);
    QApplication::processEvents();
    form.getPaintBox()->makeCurrent();
    glFinish();
}

// A model of one triangle, its first frame drawn, and the memory of the model before it
// handed back: each file's peak grows from the same start.
bool startSmall(TVelmoraForm& form) {
    const std::string small = writtenOnce("velmora-parts-bench-1.obj", oneTriangle);
    if (small.empty())
        return false;
    openIn(form, std::wstring(small.begin(), small.end()));
    malloc_trim(0);
    return true;
}

void openParts(benchmark::State& state, const std::string& narrow) {
    TVelmoraForm* form = window();
    if (form == nullptr || narrow.empty() || !startSmall(*form)) {
        state.SkipWithError("no GL context or no input file");
        return;
    }
    const std::wstring path(narrow.begin(), narrow.end());
    state.counters["load_peak_MB"] = loadPeakMB(path);
    double firstPeak = -1.0;
    for (auto _ : state) {
        resetPeakMemory();
        const long before = statusKiB("VmRSS");
        openIn(*form, path);
        if (firstPeak < 0.0) {
            firstPeak = peakGrowthMB(before);
            // A drag paints again: the second paint keeps each component's drawing, the third
            // replays it.
            for (int paint = 0; paint < 2; ++paint) {
                form->getPaintBox()->Paint();
                glFinish();
            }
            state.counters["three_paints_peak_MB"] = peakGrowthMB(before);
        }
        if (form->getBody()->getProject()->model == nullptr)
            state.SkipWithError("the file did not load");
    }
    state.counters["peak_MB"] = firstPeak;
}

void BM_OpenObjOf50000Groups(benchmark::State& state) {
    openParts(state, writtenOnce("velmora-parts-bench-50k.obj", objText));
}

void BM_OpenDxfOf20000Layers(benchmark::State& state) {
    openParts(state, writtenOnce("velmora-parts-bench-20k.dxf", dxfText));
}

// The model browser alone over 50,000 components, shown and expanded as in the window: the
// heap it keeps per component, by the allocator's own count (the process's resident set
// moves by tens of megabytes from run to run with the software renderer's first frames).
void BM_BrowserOf50000Components(benchmark::State& state) {
    CModel model(L"many");
    for (int i = 1; i <= objGroups; ++i)
        model.componentGroup->addChild(std::make_unique<CComponentEntity>(i, L"part"));
    QTreeWidget tree;
    tree.resize(250, 800);
    tree.show();
    struct : CNerve {
        void draw() override {}
        void repaint() override {}
        void makeContour(const std::vector<CComponentEntity*>&, const std::wstring&) override {}
    } nerve;
    CModelBrowser browser(&tree, &nerve);
    double kept = 0.0;
    for (auto _ : state) {
        browser.setModel(nullptr);
        const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
        browser.setModel(&model);
        QApplication::processEvents();
        kept = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd - before);
    }
    state.counters["heap_bytes_per_component"] = kept / objGroups;
}

BENCHMARK(BM_BrowserOf50000Components)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenObjOf50000Groups)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OpenDxfOf20000Layers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return runQtBenchmarks(argc, argv, [] { theForm.reset(); });
}
