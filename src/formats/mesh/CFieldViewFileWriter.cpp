#include "formats/mesh/CFieldViewFileWriter.h"

#include "foundation/CPostMessage.h"
#include "foundation/MessageException.h"
#include "foundation/PrintfNumber.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <utility>

namespace {

constexpr const char* lineEnd = "\r\n";

std::string padLeft(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

std::string intField(long long value, std::size_t width) {
    return padLeft(std::to_string(value), width);
}

// printf's "%9f".
std::string coordinateField(double value) {
    return padLeft(printfFixed(value, 6), 9);
}

template <class T> T* firstOf(const std::vector<T*>& list) {
    return list.empty() ? nullptr : list.front();
}

// The collection a group holds itself, not one it sees from an ancestor.
CValueSetCollection* ownCollection(const CBranchGroup& group) {
    CValueSetCollection* sets = group.findValueSetCollection();
    if (sets != nullptr && group.parent != nullptr &&
        group.parent->findValueSetCollection() == sets) {
        return nullptr;
    }
    return sets;
}

bool isFace(const CElement& element) {
    const ElementType type = element.type();
    return type == ElementType::rod || type == ElementType::tria || type == ElementType::quad;
}

// Sets with no index range, or whose first value cannot be read (values released), have
// nothing to write and are not named.
bool hasValues(const CFloatValueSet* set) {
    double value = 0.0;
    return set != nullptr && set->getEndIndex() > set->getFirstIndex() &&
           set->getValue(set->getFirstIndex(), value);
}

} // namespace

void CCollectSetVisitor::visitBranchGroup(CBranchGroup& group) {
    if (nodeSets == nullptr || elementSets == nullptr || valueSetCollections == nullptr) {
        return;
    }
    if (group.nodeSet != nullptr) {
        nodeSets->push_back(group.nodeSet.get());
    }
    if (group.elementSet != nullptr) {
        elementSets->push_back(group.elementSet.get());
    }
    if (CValueSetCollection* sets = ownCollection(group)) {
        valueSetCollections->push_back(sets);
    }
    visitChildren(group);
}

void CCollectSetVisitor::visitChildren(CBranchGroup& group) {
    ::visitChildren(group, *this);
}

std::string CFieldViewFileWriter::formatValue(double value) {
    if (!std::isfinite(value)) {
        return padLeft(printfNumber(value, std::chars_format::scientific, 0), columnWidth);
    }
    std::string text;
    for (int precision = value >= 0.0 ? 5 : 4; precision >= 0; --precision) {
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on " " + a string.
        text.assign(1, ' ');
        text += printfNumber(value, std::chars_format::scientific, precision);
        if (text.size() <= columnWidth) {
            break;
        }
    }
    return text;
}

bool CFieldViewFileWriter::write(CModel* target, const std::wstring& path) {
    if (target == nullptr) {
        return false;
    }
    forgetEarlierWrite();
    CCollectSetVisitor collector(&nodeSets, &elementSets, &valueSetCollections);
    target->accept(collector);
    // A failed write is never reported as success, and never replaces the file it was to
    // overwrite: the sections go to a temporary file that takes the target's place at the end.
    const bool written = writeFile(path, [this] {
        try {
            writeSections();
        } catch (const MessageException& e) {
            messageSink->println(e.message);
            return false;
        }
        return true;
    });
    if (written && !leftOut.empty()) {
        messageSink->println(leftOutText());
    }
    return written;
}

// Every write gathers its own sets: kept from an earlier write, they would be written (the
// first gathered is the one written), named as left out or counted once more.
void CFieldViewFileWriter::forgetEarlierWrite() {
    nodeSets.clear();
    elementSets.clear();
    valueSetCollections.clear();
    writtenSets.clear();
    leftOut.clear();
    nodePositions.resize(0);
    nodeCount = 0;
    elementCount = 0;
}

// The reader gives every variable's values to the nodes, so a set of values per element
// would take values of the sets after it.
std::wstring CFieldViewFileWriter::leftOutText() const {
    std::wstring names;
    for (const CFloatValueSet* set : leftOut) {
        names += (names.empty() ? L"\"" : L", \"") + set->name + L"\"";
    }
    return L"Warnning : a FieldView file holds values per node only; the element values " + names +
           L" were left out.";
}

void CFieldViewFileWriter::writeSections() {
    writeHeader();
    writeVariableNames();
    writeNodes();
    writeBoundaryFaces();
    writeVariables();
}

void CFieldViewFileWriter::put(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), output.file);
}

void CFieldViewFileWriter::writeHeader() {
    for (const char* line : {"FIELDVIEW 1 1", "", "BOUNDARY TABLE", "1", "1 IC = 0 -> WALL", ""}) {
        put(line);
        put(lineEnd);
    }
}

void CFieldViewFileWriter::writeVariableNames() {
    const CValueSetCollection* sets = firstOf(valueSetCollections);
    if (sets == nullptr) {
        return;
    }
    for (unsigned i = 0; i < sets->count(); ++i) {
        const auto* set = dynamic_cast<const CFloatValueSet*>(sets->get(i));
        if (!hasValues(set)) {
            continue;
        }
        (set->location == CValueSet::perNode ? writtenSets : leftOut).push_back(set);
    }
    put("VARIABLE NAMES");
    put(lineEnd);
    put(std::to_string(writtenSets.size()));
    put(lineEnd);
    for (const CFloatValueSet* set : writtenSets) {
        put(platform::encodeNarrow(set->name));
        put(lineEnd);
    }
    put(lineEnd);
}

void CFieldViewFileWriter::writeNodes() {
    CNodeSet* nodes = firstOf(nodeSets);
    if (nodes == nullptr) {
        return;
    }
    nodePositions.resize(nodes->end());
    unsigned written = 0;
    nodes->forEachNode([&](unsigned id, CNode*) { nodePositions[id] = ++written; });
    put("NODES");
    put(lineEnd);
    put(intField(written, 13));
    put(lineEnd);
    nodes->forEachNode([this](unsigned, CNode* node) {
        put(coordinateField(node->x) + " " + coordinateField(node->y) + " " +
            coordinateField(node->z) + lineEnd);
        ++nodeCount;
    });
    put(lineEnd);
}

void CFieldViewFileWriter::writeBoundaryFaces() {
    CElementSet* elements = firstOf(elementSets);
    if (elements == nullptr) {
        return;
    }
    unsigned faces = 0;
    elements->forEachElement([&faces](unsigned, CElement* element) { faces += isFace(*element); });
    put("BOUNDARY FACES");
    put(lineEnd);
    put(intField(faces, 13));
    put(lineEnd);
    elements->forEachElement([this](unsigned, CElement* element) {
        if (!isFace(*element)) {
            return;
        }
        // A corner whose node is not in the node set refers to 0, which no written node has.
        std::string line = "  1  " + std::to_string(element->code());
        for (unsigned i = 0; i < element->nodeCount(); ++i) {
            line += intField(std::as_const(nodePositions)[element->nodes[i]], 8);
        }
        put(line + lineEnd);
        ++elementCount;
    });
    put(lineEnd);
}

void CFieldViewFileWriter::writeVariables() {
    if (firstOf(valueSetCollections) == nullptr) {
        return;
    }
    put("VARIABLES");
    put(lineEnd);
    for (const CFloatValueSet* set : writtenSets) {
        writeValueSet(set);
    }
}

// Every index of the set's range takes one column, so that the reader's 12-column fields
// meet the values; one that cannot be read stays blank and reads back as 0. The reader gives
// each set as many values as there are nodes, in their written order, so a set of node values
// whose indexes are not exactly 1 to the node count holds them by node id: it is written a
// column per written node, read at the node's id, lest the ids between shift every later
// value (and fill the file), or a short set's last row take the next set's first values.
void CFieldViewFileWriter::writeValueSet(const CFloatValueSet* set) {
    const unsigned first = set->getFirstIndex();
    const unsigned end = set->getEndIndex();
    std::string row;
    unsigned columns = 0;
    const auto column = [&](unsigned index, bool last) {
        double value = 0.0;
        row += set->getValue(index, value) ? formatValue(value) : std::string(columnWidth, ' ');
        if (++columns % valuesPerRow == 0 || last) {
            put(row + lineEnd);
            row.clear();
        }
    };
    CNodeSet* nodes = firstOf(nodeSets);
    if (nodes != nullptr && nodeCount != 0 && (first != 1 || end - 1 != nodeCount)) {
        unsigned left = nodeCount;
        nodes->forEachNode([&](unsigned id, CNode*) { column(id, --left == 0); });
        return;
    }
    for (unsigned index = first; index < end; ++index) {
        column(index, index + 1 == end);
    }
}
