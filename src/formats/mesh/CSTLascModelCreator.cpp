#include "formats/mesh/CSTLascModelCreator.h"

#include "formats/mesh/LineTokens.h"
#include "foundation/CStaticMethod.h"
#include "model/CBranchGroup.h"
#include "model/CComponentEntity.h"
#include "model/CElementSet.h"
#include "model/CModel.h"
#include "model/CNodeSet.h"
#include "platform/File.h"
#include "platform/NumberParse.h"

#include <memory>

namespace {

// About 260 bytes make a facet, and a closed surface has half as many vertices as facets:
// the vertex table is sized from the file once instead of growing step by step.
constexpr std::uint64_t bytesPerVertex = 512;

} // namespace

CSTLascModelCreator::CSTLascModelCreator(const std::wstring& path) : CMeshLineCreator(path) {}

void CSTLascModelCreator::startRead() {
    nextComponentId = 1;
    loopVertexCount = 0;
    currentComponent = nullptr;
    vertexSet.clear();
    std::uint64_t bytes = 0;
    if (platform::fileSize(fileName, bytes)) {
        vertexSet.reserve(static_cast<std::size_t>(bytes / bytesPerVertex));
    }
}

// The table points at nodes the caller owns now.
void CSTLascModelCreator::finishRead() {
    vertexSet.clear();
}

void CSTLascModelCreator::readLines() {
    while (nextLine(line_)) {
        readLine(line_);
    }
}

void CSTLascModelCreator::readLine(std::string_view line) {
    LineTokens tokens(line);
    std::string_view keyword;
    if (!tokens.next(keyword)) {
        return;
    }
    if (isKeyword(keyword, "vertex")) {
        addVertex(tokens);
    } else if (isKeyword(keyword, "outer")) {
        loopVertexCount = 0;
    } else if (isKeyword(keyword, "endloop")) {
        endLoop();
    } else if (isKeyword(keyword, "solid")) {
        startSolid(tokens);
    }
}

void CSTLascModelCreator::startSolid(LineTokens& tokens) {
    std::string_view name;
    if (!tokens.next(name)) {
        return;
    }
    const std::string lower = CStaticMethod::toLower(std::string(name));
    auto component = std::make_unique<CComponentEntity>(
        static_cast<int>(nextComponentId), CStaticMethod::multiByteToWide(lower.c_str()));
    currentComponent = component.get();
    componentGroup->addChild(std::move(component));
    ++nextComponentId;
}

// A vertex past the third of a loop still becomes a node, but not a corner.
void CSTLascModelCreator::addVertex(LineTokens& tokens) {
    float position[3];
    for (float& value : position) {
        value = static_cast<float>(platform::parseDecimal(tokens.next()).value);
    }
    unsigned id = vertexSet.findOrAdd(position[0], position[1], position[2], nextNodeId);
    if (id == 0) {
        id = nextNodeId;
        nodeSet->add(id, CNode(id, position[0], position[1], position[2]));
        ++nextNodeId;
    }
    if (loopVertexCount < 3) {
        scratchTriangle.nodes[loopVertexCount] = id;
        ++loopVertexCount;
    }
}

void CSTLascModelCreator::endLoop() {
    if (currentComponent == nullptr) {
        auto component =
            std::make_unique<CComponentEntity>(static_cast<int>(nextComponentId), L"Component");
        currentComponent = component.get();
        componentGroup->addChild(std::move(component));
        ++nextComponentId;
    }
    if (loopVertexCount != 3) {
        return;
    }
    scratchTriangle.id = nextElementId;
    scratchTriangle.partId = currentComponent->id;
    elementSet->addTria(nextElementId, scratchTriangle);
    currentComponent->elementIds->push_back(nextElementId);
    ++nextElementId;
}
