// numbering_tool [NODES TRIANGLES COMPONENTS [FOLDER]]: one mesh numbered three ways, each
// run in a process of its own so that its peak memory is its own:
//   dense   nodes, triangles and components numbered 1..N;
//   blocks  ids in blocks of 10,000 a million apart (1000001.., 2000001.., ...), components
//           13,000 apart;
//   random  every id drawn at random from the eight-digit ids, cards in grid order.
// Each run writes the mesh as a Nastran file (small fields, a $HMNAME COMP line per
// component), loads it through the model factory, gives every node a value by its id (as a
// result read onto the mesh would), builds the first contour (the smooth one, over every
// component), saves the model as Nastran and as FieldView, and renumbers nodes, then
// elements. It prints the peak resident set after each step (MB, the whole process) and the
// time of the whole run, then each numbering's peak against the limit of 1.5 x the dense
// peak + 16 MB. Defaults: 200000 100000 20, files in /tmp.
#include "IdNumbering.h"
#include "NastranMeshWriter.h"
#include "ProcessMemory.h"

#include "factory/CModelFactory.h"
#include "formats/mesh/CFieldViewFileWriter.h"
#include "formats/mesh/CNastranFileWriter.h"
#include "foundation/MessageException.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "model/tree/ModelLoad.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "model/visitors/CCollectComponentVisitor.h"
#include "model/visitors/CRenumberElemVisitor.h"
#include "model/visitors/CRenumberNodeVisitor.h"
#include "platform/Console.h"
#include "platform/TextCodec.h"
#include "view/CContour.h"
#include "view/CContourFactory.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kinds[] = {"dense", "blocks", "random"};
constexpr const char* steps[] = {"load", "contour", "nastran", "fieldview", "renumber"};
constexpr int stepCount = 5;

struct Report {
    std::array<double, stepCount> peakMB{};
    double seconds = 0.0;
    bool ok = false;
};

std::vector<unsigned> componentNumbering(int kind, unsigned count) {
    if (kind != id_numbering::blocks) {
        return id_numbering::ids(kind, count, 3);
    }
    std::vector<unsigned> ids;
    for (unsigned c = 1; c <= count; ++c) {
        ids.push_back(c * 13'000);
    }
    return ids;
}

// Nodes on a square grid, each triangle on one cell (cells taken evenly over the grid),
// triangles split evenly over the components.
bool writeMesh(const std::string& path, int kind, unsigned nodes, unsigned triangles,
               unsigned components) {
    using namespace nastran_bench;
    Out out(path.c_str());
    if (!out.ok()) {
        return false;
    }
    const std::vector<unsigned> nodeIds = id_numbering::ids(kind, nodes, 1);
    const std::vector<unsigned> elementIds = id_numbering::ids(kind, triangles, 2);
    const std::vector<unsigned> componentIds = componentNumbering(kind, components);
    const auto side = static_cast<unsigned>(std::ceil(std::sqrt(static_cast<double>(nodes))));
    const unsigned rows = (nodes + side - 1) / side;
    out.line("BEGIN BULK");
    char text[80];
    for (unsigned c = 0; c < components; ++c) {
        std::snprintf(text, sizeof text, "$HMNAME COMP            %8u\"part%u\"", componentIds[c],
                      c + 1);
        out.line(text);
    }
    for (unsigned k = 0; k < nodes; ++k) {
        writeGrid(out, nodeIds[k], 0.1 * (k % side), 0.1 * (k / side), 0.0);
    }
    const unsigned long long cells = 1ULL * (side - 1) * (rows - 1);
    for (unsigned t = 0; t < triangles; ++t) {
        const auto cell = static_cast<unsigned>(t * cells / triangles);
        const unsigned corner = cell / (side - 1) * side + cell % (side - 1);
        const unsigned pid =
            componentIds[static_cast<unsigned long long>(t) * components / triangles];
        out.line(card("CTRIA3", {elementIds[t], pid, nodeIds[corner], nodeIds[corner + 1],
                                 nodeIds[corner + side + 1]})
                     .c_str());
    }
    out.line("ENDDATA");
    return true;
}

double peakMB() {
    return static_cast<double>(statusKiB("VmHWM")) / 1024.0;
}

// The steps after the load, as the viewer and its commands run them.
void contourAndSave(CModel& model, const std::string& folder, Report& report) {
    auto* heights = new CAutoFloatValueSet(L"height");
    model.getNodeSet()->forEachNode(
        [heights](unsigned id, CNode* node) { heights->setValue(id, node->x + node->y); });
    model.getValueSetCollection()->add(heights);
    makeValueSetRulers(model);
    std::vector<CComponentEntity*> components;
    CCollectComponentVisitor collect(&components);
    model.accept(collect);
    if (auto contour = CContourFactory::create(model.contourGroup, L"", components,
                                               model.findRuler(L"height"), false)) {
        model.contourGroup->addChild(std::move(contour));
    }
    report.peakMB[1] = peakMB();
    CNastranFileWriter nastran;
    nastran.write(&model, platform::decodeNarrow(folder + "/numbered-out.nas"));
    report.peakMB[2] = peakMB();
    CFieldViewFileWriter fieldView;
    fieldView.write(&model, platform::decodeNarrow(folder + "/numbered-out.fvw"));
    report.peakMB[3] = peakMB();
    CRenumberNodeVisitor nodePass;
    model.root->accept(nodePass);
    CRenumberElemVisitor elementPass;
    model.root->accept(elementPass);
    report.peakMB[4] = peakMB();
}

Report run(int kind, unsigned nodes, unsigned triangles, unsigned components,
           const std::string& folder) {
    Report report;
    const std::string path = folder + "/numbered-" + kinds[kind] + ".nas";
    if (!writeMesh(path, kind, nodes, triangles, components)) {
        return report;
    }
    resetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    try {
        CModelFactory factory;
        std::unique_ptr<CModel> model = factory.create(platform::decodeNarrow(path));
        if (model == nullptr) {
            return report;
        }
        report.peakMB[0] = peakMB();
        contourAndSave(*model, folder, report);
    } catch (const MessageException& e) {
        std::fprintf(stderr, "%s: %s\n", kinds[kind], platform::toUtf8(e.message).c_str());
        return report;
    }
    report.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.ok = true;
    return report;
}

// Runs one numbering in a child process and reads its report back through a pipe.
Report runApart(int kind, unsigned nodes, unsigned triangles, unsigned components,
                const std::string& folder) {
    int ends[2];
    Report report;
    if (pipe(ends) != 0) {
        return report;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const Report result = run(kind, nodes, triangles, components, folder);
        const bool sent = write(ends[1], &result, sizeof result) == sizeof result;
        _exit(sent ? 0 : 1);
    }
    close(ends[1]);
    if (child > 0 && read(ends[0], &report, sizeof report) != sizeof report) {
        report = Report{};
    }
    close(ends[0]);
    if (child > 0) {
        waitpid(child, nullptr, 0);
    }
    return report;
}

} // namespace

int main(int argc, char** argv) {
    const auto number = [&](int i, unsigned fallback) {
        return argc > i ? static_cast<unsigned>(std::strtoul(argv[i], nullptr, 10)) : fallback;
    };
    const unsigned nodes = number(1, 200'000);
    const unsigned triangles = number(2, 100'000);
    const unsigned components = number(3, 20);
    const std::string folder = argc > 4 ? argv[4] : "/tmp";
    if (nodes < 4 || triangles == 0 || components == 0 || components > triangles ||
        nodes > 1'000'000 || triangles > 1'000'000) {
        std::fprintf(stderr, "usage: numbering_tool [NODES TRIANGLES COMPONENTS [FOLDER]]\n");
        return 1;
    }
    std::printf("%u nodes, %u triangles, %u components; peak MB after each step\n", nodes,
                triangles, components);
    std::printf("%-8s", "");
    for (const char* step : steps) {
        std::printf("%11s", step);
    }
    std::printf("%10s%12s%9s\n", "seconds", "limit MB", "x dense");
    double densePeak = 0.0;
    for (int kind = 0; kind < 3; ++kind) {
        const Report report = runApart(kind, nodes, triangles, components, folder);
        if (!report.ok) {
            std::printf("%-8s failed\n", kinds[kind]);
            return 1;
        }
        const double peak = report.peakMB[stepCount - 1];
        if (kind == 0) {
            densePeak = peak;
        }
        std::printf("%-8s", kinds[kind]);
        for (double mb : report.peakMB) {
            std::printf("%11.1f", mb);
        }
        std::printf("%10.2f%12.1f%9.2f\n", report.seconds, 1.5 * densePeak + 16.0,
                    peak / densePeak);
    }
    return 0;
}
