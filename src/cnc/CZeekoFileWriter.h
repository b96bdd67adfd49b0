#pragma once

#include "cnc/CZeekoChangeMode.h"
#include "formats/mesh/CModelFileWriter.h"

#include <cstddef>
#include <string>

class CFloatValueSet;
class CNodeSet;
class CStringList;
class CZeekoModel;

// Writes the changed CNC program: the program's header, one motion line per tool-path node
// with the changed values, a change block (spindle stop, dwell, A/B exchange, spin reversal)
// where the change-mode table asks for one at a raster-line end, and the program's trailer.
// The spin and angles written go back into the model's value sets, so the view shows what
// the machine will run. Lines end in CR LF.
class CZeekoFileWriter : public CModelFileWriter {
public:
    CZeekoFileWriter(const CStringList* header, const CStringList* trailer, double speed);

    void visitComponent(CComponentEntity&) override {}
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup&) override {}
    void visitContour(CEntityGroup&) override {}

    // False, with the file at path as it was, when the model is no change model, lacks its
    // tool path, or the file cannot be written; each failure is posted.
    bool write(CModel* target, const std::wstring& path) override;
    std::wstring getFormatName() const override { return L"cnc"; }

    // A right-aligned "%.3f" word that takes width characters when its number fits.
    static void writeWord(std::string& out, double value, std::size_t width, char letter);
    static void writeWordFormatted(std::string& out, double value, std::size_t width,
                                   const char* prefix, bool rightAligned, int precision);

    double spindleSpeed;
    const CStringList* headerLines;
    const CStringList* trailerLines;

private:
    // The state of one write.
    struct Run {
        double currentA = 0.0;
        double currentB = 0.0;
        double startSpin = 0.0;
        bool exchanged = false;
        bool spinReversed = false;
        double lastSpeed = 0.0;
        bool firstPoint = true;
        bool pendingChange = true;
        CZeekoChangeModeItem row;
        double previousX = 0.0;
        double xmin = 0.0;
        double xmax = 0.0;
    };
    struct ToolPath {
        CNodeSet* nodes = nullptr;
        CFloatValueSet* sets[5] = {}; // Lift, Feed, A-angle, B-angle, Spin
        double value(int set, unsigned id) const;
    };

    bool findToolPath(CZeekoModel& changed, ToolPath& path) const;
    bool writeProgram(CZeekoModel& changed, const ToolPath& path);
    void startRun(CZeekoModel& changed, const ToolPath& path, Run& run) const;
    void writeNode(CZeekoModel& changed, const ToolPath& path, Run& run, unsigned id);
    void writeChangeBlock(bool newRow, Run& run, double& spin);
    void writeMotionLine(const Run& run, double x, double y, double lift, double feed, double spin,
                         bool withSpeed);
    void writeDwell(double wait);
};
