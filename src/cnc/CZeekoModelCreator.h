#pragma once

#include "formats/mesh/CFileModelCreator.h"
#include "foundation/CStringList.h"

#include <memory>
#include <string>
#include <string_view>

class CSectionReader;
class CZeekoModel;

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
    // value sets; the lines before the first motion line and from the trailer marker on are
    // kept. False only when the file cannot be opened.
    bool readCncProgram(const std::wstring& path);
    // "A.. B.. C.. X.. Y.. Z.. F.. [S..]"; S is noSpeed when the line carries none.
    static bool parseMotionLine(std::string_view line, double& a, double& b, double& c, double& x,
                                double& y, double& z, double& f, double& s);
    // "M03 S.." (speed) or "M04 S.." (-speed).
    static bool parseSpindleLine(std::string_view line, double& speed);
    static bool parseWord(std::string_view word, char letter, double& out);
    static bool parseIntWord(std::string_view word, char letter, std::int32_t& out);

    static constexpr double noSpeed = -10000.0;
    static constexpr const char* trailerMarker = "(ZKOREGIONNAME: CLEARING)";

    CZeekoModel* model = nullptr;
    std::wstring processFile;
    // Without their line ends.
    CStringList headerLines;
    CStringList trailerLines;
    double magnificationZ = 1.0;
    double spindleSpeed = 0.0;

private:
    bool runProject(const std::wstring& projectPath);
    bool readCommon(CSectionReader& reader);
    void writeChangedProgram(const std::wstring& programPath, const std::wstring& outputPath);
    void postBanner();
};
