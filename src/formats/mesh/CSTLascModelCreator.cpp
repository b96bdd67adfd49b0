#include "formats/mesh/CSTLascModelCreator.h"

#include "formats/mesh/LineTokens.h"
#include "foundation/CBinaryFileReader.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/MessageException.h"
#include "foundation/NumberField.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "platform/File.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

namespace {

// About 260 bytes make a facet, and a closed surface has half as many vertices as facets:
// the vertex table is sized from the file once instead of growing step by step.
constexpr std::uint64_t bytesPerVertex = 512;

constexpr std::size_t binaryHeader = 80;
constexpr std::uint64_t binaryFacet = 50;

bool isTextByte(unsigned char c) {
    return c >= 32 || c == '\t' || c == '\n' || c == '\r';
}

// A binary STL is an 80-byte header, a little-endian facet count and 50 bytes per facet. Its
// header often starts with "solid" as well, so a count that matches the file size decides;
// when it does not (padding after the facets, a count left at 0), a zero byte in the header
// or the count does, which no text holds and any count below 16 million carries. Without
// "solid" in front, bytes that no text line holds decide. An ASCII file without "solid" (bare
// facets) still reads as text.
bool isBinaryStl(const std::wstring& path) {
    CBinaryFileReader file;
    if (!file.open(path)) {
        return false;
    }
    const std::uint64_t size = file.remaining();
    unsigned char head[binaryHeader + 4] = {};
    const std::size_t got = static_cast<std::size_t>(std::min<std::uint64_t>(size, sizeof head));
    if (!file.readBytes(head, got)) {
        return false;
    }
    if (got == sizeof head) {
        const std::uint64_t facets =
            CBinaryFileReader::decodeUInt32(head + binaryHeader, ByteOrder::Little);
        if (size == sizeof head + facets * binaryFacet) {
            return true;
        }
    }
    const std::string_view text(reinterpret_cast<const char*>(head), got);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && isKeyword(text.substr(first, 5), "solid")) {
        return text.find('\0') != std::string_view::npos;
    }
    return !std::all_of(head, head + got, isTextByte);
}

} // namespace

CSTLascModelCreator::CSTLascModelCreator(const std::wstring& path) : CMeshLineCreator(path) {}

void CSTLascModelCreator::startRead() {
    nextComponentId = 1;
    loopVertexCount = 0;
    loopRefused = false;
    inFacet = false;
    inSolid = false;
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
    if (isBinaryStl(fileName)) {
        throw MessageException(L"Error : binary STL is not supported");
    }
    while (nextLine(line_)) {
        readLine(line_);
    }
    reportCut();
}

// A file cut short keeps the facets that end before the cut; the one the cut falls in makes
// no triangle unless its loop had ended.
void CSTLascModelCreator::reportCut() const {
    if (inFacet) {
        messageSink->println(L"Warnning : The file \"" + fileName +
                             L"\" ends inside a facet; the whole facets before it are read.");
    } else if (inSolid) {
        messageSink->println(L"Warnning : The file \"" + fileName +
                             L"\" ends before its endsolid; the facets before the end are read.");
    }
}

void CSTLascModelCreator::readLine(std::string_view line) {
    LineTokens tokens(line);
    std::string_view keyword;
    if (!tokens.next(keyword)) {
        return;
    }
    if (isKeyword(keyword, "vertex")) {
        inFacet = true;
        addVertex(tokens);
    } else if (isKeyword(keyword, "outer")) {
        inFacet = true;
        loopVertexCount = 0;
        loopRefused = false;
    } else if (isKeyword(keyword, "endloop")) {
        endLoop();
    } else if (isKeyword(keyword, "facet")) {
        inFacet = true;
    } else if (isKeyword(keyword, "endfacet")) {
        inFacet = false;
    } else if (isKeyword(keyword, "solid")) {
        inFacet = false;
        inSolid = true;
        startSolid(tokens);
    } else if (isKeyword(keyword, "endsolid")) {
        inFacet = false;
        inSolid = false;
    }
}

void CSTLascModelCreator::startSolid(LineTokens& tokens) {
    std::string_view name;
    if (!tokens.next(name)) {
        return;
    }
    // Lowered after decoding: a code page 932 character's second byte can be a letter A-Z.
    auto component = std::make_unique<CComponentEntity>(
        static_cast<int>(nextComponentId),
        CStaticMethod::toLower(CStaticMethod::multiByteToWide(std::string(name).c_str())));
    currentComponent = component.get();
    componentGroup->addChild(std::move(component));
    ++nextComponentId;
}

// A vertex past the third of a loop still becomes a node, but not a corner. A vertex whose
// coordinates are not finite numbers (in single precision) is refused, and so is its facet: a
// triangle of the other corners would be a different shape.
void CSTLascModelCreator::addVertex(LineTokens& tokens) {
    float position[3];
    for (float& value : position) {
        double read = 0.0;
        const bool number = parseFiniteField(tokens.next(), read);
        value = static_cast<float>(read);
        if (!number || !std::isfinite(value)) {
            messageSink->println(L"Cannot create a node.");
            loopRefused = true;
            return;
        }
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
    if (loopVertexCount != 3 || loopRefused) {
        return;
    }
    scratchTriangle.id = nextElementId;
    scratchTriangle.partId = currentComponent->id;
    elementSet->addTria(nextElementId, scratchTriangle);
    currentComponent->elementIds->push_back(nextElementId);
    ++nextElementId;
}
