/*
 * Runs one read of a line-based mesh format: it opens the file, resets the counters, lets
 * readLines fill the model readNewModel makes, then forgets the pointers into it.
 */
#include "formats/mesh/CMeshLineCreator.h"

#include "formats/mesh/ReadNewModel.h"
#include "foundation/CPostMessage.h"
#include "foundation/CTextFileReader.h"
#include "model/tree/CModel.h"

std::unique_ptr<CModel> CMeshLineCreator::create() {
    if (!reader_.open(fileName)) {
        messageSink->println(L"Cannot open " + fileName);
        return nullptr;
    }
    // Ids restart at 1 on every read, so a reused creator numbers each file from 1.
    nextElementId = 1;
    nextNodeId = 1;
    startRead();
    std::unique_ptr<CModel> made = readNewModel(fileName, [this](CModel& target) {
        model = &target;
        nodeSet = target.getNodeSet();
        elementSet = target.getElementSet();
        componentGroup = target.componentGroup;
        readLines();
    });
    finishRead();
    model = nullptr;
    return made;
}

bool CMeshLineCreator::nextLine(std::string& line) {
    return reader_.readLine(line);
}
