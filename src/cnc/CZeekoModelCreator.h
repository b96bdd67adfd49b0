#pragma once

#include "cnc/ZeekoRectangle.h"
#include "formats/mesh/CFileModelCreator.h"
#include "foundation/CStringList.h"
#include "numerics/CGeometryTool.h"
#include "numerics/CLine.h"

#include <memory>
#include <string>
#include <string_view>

class CFloatValueSet;
class CNode;
class CNodeSet;
class CSectionReader;
class CZeekoModel;
class CZeekoProcessItem;
class CZeekoProcessSide;

// The CNC data changer. A "zek" project names a CNC program and the rules that change it: the
// program is read into a tool path, changed by the rules and written beside the project as
// <title>_rev. Any other path is read as a CNC program and shown as it is.
class CZeekoModelCreator : public CFileModelCreator {
public:
    explicit CZeekoModelCreator(const std::wstring& path);
    ~CZeekoModelCreator() override = default;

    std::unique_ptr<CModel> create() override;
    bool appendTo(const std::wstring&, CModel*, std::vector<CComponentEntity*>*) override {
        return false;
    }

    // The project's common settings, rule sections, change-mode table, spots and glass plate.
    // True only when every part was read; the parts after a failing one are still read.
    bool readProject(const std::wstring& path);
    bool readSpots(CStringList& projectLines);
    bool readGlass(CStringList& projectLines);

    // The program into the model: a node per motion line, rods between them and the five
    // value sets; the lines before the first motion line and from the line that holds the
    // trailer marker on are kept (without a marker, the lines after the last motion line).
    // False, said in a line, when the file cannot be opened or a word of a motion or spindle
    // line is no finite number.
    bool readCncProgram(const std::wstring& path);
    // "A.. B.. C.. X.. Y.. Z.. F.. [S..]"; S is noSpeed when the line carries none. A line of
    // these words of which one gives no finite number ("Xnan", "Zinf", "F1e999", and the S
    // word too) is no motion line: nonFinite, when given, receives that word.
    static bool parseMotionLine(std::string_view line, double& a, double& b, double& c, double& x,
                                double& y, double& z, double& f, double& s,
                                std::string_view* nonFinite = nullptr);
    // "M03 S.." (speed) or "M04 S.." (-speed); nonFinite as for a motion line ("M03 Snan").
    static bool parseSpindleLine(std::string_view line, double& speed,
                                 std::string_view* nonFinite = nullptr);
    static bool parseIntWord(std::string_view word, char letter, std::int32_t& out);
    enum class WordRead { valid, invalid, notFinite };
    static WordRead readWord(std::string_view word, char letter, double& out);

    // The rules of the four items on the tool path's values (and, for the lift, its z). False
    // when an item stopped on a limit error; the other items are applied all the same.
    bool applyProcess(CZeekoModel* target);
    bool applyProcessItem(const wchar_t* valueSetName, CZeekoProcessItem& item, CNodeSet& nodes,
                          const ZeekoRectangle& rectangle, bool lift, bool spin);
    // The plane kind of regions, unless an enabled side has a rate in its first division.
    static bool usesPlaneRegions(const CZeekoProcessItem& item);
    bool applyItemValues(CZeekoProcessItem& item, CFloatValueSet* values, CNodeSet& nodes,
                         bool lift, bool spin);

    // The side bands of an item as region triangles and value planes. The rate kind lays
    // each side's divisions as strips and splits the corners on their diagonals; the plane
    // kind grows the divisions of all four sides together into one roof and splits the
    // corners along its ridges.
    void buildRateRegions(CZeekoProcessItem& item, const ZeekoRectangle& rectangle);
    void buildPlaneRegions(CZeekoProcessItem& item, const ZeekoRectangle& rectangle);
    // The band boxes and division 0's planes; the result is the band's inner rectangle.
    static ZeekoRectangle setBandBoxes(CZeekoProcessItem& item, const ZeekoRectangle& rectangle);
    // Division k's planes through the inner rectangle's corners at the given heights.
    static void setDivisionPlanes(CZeekoProcessItem& item, int k, const ZeekoRectangle& inner,
                                  const double (&heights)[4]);
    // The inner rectangle and the outer one of division k in the plane kind; false when the
    // priority side has no such division.
    static bool nextDivision(CZeekoProcessItem& item, int k, const ZeekoRectangle& rectangle,
                             ZeekoRectangle& inner, ZeekoRectangle& outer);
    static CLine ridgeLine(const CZeekoProcessItem& item, int k, int a, int b,
                           const Tuple3<double>& direction, Tuple3<double> point);
    static Tuple3<double> ridgeExit(const CZeekoProcessSide& a, const CZeekoProcessSide& b,
                                    const CLine& line, double bound);

    static constexpr double noSpeed = -10000.0;
    static constexpr const char* trailerMarker = "(ZKOREGIONNAME: CLEARING)";

    // The lines between the first motion line and the trailer that carry a code or a move but
    // are no motion lines (blank lines and comments carry nothing): the changed program writes
    // its own blocks there, not these lines.
    struct LeftOutLines {
        std::size_t count = 0;
        std::size_t firstNumber = 0;
        std::string first;
    };

    CZeekoModel* model = nullptr;
    std::wstring processFile;
    // Without their line ends.
    CStringList headerLines;
    CStringList trailerLines;
    LeftOutLines leftOut;
    double magnificationZ = 1.0;
    double spindleSpeed = 0.0;

private:
    // The ids of one region build, shared by the four sides of an item.
    unsigned regionNodeId = 0;
    unsigned regionElementId = 0;

    using Point = Point2<double>;

    bool runProject(const std::wstring& projectPath);
    void buildSideStrips(CZeekoProcessSide& side, int code, const ZeekoRectangle& inner);
    void buildDiagonalCorner(CZeekoProcessItem& item, int a, int b);
    void buildDiagonalHalf(CZeekoProcessItem& item, int a, int b, bool first);
    void buildPlaneDivision(CZeekoProcessItem& item, int k, const ZeekoRectangle& inner,
                            const ZeekoRectangle& outer);
    void buildRidgeCorner(CZeekoProcessItem& item, int k, int a, int b, const Point (&corner)[4]);
    void addRegionTriangle(CZeekoProcessSide& side, int k, const Point& a, const Point& b,
                           const Point& c);
    void addRegionQuad(CZeekoProcessSide& side, int k, const Point& a, const Point& b,
                       const Point& c, const Point& d);
    bool changeNode(CZeekoProcessItem& item, CFloatValueSet& values, CNode& node, bool lift,
                    bool spin, bool& warned);
    bool readCommon(CSectionReader& reader);
    void writeChangedProgram(const std::wstring& programPath, const std::wstring& outputPath);
    void postLeftOutLines(const std::wstring& programPath) const;
    void postBanner();
};
