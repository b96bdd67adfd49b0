#pragma once

#include "formats/mesh/CFileModelCreator.h"
#include "foundation/CTextFileReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CAutoFloatValueSet;
class CComponentEntity;
class CElementSet;
class CNodeSet;

// Reads ASF pressure frames (".asf"): header lines "KEY value" up to the line holding
// "Frame 1" (only "ROWS", the lines per frame, is read), then frames of one reading a line:
//
//   ROWS 3            frame height R
//   Frame 1           opens a frame; any later line holding "Frame" opens the next one
//   12.5              a reading: the line's leading decimal, truncated to an unsigned 32-bit
//   @@                the end of the data
//
// Frames lie side by side (frame along x, line along y, reading as height) as one quad grid
// "Press" with the node value set "Value"; every 1500 frames a new band starts 300 rows up.
class CAsfModelCreator : public CFileModelCreator {
public:
    static constexpr unsigned framesPerBand = 1500;
    static constexpr unsigned bandRows = 300;

    explicit CAsfModelCreator(const std::wstring& path) : CFileModelCreator(path) {}

    // The new model, or null when the file does not open or the frames cannot be read (the
    // reason is posted).
    std::unique_ptr<CModel> create() override;
    bool appendTo(const std::wstring& path, CModel* model,
                  std::vector<CComponentEntity*>* added) override;

    // A reading as the instrument stores it: the leading decimal truncated toward zero and
    // kept modulo 2^32; 0 for a number too large for any integer.
    static double readingOf(std::string_view line);

private:
    void read(CModel& model);
    bool readHeader();
    void scanFrames(CAutoFloatValueSet& values);
    void addReading(double reading, CAutoFloatValueSet& values);

    CTextFileReader reader;
    CNodeSet* nodeSet = nullptr;
    CElementSet* elementSet = nullptr;
    unsigned nextElementId = 1;
    unsigned nextNodeId = 1;
    std::uint32_t rows = 0;
    unsigned frame = 0;
    unsigned band = 0;
    unsigned row = 0;
};
