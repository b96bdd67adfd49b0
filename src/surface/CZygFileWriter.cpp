#include "surface/CZygFileWriter.h"

#include "formats/mesh/WriterText.h"
#include "foundation/CPostMessage.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"
#include "model/values/CFloatValueSet.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A node with a height, on its pixel of the raster.
struct RasterNode {
    int row;
    int column;
    double x;
    unsigned id;
    double value;
};

// The pixel of a coordinate, counted from the raster's first one; false outside the raster
// (or for a coordinate that is no number).
bool pixelOf(double offset, double pitch, int count, int& pixel) {
    const double at = offset / pitch + 0.5;
    if (!(at >= 0.0 && at < count)) {
        return false;
    }
    pixel = static_cast<int>(at);
    return true;
}

void appendPixel(std::string& text, int column, int row) {
    writer_text::appendInt(text, column);
    text += ' ';
    writer_text::appendInt(text, row);
    text += ' ';
}

} // namespace

bool CZygFileWriter::write(CModel* target, const std::wstring& path) {
    if (target == nullptr) {
        return false;
    }
    model = target;
    if (!(resolution > 0.0) || !std::isfinite(resolution)) {
        messageSink->println(L"Error : the model carries no pixel size of a surface map; it "
                             L"cannot be written as a Zygo map.");
        return false;
    }
    CNodeSet* nodes = target->getNodeSet();
    if (nodes == nullptr) {
        return false;
    }
    heights = dynamic_cast<CFloatValueSet*>(target->findValueSet(L"z"));
    if (!placeRaster(*nodes)) {
        return false;
    }
    return writeFile(path, [this, nodes] {
        writeHeader();
        if (heights != nullptr && !nodes->isEmpty()) {
            writeRows(*nodes);
        }
        output.put("#\n");
        return true;
    });
}

// The origin is the pixel nearest to the smallest x and y, for negative coordinates too; both
// counts hold the first and the last pixel of the extent.
bool CZygFileWriter::placeRaster(CNodeSet& nodes) {
    const CFloatBox box = nodes.isEmpty() ? CFloatBox() : nodes.getBoundingBox();
    minX = box.xmin;
    minY = box.ymin;
    width = box.sizeX();
    height = box.sizeY();
    const double r = resolution * 1000.0;
    const double columns = std::trunc(width / r + 1.5);
    const double rows = std::trunc(height / r + 1.5);
    if (!(columns * rows <= maxPixels)) {
        messageSink->println(L"Error : the nodes span more than 100000000 pixels of the map's "
                             L"pixel size; no Zygo map is written.");
        return false;
    }
    originColumn = static_cast<int>(std::floor(minX / r + 0.5));
    originRow = static_cast<int>(std::floor(minY / r + 0.5));
    columnCount = static_cast<int>(columns);
    rowCount = static_cast<int>(rows);
    return true;
}

void CZygFileWriter::writeHeader() {
    std::string text = "Zygo XYZ Data File - Format 1\n"
                       "1 8 1 3 \"Wed Jul 20 14:38:13 2005     \"\n"
                       "305 40 655 899 1 255\n";
    writer_text::appendInt(text, originColumn);
    text += ' ';
    writer_text::appendInt(text, originRow);
    text += ' ';
    writer_text::appendInt(text, columnCount);
    text += ' ';
    writer_text::appendInt(text, rowCount);
    text += "\n\"" + std::string(81, ' ') + "\"\n";
    text += "\"" + std::string(39, ' ') + "\"\n";
    text += "\"" + std::string(39, ' ') + "\"\n";
    text += "0 0.5 6.328e-007 0 1 0 ";
    writer_text::appendFixed(text, resolution, 7);
    text += " 1228391286\n"
            "1000 1000 4 0 651447 0 \"Lg Aperture\"\n"
            "0 0 1 801 3 0 0.1 71.1409 17 50\n"
            "1 128 20 1 0 0 0 0 0\n"
            "0 \"" +
            std::string(27, ' ') +
            "\"\n"
            "1.457 0.056\n"
            "#\n";
    output.put(text);
}

// Every row gets exactly columnCount lines. A node whose pixel an earlier node of its row
// (smaller x) already took is left out, so that it never pushes the nodes after it into
// columns that are not theirs.
void CZygFileWriter::writeRows(CNodeSet& nodes) {
    const double r = resolution * 1000.0;
    std::vector<RasterNode> placed;
    nodes.forEachNode([&](unsigned id, CNode* node) {
        RasterNode at{0, 0, node->x, id, 0.0};
        if (heights->getValue(id, at.value) && std::isfinite(at.value) &&
            pixelOf(node->y - minY, r, rowCount, at.row) &&
            pixelOf(node->x - minX, r, columnCount, at.column)) {
            placed.push_back(at);
        }
    });
    std::sort(placed.begin(), placed.end(), [](const RasterNode& a, const RasterNode& b) {
        return a.row != b.row ? a.row < b.row : a.x != b.x ? a.x < b.x : a.id < b.id;
    });
    std::string text;
    auto next = placed.begin();
    for (int row = 0; row < rowCount; ++row) {
        text.clear();
        int column = 0;
        const auto noDataUpTo = [&](int end) {
            for (; column < end; ++column) {
                appendPixel(text, originColumn + column, originRow + row);
                text += "No Data\n";
            }
        };
        for (; next != placed.end() && next->row == row; ++next) {
            if (next->column < column) {
                continue;
            }
            noDataUpTo(next->column);
            appendPixel(text, originColumn + column, originRow + row);
            writer_text::appendFixed(text, next->value, 13, 13);
            text += '\n';
            ++column;
        }
        noDataUpTo(columnCount);
        output.put(text);
    }
}
