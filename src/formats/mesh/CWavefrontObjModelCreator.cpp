#include "formats/mesh/CWavefrontObjModelCreator.h"

#include "formats/mesh/LineTokens.h"
#include "formats/mesh/ReadFailureException.h"
#include "foundation/CPostMessage.h"
#include "foundation/CRgb.h"
#include "foundation/CStaticMethod.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "platform/NumberParse.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

constexpr int colourCount = 15;

} // namespace

int CWavefrontObjModelCreator::groupColourIndex = 0;

CWavefrontObjModelCreator::CWavefrontObjModelCreator(const std::wstring& path)
    : CMeshLineCreator(path) {}

void CWavefrontObjModelCreator::startRead() {
    nextComponentId = 1;
    currentComponent = nullptr;
}

void CWavefrontObjModelCreator::readLines() {
    while (nextLine(line_)) {
        firstLineNumber_ = lineNumber();
        while (endsInContinuation(line_) && nextLine(continued_)) {
            line_ += continued_;
        }
        readLine(line_);
    }
}

// A backslash that ends a line (blanks after it aside) joins the next line to it, as writers
// split long faces; it then separates like a blank. A comment ends at its line end: a path
// closing it ("# from C:\models\") joins nothing.
bool CWavefrontObjModelCreator::endsInContinuation(std::string& line) {
    const std::size_t last = line.find_last_not_of(" \t\r\n");
    if (last == std::string::npos || line[last] != '\\' ||
        line[line.find_first_not_of(" \t")] == '#') {
        return false;
    }
    line.resize(last);
    line += ' ';
    return true;
}

// A line that fails is reported and the read goes on with the next one.
void CWavefrontObjModelCreator::readLine(std::string_view line) {
    LineTokens tokens(line);
    std::string_view keyword;
    if (!tokens.next(keyword)) {
        return;
    }
    const wchar_t* failure = nullptr;
    try {
        if (isKeyword(keyword, "v")) {
            failure = L"Cannot create a node.";
            addVertex(tokens);
        } else if (isKeyword(keyword, "f")) {
            failure = L"Cannot create a element.";
            addFace(tokens);
        } else if (isKeyword(keyword, "g")) {
            failure = L"Cannot create a componet.";
            startGroup(tokens);
        }
    } catch (const MessageException& e) {
        messageSink->println(e.message);
    } catch (const std::exception&) {
        messageSink->println(failure);
    }
}

void CWavefrontObjModelCreator::addVertex(LineTokens& tokens) {
    if (nodeSet == nullptr) {
        return;
    }
    float position[3];
    for (float& value : position) {
        value = static_cast<float>(platform::parseDecimal(tokens.next()).value);
    }
    if (!std::all_of(position, position + 3, [](float v) { return std::isfinite(v); })) {
        // Faces number the vertices by position: the refused one keeps its number.
        ++nextNodeId;
        throw std::range_error("a vertex coordinate that is not a finite number");
    }
    nodeSet->add(nextNodeId, CNode(nextNodeId, position[0], position[1], position[2]));
    ++nextNodeId;
}

void CWavefrontObjModelCreator::startGroup(LineTokens& tokens) {
    if (componentGroup == nullptr) {
        return;
    }
    std::string_view name = tokens.next();
    if (tokens.hasMore()) {
        name = tokens.next();
    }
    // Lowered after decoding: a code page 932 character's second byte can be a letter A-Z.
    const std::wstring lower =
        CStaticMethod::toLower(CStaticMethod::multiByteToWide(std::string(name).c_str()));
    if (currentComponent != nullptr && currentComponent->name == lower) {
        return;
    }
    makeComponent(lower);
}

void CWavefrontObjModelCreator::makeComponent(const std::wstring& name) {
    auto component = std::make_unique<CComponentEntity>(static_cast<int>(nextComponentId), name);
    component->setColor(paletteColor(groupColourIndex + 1));
    currentComponent = component.get();
    componentGroup->addChild(std::move(component));
    ++nextComponentId;
    groupColourIndex = (groupColourIndex + 1) % colourCount;
}

unsigned CWavefrontObjModelCreator::vertexReference(std::string_view token) const {
    const std::string_view vertex = token.substr(0, token.find('/'));
    const platform::Long32Result index = platform::parseLong32(vertex);
    if (index.length != vertex.size() || index.length == 0 || index.rangeError) {
        return 0;
    }
    if (index.value >= 0) {
        return static_cast<unsigned>(index.value);
    }
    // -1 is the last vertex read so far.
    const long long resolved = static_cast<long long>(nextNodeId) + index.value;
    return resolved > 0 ? static_cast<unsigned>(resolved) : 0;
}

// The first triangle takes r1 r2 r3, each further one r(i) r(i+1) r1: a quadrilateral
// splits along its diagonal r1-r3, a larger polygon is fanned from r1.
void CWavefrontObjModelCreator::addFace(LineTokens& tokens) {
    if (elementSet == nullptr) {
        return;
    }
    corners_.clear();
    std::string_view token;
    while (tokens.next(token)) {
        corners_.push_back(vertexReference(token));
    }
    if (std::find(corners_.begin(), corners_.end(), 0u) != corners_.end()) {
        throw ReadFailureException(failureText());
    }
    if (corners_.size() < 3) {
        return;
    }
    if (currentComponent == nullptr && componentGroup != nullptr) {
        makeComponent(L"Component");
    }
    addTriangle(corners_[0], corners_[1], corners_[2]);
    for (std::size_t i = 2; i + 1 < corners_.size(); ++i) {
        addTriangle(corners_[i], corners_[i + 1], corners_[0]);
    }
}

// The line as read, its continuations joined, named by the number of its first line.
std::wstring CWavefrontObjModelCreator::failureText() const {
    const std::size_t end = line_.find_last_not_of(" \t\r\n");
    const std::string text = line_.substr(0, end == std::string::npos ? 0 : end + 1);
    return lineFailureText(firstLineNumber_, text);
}

void CWavefrontObjModelCreator::addTriangle(unsigned a, unsigned b, unsigned c) {
    const int partId = currentComponent != nullptr ? currentComponent->id : 0;
    elementSet->addTria(nextElementId, CTria(nextElementId, partId, a, b, c));
    if (currentComponent != nullptr) {
        currentComponent->elementIds->push_back(nextElementId);
    }
    ++nextElementId;
}
