#include "formats/results/CPoutModelCreator.h"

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

constexpr std::size_t chunkValues = 8192;

// The solver writes single-precision results as doubles: anything it could not have written
// (beyond the range, or below the smallest normal value) is noise and reads as 0.
double singleRangeValue(double value) {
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
    CPoutHeader header;
    CPoutHeader last;
    std::size_t largest = 0;
    while (std::unique_ptr<CStaticFloatValueSet> values = readValueSet(header, largest)) {
        largest = std::max<std::size_t>(largest, values->getCount());
        sets->add(values.release());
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

// A block whose values end early is kept with 0.0 where its values are missing, and the read
// stops after it; the reader lets such a block through only when an earlier block was as large.
std::unique_ptr<CStaticFloatValueSet> CPoutModelCreator::readValueSet(CPoutHeader& header,
                                                                      std::size_t backedCount) {
    std::size_t count = 0;
    if (!reader.readBlockHeader(header, count, backedCount))
        return nullptr;
    auto values = std::make_unique<CStaticFloatValueSet>(header.name);
    if (!values->allocate(static_cast<unsigned>(count), 1))
        return nullptr;
    values->location = CValueSet::perElement;
    std::vector<double> chunk(std::min(count, chunkValues));
    const std::size_t present = std::min(count, reader.valuesLeft());
    for (std::size_t done = 0; done < present; done += chunk.size()) {
        const std::size_t n = std::min(chunk.size(), present - done);
        if (!reader.readValues(chunk.data(), n))
            break;
        for (std::size_t i = 0; i < n; ++i)
            values->setValue(static_cast<unsigned>(done + i + 1), singleRangeValue(chunk[i]));
    }
    return values;
}
