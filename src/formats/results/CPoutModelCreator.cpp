/*
 * Builds a model from a pout file: each block becomes one value set with one value per cell, and a
 * grid of cells is laid out from the last block kept. create opens the file quietly and
 * createFromMemory takes bytes; both go through readModel. readModel calls readValueSet for one
 * block after another and stops when a block is refused, the file ends, or a block is cut short.
 * It closes the reader before the grid is made. readValueSet checks the header, makes room for
 * every declared value, then reads the values present in chunks, passing each through
 * singleRangeValue.
 */
#include "formats/results/CPoutModelCreator.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "model/mesh/CMeshTool.h"
#include "model/tree/CModel.h"
#include "model/values/CStaticFloatValueSet.h"
#include "model/values/CValueSetCollection.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// Values are read through a buffer of at most this many doubles, so a large block never needs a
// second buffer of its own size.
constexpr std::size_t chunkValues = 8192;

// The solver writes single-precision results as doubles: anything it could not have written
// (beyond the range, or below the smallest normal value) is noise and reads as 0.
double singleRangeValue(double value) {
    // For example 1e-40 is below FLT_MIN and 3.5e38 above FLT_MAX, so both give 0; an exact 0 is
    // also below FLT_MIN and stays 0.
    const double magnitude = std::fabs(value);
    if (magnitude > FLT_MAX || magnitude < FLT_MIN)
        return 0.0;
    return value;
}

} // namespace

std::unique_ptr<CModel> CPoutModelCreator::create() {
    if (!reader.openSilently(fileName))
        return nullptr;
    return readModel();
}

std::unique_ptr<CModel> CPoutModelCreator::createFromMemory(const void* data, std::size_t size) {
    reader.openMemory(data, size);
    return readModel();
}

bool CPoutModelCreator::appendTo(const std::wstring&, CModel*, std::vector<CComponentEntity*>*) {
    return false;
}

std::unique_ptr<CModel> CPoutModelCreator::readModel() {
    const std::wstring title = CStaticMethod::getFileTitle(fileName);
    auto model = std::make_unique<CModel>(title);
    CValueSetCollection* sets = model->getValueSetCollection();
    // Taken before any block is read, so this is the size of the whole input; it is the most that
    // a cut-short block may claim.
    const std::uint64_t fileSize = reader.bytesLeft();
    CPoutHeader header;
    CPoutHeader last;
    bool cutShort = false;
    // cutShort is set by a block whose values end the input, so nothing can follow it.
    for (unsigned number = 1; !cutShort; ++number) {
        std::unique_ptr<CStaticFloatValueSet> values =
            readValueSet(header, number, fileSize, cutShort);
        if (values == nullptr)
            break;
        sets->add(values.release());
        // Only kept blocks update last, so the grid's extent and counts come from the last block
        // accepted.
        last = header;
    }
    reader.close();
    if (sets->count() == 0)
        return nullptr;
    CMeshTool().makeGridComponent(last.width, last.height, 0.0, 0.0, 0.0,
                                  static_cast<unsigned>(last.columns),
                                  static_cast<unsigned>(last.rows), model.get(), false, title);
    model->hasResults = true;
    return model;
}

std::wstring CPoutModelCreator::blockText(unsigned number, const CPoutHeader& header) const {
    return L"block " + std::to_wstring(number) + L" \"" + header.name + L"\" of the file \"" +
           fileName + L"\"";
}

// A block cut short may be as large as the whole file: so much could have been meant, and
// nothing larger than the file is ever made for it. Its values end the file, a value cut in
// its middle included.
std::unique_ptr<CStaticFloatValueSet> CPoutModelCreator::readValueSet(CPoutHeader& header,
                                                                      unsigned number,
                                                                      std::uint64_t fileSize,
                                                                      bool& cutShort) {
    std::size_t count = 0;
    // With fileSize as the short limit, a block whose values run past the end is still whole as
    // long as its values would fit in the whole file's size.
    switch (reader.readBlockHeader(header, count, fileSize)) {
    case CPoutFileReader::Header::whole:
        break;
    case CPoutFileReader::Header::end:
        return nullptr;
    case CPoutFileReader::Header::cutShort:
        messageSink->println(L"Warnning : the file \"" + fileName +
                             L"\" ends inside the header of block " + std::to_wstring(number) +
                             L"; it is not read.");
        return nullptr;
    case CPoutFileReader::Header::badCounts:
    case CPoutFileReader::Header::beyondFile:
        messageSink->println(L"Error : " + blockText(number, header) + L" declares " +
                             std::to_wstring(header.columns) + L" x " +
                             std::to_wstring(header.rows) +
                             L" cells, which no file of its size holds; it is not read.");
        return nullptr;
    }
    // valuesLeft counts whole doubles only, so a value cut in its middle is not read. For example,
    // count 100 with 50 doubles left gives present 50.
    const std::size_t present = std::min(count, reader.valuesLeft());
    if (present == 0) {
        messageSink->println(L"Warnning : the file ends before the values of " +
                             blockText(number, header) + L"; it is not read.");
        return nullptr;
    }
    auto values = std::make_unique<CStaticFloatValueSet>(header.name);
    // Storage covers all count values, including those the input does not hold.
    if (!values->allocate(static_cast<unsigned>(count), 1)) {
        messageSink->println(L"Error : " + blockText(number, header) +
                             L" holds more values than can be kept; it is not read.");
        return nullptr;
    }
    values->location = CValueSet::perElement;
    // For example, present 20000 is read as 8192, 8192 and then 3616 values.
    std::vector<double> chunk(std::min(count, chunkValues));
    for (std::size_t done = 0; done < present; done += chunk.size()) {
        const std::size_t n = std::min(chunk.size(), present - done);
        if (!reader.readValues(chunk.data(), n))
            break;
        for (std::size_t i = 0; i < n; ++i)
            values->setValue(static_cast<unsigned>(done + i + 1), singleRangeValue(chunk[i]));
    }
    // True only when the input ended before all the declared values.
    cutShort = present < count;
    if (cutShort)
        messageSink->println(L"Warnning : the file ends inside " + blockText(number, header) +
                             L": " + std::to_wstring(present) + L" of its " +
                             std::to_wstring(count) + L" values are read, the rest are 0.");
    return values;
}
