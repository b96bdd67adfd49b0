#pragma once

#include "formats/mesh/CModelFileWriter.h"

#include <string>

class CFloatValueSet;
class CNodeSet;

// Writes the model's heights (its value set "z") as a Zygo XYZ map: the fixed 14-line header
// with the raster's origin, size and the pixel size, then every pixel of every row, a height
// or "No Data", and "#". The nodes are resampled onto a raster of the given pixel size
// (metres) from the smallest x and y on; a node takes the pixel nearest to it, and of two
// nodes on one pixel the one with the smaller x. Heights that are missing or no finite number
// are written as "No Data", the form the reader takes for a missing pixel. A model without
// heights gets the header and "#" only. The tree is not walked and nothing is counted.
class CZygFileWriter : public CModelFileWriter {
public:
    // The most pixels a raster may have (rows times columns): a few far-apart nodes must not
    // make the save write terabytes.
    static constexpr double maxPixels = 1e8;

    explicit CZygFileWriter(double resolution) : resolution(resolution) {}

    void visitComponent(CComponentEntity&) override {}
    void visitVisualVector(CEntityGroup&) override {}
    void visitBranchGroup(CBranchGroup&) override {}
    void visitContour(CEntityGroup&) override {}

    // False, with an error line, for a resolution that is not above 0 or a raster of more
    // than maxPixels; false for a model without a node set or a file that cannot be written.
    bool write(CModel* target, const std::wstring& path) override;
    std::wstring getFormatName() const override { return L"zyg"; }

    double minX = 0.0;
    double minY = 0.0;
    double width = 0.0;
    double height = 0.0;
    double resolution;
    int originColumn = 0;
    int originRow = 0;
    int columnCount = 0;
    int rowCount = 0;
    CFloatValueSet* heights = nullptr;

private:
    bool placeRaster(CNodeSet& nodes);
    void writeHeader();
    void writeRows(CNodeSet& nodes);
};
