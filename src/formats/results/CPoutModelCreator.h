#pragma once

#include "formats/mesh/CFileModelCreator.h"
#include "formats/results/CPoutFileReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPoutHeader;
class CStaticFloatValueSet;

// Turns a pout file (blocks of CPoutFileReader) into a flat grid of cells named after the
// file, with one value set per block, one value per cell: cell i of the grid carries value i
// of every block. The grid takes the extent and counts of the last block read. Values
// outside the single-precision range, subnormal ones included, read as 0. A block that the
// file ends inside keeps the values that arrived and 0 for the rest, with a warning; a block
// whose counts no file of this size could hold is refused with an error, and the reading
// stops there.
class CPoutModelCreator : public CFileModelCreator {
public:
    explicit CPoutModelCreator(const std::wstring& path) : CFileModelCreator(path), reader(false) {}

    // The new model, or null when the file does not open or its first block is refused.
    std::unique_ptr<CModel> create() override;
    bool appendTo(const std::wstring& path, CModel* model,
                  std::vector<CComponentEntity*>* added) override;

    // Reads from bytes the caller keeps alive: what create does with a file, for fuzzing.
    std::unique_ptr<CModel> createFromMemory(const void* data, std::size_t size);

private:
    std::unique_ptr<CModel> readModel();
    std::unique_ptr<CStaticFloatValueSet> readValueSet(CPoutHeader& header, unsigned number,
                                                       std::uint64_t fileSize, bool& cutShort);
    std::wstring blockText(unsigned number, const CPoutHeader& header) const;

    CPoutFileReader reader;
};
