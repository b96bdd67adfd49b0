#include "HeapPeak.h"
#include "SlurryTestSupport.h"
#include "WorkingFolder.h"

#include "formats/mesh/CNastranModelCreator.h"
#include "foundation/CPostMessage.h"
#include "foundation/CTextFileReader.h"
#include "slurry/CWebtubeModelSequencer.h"
#include "support/ConsoleCapture.h"
#include "support/RecordingSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace slurry_test;

namespace {

std::string fixture(const char* name) {
    std::ifstream in(std::string(VELMORA_TEST_DATA) + "/slurry/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the first occurrence of a text of the fixture.
std::string edited(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A folder that holds a test's input files while it lives.
struct InputFolder {
    InputFolder()
        : folder(std::filesystem::temp_directory_path() /
                 ("velmora-slurry-in-" + std::to_string(getpid()) + "-" +
                  std::to_string(counter++))) {}
    ~InputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    const std::filesystem::path& path() const { return folder; }

    static inline int counter = 0;
    std::filesystem::path folder;
};

// The section moved in front of another one.
std::string moved(const std::string& text, const std::string& tag, const std::string& before) {
    const std::size_t begin = text.find("<" + tag + ">");
    const std::string endTag = "</" + tag + ">\n";
    const std::size_t end = text.find(endTag) + endTag.size();
    std::string section = text.substr(begin, end - begin);
    std::string rest = text.substr(0, begin) + text.substr(end);
    return rest.insert(rest.find("<" + before + ">"), section);
}

// One load of a condition file through the sequencer, as the condition-file creator runs it:
// a model named after the file, the solver type found first, then the sequencer's read. The
// file lies in a folder of its own, beside the working directory.
struct Load {
    explicit Load(const std::string& text, const std::string& name = "pad1.cond") {
        std::filesystem::create_directories(inputFolder.path());
        path = inputFolder.path() / name;
        std::ofstream(path, std::ios::binary) << text;
        model = std::make_unique<CModel>(path.wstring(), path.stem().wstring());
        reader.open(path.wstring());
        model->condition.solverSetting.solverType = 5;
        CPostMessage* kept = messageSink;
        messageSink = &sink;
        {
            ConsoleCapture capture;
            CWebtubeModelSequencer sequencer(model.get(), &reader);
            result = sequencer.read();
            console = capture.text();
            sideSupply = sequencer.teskFactory.sideSupply;
            nozzleSize = sequencer.teskFactory.nozzleSize;
            heights = sequencer.mizoHeights.size();
            heightsEnabled = sequencer.mizoHeightEnabled;
        }
        messageSink = kept;
    }
    bool has(const std::string& line) const { return console.find(line) != std::string::npos; }

    InputFolder inputFolder;
    std::filesystem::path path;
    std::unique_ptr<CModel> model;
    CTextFileReader reader;
    RecordingSink sink;
    std::string console;
    bool result = false;
    bool sideSupply = true;
    double nozzleSize = 0.0;
    std::size_t heights = 0;
    bool heightsEnabled = false;
};

TEST(WebtubeSequencer, ReadsBuildsRenumbersAndWritesTheNetwork) {
    WorkingFolder folder;
    Load load(fixture("pad1.cond"));
    ASSERT_TRUE(load.result) << load.console;
    CModel& model = *load.model;

    EXPECT_TRUE(load.has("Write mesh file pad1.nas\n")) << load.console;
    EXPECT_TRUE(load.has("Warnning : cannot define \"mizo_pitch\".\n"));
    EXPECT_TRUE(load.has("Confirm : Setting nozzle size to 6.000000.\n"));
    EXPECT_TRUE(load.has("Confirm : Setting elenet division size to 50.000000.\n"));
    EXPECT_FALSE(load.has("side_supply"));
    EXPECT_FALSE(load.has("mizo_segment"));
    EXPECT_EQ(load.sink.pane, L"");
    EXPECT_EQ(model.condition.solverSetting.intervalPostfile, 7u);
    EXPECT_EQ(model.condition.solverSetting.maxSubIteration, 10u);
    EXPECT_DOUBLE_EQ(model.condition.pipeFrictionCoefficient, 0.3);
    EXPECT_FALSE(load.sideSupply);
    EXPECT_EQ(load.heights, 1u);
    EXPECT_TRUE(load.heightsEnabled);

    // "Report" holds the report chains first, then the design's parts.
    auto* report = dynamic_cast<CEntityGroup*>(model.root->findChildByName(L"Report"));
    ASSERT_NE(report, nullptr);
    ASSERT_EQ(report->childCount(), 5u);
    CComponentEntity* chains = childComponent(report, L"Report_header");
    ASSERT_NE(chains, nullptr);
    EXPECT_EQ(chains->id, 2);
    EXPECT_EQ(chains->elementIds->size(), 40u);
    EXPECT_EQ(model.componentGroup->childAt(0)->name, L"FIELD");

    // Consecutive ids from 1, every rod listing its lower node first, every rod with its
    // section record under its new id.
    const unsigned nodes = nodeCount(model);
    const unsigned rods = elementCount(model);
    EXPECT_EQ(model.getNodeSet()->end(), nodes + 1);
    EXPECT_EQ(model.getElementSet()->end(), rods + 1);
    for (unsigned id = 1; id <= rods; ++id) {
        const std::vector<unsigned> ends = rodNodes(model, id);
        ASSERT_EQ(ends.size(), 2u);
        EXPECT_LT(ends[0], ends[1]) << id;
        ASSERT_NE(model.condition.shapeExtras.find(id), nullptr) << id;
    }
    EXPECT_EQ(model.condition.shapeExtras.find(chains->elementIds->front())->shapeType, 2);
    // The file's tube 1 merged away; tube 2, now element 1, lists the old node 5 first, whose
    // x was rounded to 0.
    const std::vector<unsigned> tube = rodNodes(model, 1);
    const CNode* first = model.getNodeSet()->find(tube[0]);
    const CNode* second = model.getNodeSet()->find(tube[1]);
    EXPECT_EQ(first->x, 0.0);
    EXPECT_EQ(first->y, 500.0);
    EXPECT_EQ(second->x, 0.0011);
    EXPECT_DOUBLE_EQ(model.condition.shapeExtras.find(1)->value1, 0.75);
    EXPECT_EQ(model.getElementSet()->find(2)->code(), 2u);
    EXPECT_EQ(model.condition.shapeExtras.find(2)->shapeType, 2); // the first report rod
    EXPECT_EQ(childComponent(model.componentGroup, L"FIELD")->elementIds->size(), rods);

    // Our own Nastran reader reads the written file back with the same counts.
    const std::filesystem::path written = folder.path() / "pad1.nas";
    ASSERT_TRUE(std::filesystem::exists(written));
    CNastranModelCreator creator(written.wstring());
    std::unique_ptr<CModel> back = creator.create();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(nodeCount(*back), nodes);
    EXPECT_EQ(elementCount(*back), rods);
}

TEST(WebtubeSequencer, AnUnwritableMeshFileIsReportedAndTheModelKept) {
    WorkingFolder folder;
    std::filesystem::create_directory(folder.path() / "pad1.nas"); // a folder in the way
    Load load(fixture("pad1.cond"));
    EXPECT_TRUE(load.result);
    EXPECT_EQ(load.sink.pane, L"\nError : failure to write \"pad1.nas\"");
    EXPECT_GT(elementCount(*load.model), 0u);
}

struct FailingFile {
    const char* what;
    std::string text;
    std::wstring pane;
    std::string console;
};

void PrintTo(const FailingFile& file, std::ostream* out) {
    *out << file.what;
}

class WebtubeSequencerFailure : public ::testing::TestWithParam<FailingFile> {};

TEST_P(WebtubeSequencerFailure, LoadsNoModelAndWritesNoFile) {
    WorkingFolder folder;
    Load load(GetParam().text);
    EXPECT_FALSE(load.result);
    EXPECT_EQ(load.sink.pane, GetParam().pane);
    if (!GetParam().console.empty()) {
        EXPECT_TRUE(load.has(GetParam().console)) << load.console;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "pad1.nas"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, WebtubeSequencerFailure,
    ::testing::Values(
        FailingFile{
            "SubConvergenceMissing", edited(fixture("pad1.cond"), "sub_convergence = 1.0e-4\n", ""),
            L"\nError : Cannot read sub convergence.\nError : failure to read <solver>", ""},
        FailingFile{"InletAboveMaterial", moved(fixture("pad1.cond"), "inlet_node_bc", "material"),
                    L"\nError : failure to read <inlet_node_bc>", ""},
        FailingFile{"NoInlet",
                    edited(fixture("pad1.cond"), "<inlet_node_bc>", "<inlet_node_bc_old>"),
                    L"\nError : failure to read <inlet_node_bc>", ""},
        FailingFile{"NoMaterial", edited(fixture("pad1.cond"), "<material>", "<materials>"),
                    L"\nError : failure to read <material>", ""},
        FailingFile{"NoInletRow",
                    edited(edited(edited(fixture("pad1.cond"), "0, 42.0, 1, 0, 0, 0\n", ""),
                                  "1, 21.0, 1, 0, 0, 0\n", ""),
                           "row = 2", "row = 0"),
                    L"", "Error : too few inlet condition.\n"},
        FailingFile{"DivisionBeyondAnyCount",
                    edited(fixture("pad1.cond"), "element_division_size = 50.0",
                           "element_division_size = 1e-300"),
                    L"\nError : element_division_size 1e-300 in <webtube_condition> would divide "
                    L"the grooves with 2.01846842754e+305 nodes, more than the 20000000 a "
                    L"network may have; nothing is built or written.",
                    ""},
        FailingFile{"HeaderWithoutPart",
                    edited(edited(fixture("pad1.cond"), "1, 21.0, 1, 0, 0, 0\n",
                                  "1, 21.0, 1, 0, 0, 0\n2, 10.0, 1, 0, 0, 0\n"),
                           "row = 2", "row = 3"),
                    L"\nError : could not find <part>-define of No.2 slurry header.", ""}),
    [](const auto& info) { return info.param.what; });

// The division is counted before a node of it is made, so a size too fine for any network is
// refused at once, in a line that gives the count it would make.
TEST(WebtubeSequencer, ADivisionTooFineIsRefusedWithItsCount) {
    WorkingFolder folder;
    Load load(edited(fixture("pad1.cond"), "element_division_size = 50.0",
                     "element_division_size = 0.001"));
    EXPECT_FALSE(load.result);
    const std::wstring before = L"\nError : element_division_size 0.001 in <webtube_condition> "
                                L"would divide the grooves with ";
    const std::wstring after =
        L" nodes, more than the 20000000 a network may have; nothing is built or written.";
    const std::wstring& pane = load.sink.pane;
    ASSERT_TRUE(pane.size() > before.size() + after.size() && pane.starts_with(before) &&
                pane.ends_with(after))
        << pane;
    const std::wstring count =
        pane.substr(before.size(), pane.size() - before.size() - after.size());
    EXPECT_EQ(count.find_first_not_of(L"0123456789"), std::wstring::npos) << count;
    EXPECT_GT(std::stoull(count), 20000000u);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "pad1.nas"));
}

// The mesh file that a load of the text writes.
std::string writtenMesh(const std::string& text, std::wstring* pane = nullptr) {
    WorkingFolder folder;
    Load load(text);
    EXPECT_TRUE(load.result) << load.console;
    if (pane != nullptr) {
        *pane = load.sink.pane;
    }
    std::ifstream in(folder.path() / "pad1.nas", std::ios::binary);
    std::ostringstream written;
    written << in.rdbuf();
    return written.str();
}

// pad1.cond numbered in the millions: its nodes from 5000002 on and its tube 2 as 4000002,
// so that the network's own nodes and tubes follow from there. Node 1, the one the header's
// key names, and tube 1 keep their ids: the renumbering then starts at 1 again.
std::string withIdsInTheMillions(std::string text) {
    const std::pair<const char*, const char*> raised[] = {
        {"\n2, 100.3,", "\n5000002, 100.3,"},
        {"\n3, -300.1,", "\n5000003, -300.1,"},
        {"\n4, 100.305,", "\n5000004, 100.305,"},
        {"\n5, 0.0004,", "\n5000005, 0.0004,"},
        {"\n6, 0.0011,", "\n5000006, 0.0011,"},
        {"tube, 1, 2, 4,", "tube, 1, 5000002, 5000004,"},
        {"tube, 2, 6, 5,", "tube, 4000002, 5000006, 5000005,"},
        {"<data>\n2, 3\n", "<data>\n5000002, 5000003\n"},
    };
    for (const auto& [from, to] : raised) {
        EXPECT_NE(text.find(from), std::string::npos) << from;
        text = edited(text, from, to);
    }
    return text;
}

// Ids in the millions give the network of the same file numbered from 1, in the memory that
// one takes: the clean-up's merging and renumbering hold cells for the ids in use, not for
// every id up to the largest.
TEST(WebtubeSequencer, IdsInTheMillionsCostWhatTheNetworkHolds) {
    const std::string plain = fixture("pad1.cond");
    heap_peak::restart();
    const std::string plainMesh = writtenMesh(plain);
    const std::size_t plainPeak = heap_peak::bytes();
    heap_peak::restart();
    const std::string raisedMesh = writtenMesh(withIdsInTheMillions(plain));
    const std::size_t raisedPeak = heap_peak::bytes();
    EXPECT_FALSE(plainMesh.empty());
    EXPECT_EQ(raisedMesh, plainMesh);
    EXPECT_LT(raisedPeak, plainPeak * 3 / 2)
        << "bytes held at most; numbered from 1: " << plainPeak;
}

// A tube refused for a node that no line gives leaves the network and its file as the file
// makes them without that line, whatever the tube's id: the rods are numbered on from the
// last element kept, not walked down, rod by rod, over the ids the refusal left empty.
TEST(WebtubeSequencer, ATubeRefusedAtAFarIdLeavesTheNetworkAsWithoutIt) {
    const std::string plain = fixture("pad1.cond");
    std::wstring pane;
    const std::string mesh =
        writtenMesh(edited(plain, "tube, 2, 6, 5, 0.75, 0.25\n",
                           "tube, 2, 6, 5, 0.75, 0.25\ntube, 10000000, 6, 777, 0.75, 0.25\n"),
                    &pane);
    EXPECT_EQ(pane, L"\nError : Failure to read a element. Element 10000000 in <element> names "
                    L"node 777, which no line of <node> gives.");
    EXPECT_EQ(mesh, writtenMesh(plain));
}

// A division size of 0 is no size, as a negative one is: the grooves stay whole, as a size
// longer than any groove leaves them.
TEST(WebtubeSequencer, DivisionSizesOfZeroAndBelowLeaveTheGroovesWhole) {
    const auto withSize = [](const char* size) {
        return writtenMesh(edited(fixture("pad1.cond"), "element_division_size = 50.0",
                                  std::string("element_division_size = ") + size));
    };
    const std::string whole = withSize("1e9");
    EXPECT_NE(whole, withSize("50.0")) << "the sample's grooves are divided at 50";
    for (const char* size : {"0", "-0", "-5", "-50"}) {
        EXPECT_EQ(withSize(size), whole) << size;
    }
}

struct WrappingId {
    const char* what;
    std::string from, to;
    std::wstring pane;
};

void PrintTo(const WrappingId& file, std::ostream* out) {
    *out << file.what;
}

class WebtubeWrappingId : public ::testing::TestWithParam<WrappingId> {};

// An id past 32 bits, or a node id 0, is refused in a line that names it as the file writes it,
// and the network is the one the file makes without that line: no node moves, no tube joins
// nodes it never named, no GRID 0 is written.
TEST_P(WebtubeWrappingId, IsRefusedAndTheNetworkIsTheFilesOwn) {
    const std::string plain = writtenMesh(fixture("pad1.cond"));
    const std::string text = fixture("pad1.cond");
    ASSERT_NE(text.find(GetParam().from), std::string::npos);
    std::wstring pane;
    EXPECT_EQ(writtenMesh(edited(text, GetParam().from, GetParam().from + GetParam().to), &pane),
              plain);
    EXPECT_EQ(pane, GetParam().pane);
}

const std::wstring beyondTheTables = L" is beyond the limit of 268435456 ids of a model table";

INSTANTIATE_TEST_SUITE_P(
    Files, WebtubeWrappingId,
    ::testing::Values(
        WrappingId{"TubeNode", "tube, 2, 6, 5, 0.75, 0.25\n", "tube, 3, 4294967299, 5, 0.5, 0.25\n",
                   L"\nError : Failure to read a element. Id 4294967299" + beyondTheTables +
                       L" in <element>: \"tube, 3, 4294967299, 5, 0.5, 0.25\"."},
        WrappingId{"Node", "6, 0.0011, 520, 0\n", "4294967298, 7, 7, 0\n",
                   L"\nError : Failure to read a node. Id 4294967298" + beyondTheTables + L"."},
        WrappingId{"NodeWrappingToZero", "6, 0.0011, 520, 0\n", "4294967296, 7, 7, 0\n",
                   L"\nError : Failure to read a node. Id 4294967296" + beyondTheTables + L"."},
        WrappingId{"NodeZero", "6, 0.0011, 520, 0\n", "0, 7, 7, 0\n",
                   L"\nError : Failure to read a node. Id 0 is no id: node and element ids "
                   L"start at 1."}),
    [](const auto& info) { return info.param.what; });

// The GRID ids and the node ids of the CROD cards of a written mesh file.
struct WrittenMesh {
    explicit WrittenMesh(const std::filesystem::path& path) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("GRID")) {
                grids.insert(static_cast<unsigned>(std::stoul(line.substr(8, 8))));
            } else if (line.starts_with("CROD")) {
                for (std::size_t at : {24, 32}) {
                    rodNodes.push_back(static_cast<unsigned>(std::stoul(line.substr(at, 8))));
                }
            }
        }
    }
    bool allRodNodesAreGrids() const {
        return std::all_of(rodNodes.begin(), rodNodes.end(),
                           [this](unsigned id) { return grids.contains(id); });
    }

    std::set<unsigned> grids;
    std::vector<unsigned> rodNodes;
};

struct DanglingFile {
    const char* what;
    std::vector<std::pair<std::string, std::string>> edits;
    std::wstring pane;
};

void PrintTo(const DanglingFile& file, std::ostream* out) {
    *out << file.what;
}

class WebtubeDanglingNode : public ::testing::TestWithParam<DanglingFile> {};

// A tube or a part entry that names a node the file does not give is refused before the
// network numbers its nodes on from the highest id: no made node takes the missing one's
// place, and the mesh file names no GRID it does not hold.
TEST_P(WebtubeDanglingNode, IsRefusedAndTheMeshNamesOnlyItsOwnGrids) {
    WorkingFolder folder;
    std::string text = fixture("pad1.cond");
    for (const auto& [from, to] : GetParam().edits) {
        ASSERT_NE(text.find(from), std::string::npos) << from;
        text = edited(text, from, to);
    }
    Load load(text);
    ASSERT_TRUE(load.result) << load.console;
    EXPECT_EQ(load.sink.pane, GetParam().pane);
    const WrittenMesh mesh(folder.path() / "pad1.nas");
    EXPECT_EQ(mesh.rodNodes.size(), 2 * elementCount(*load.model));
    EXPECT_TRUE(mesh.allRodNodesAreGrids());
    // The file's own tubes are refused: no tube of 0.75 by 0.25 is left.
    for (unsigned id = 1; id < load.model->getElementSet()->end(); ++id) {
        EXPECT_NE(load.model->condition.shapeExtras.find(id)->value1, 0.75) << id;
    }
}

const std::wstring refusedNode =
    L"\nError : Failure to read a node. A coordinate in <node> is not a finite number: ";

INSTANTIATE_TEST_SUITE_P(
    Files, WebtubeDanglingNode,
    ::testing::Values(
        DanglingFile{"Node6Refused",
                     {{"6, 0.0011, 520, 0", "6, 0.0011, 520, inf"}},
                     refusedNode + L"\"6, 0.0011, 520, inf\"." +
                         L"\nError : Failure to read a element. Element 2 in <element> names "
                         L"node 6, which no line of <node> gives."},
        DanglingFile{"Nodes2And3Refused",
                     {{"2, 100.3, 200.7, 0", "2, NaN, 200.7, 0"},
                      {"3, -300.1, 120.9, 0", "3, -300.1, INF, 0"},
                      {"tube, 2, 6, 5,", "tube, 2, 6, 3,"}},
                     refusedNode + L"\"2, NaN, 200.7, 0\"." + refusedNode +
                         L"\"3, -300.1, INF, 0\"." +
                         L"\nError : Failure to read a element. Element 1 in <element> names "
                         L"node 2, which no line of <node> gives."
                         L"\nError : Failure to read a element. Element 2 in <element> names "
                         L"node 3, which no line of <node> gives."
                         L"\nError : Failure to read a part entry. Part \"header\" in <part> "
                         L"names node 2, which no line of <node> gives."
                         L"\nError : Failure to read a part entry. Part \"header\" in <part> "
                         L"names node 3, which no line of <node> gives."},
        DanglingFile{"NodeNeverGiven",
                     {{"tube, 2, 6, 5,", "tube, 2, 77, 5,"}},
                     L"\nError : Failure to read a element. Element 2 in <element> names node "
                     L"77, which no line of <node> gives."}),
    [](const auto& info) { return info.param.what; });

// A file that gives one tube id twice keeps the later tube under it; the mesh file holds one
// card per element of the model, each under its own id, as the model does.
TEST(WebtubeSequencer, ATubeIdGivenTwiceIsWrittenOnce) {
    WorkingFolder folder;
    Load load(edited(fixture("pad1.cond"), "tube, 1, 2, 4,", "tube, 2, 2, 4,"));
    ASSERT_TRUE(load.result) << load.console;
    std::ifstream written(folder.path() / "pad1.nas");
    std::set<unsigned> ids;
    unsigned cards = 0;
    for (std::string line; std::getline(written, line);) {
        if (line.starts_with("CROD")) {
            ++cards;
            ids.insert(static_cast<unsigned>(std::stoul(line.substr(8, 8))));
        }
    }
    EXPECT_EQ(cards, elementCount(*load.model));
    EXPECT_EQ(ids.size(), cards) << "an id on two cards";
}

// A file in another folder still writes its mesh into the working directory.
TEST(WebtubeSequencer, TheMeshFileIsNamedAfterTheConditionFile) {
    WorkingFolder folder;
    Load load(fixture("pad1.cond"), "other.pad.cond");
    ASSERT_TRUE(load.result);
    EXPECT_TRUE(load.has("Write mesh file other.pad.nas\n"));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "other.pad.nas"));
    EXPECT_FALSE(std::filesystem::exists(load.inputFolder.path() / "other.pad.nas"));
}

} // namespace
