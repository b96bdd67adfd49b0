/*
 * Writes the GRID cards first. It then walks the group's tree to record the components and which
 * component lists each element id, and writes the element cards and the HyperMesh name and colour
 * block. All of this runs inside writeFile, so a field that fails leaves the file at path as it
 * was. Every id goes through appendId and every coordinate through coordinateField, and a false
 * from either ends the write. nodeCount and elementCount grow with each card written.
 */
#include "formats/mesh/CNastranFileWriter.h"

#include "formats/mesh/WriterText.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "platform/TextCodec.h"

#include <cmath>

namespace {

constexpr std::size_t fieldWidth = 8;
constexpr int colourCount = 15;

const char* const hyperMeshHeader =
    "$$\n"
    "$$------------------------------------------------------------------------------$\n"
    "$$    HyperMesh name and color information for generic components               $\n"
    "$$------------------------------------------------------------------------------$\n";

// Left-justifies word in a field of width columns; a longer word is appended whole, never cut.
void appendWord(std::string& out, std::string_view word, std::size_t width) {
    out.append(word);
    if (word.size() < width) {
        out.append(width - word.size(), ' ');
    }
}

} // namespace

bool CNastranFileWriter::write(CModel* target, const std::wstring& path) {
    if (target == nullptr) {
        return false;
    }
    model = target;
    return writeEntity(target->root.get(), path);
}

bool CNastranFileWriter::writeEntity(CBranchGroup* group, const std::wstring& path) {
    if (group == nullptr) {
        return false;
    }
    return writeFile(path, [this, group] {
        // Nodes before the visit, elements after it: only the element cards need the
        // component ids that the visit collects.
        if (!writeGrids(group->nodeSet.get())) {
            return false;
        }
        // The visit fills components and componentOf. Neither is cleared here, so a second write
        // with the same writer adds to what the first one collected.
        static_cast<CApplicationAcceptor&>(*group).accept(*this);
        return writeElements(group->elementSet.get()) && writeHyperMeshComponents();
    });
}

void CNastranFileWriter::visitComponent(CComponentEntity& component) {
    components.push_back(&component);
    for (unsigned id : *component.elementIds) {
        componentOf.set(id, &component);
    }
}

void CNastranFileWriter::visitBranchGroup(CBranchGroup& group) {
    visitChildren(group, *this);
}

bool CNastranFileWriter::appendId(std::string& out, long long id) {
    // Eight columns hold at most 99999999 and, with the minus sign taking one column, at least
    // -9999999, which is what maxFieldId / 10 gives.
    if (id > maxFieldId || id < -(maxFieldId / 10)) {
        return false;
    }
    writer_text::appendInt(out, id, fieldWidth);
    return true;
}

bool CNastranFileWriter::coordinateField(double value, std::string& out) {
    if (!std::isfinite(value)) {
        return false;
    }
    std::string text = printfFixed(value, 6);
    // A dot at index eight or less means the integer part fits in eight columns. For example,
    // -12345.678 prints as "-12345.678000" and is cut to "-12345.6", while 123456789.0 has its dot
    // at index nine and goes on to the exponent form.
    if (text.find('.') <= fieldWidth) {
        text.resize(fieldWidth);
        out = text;
        return true;
    }
    // As many mantissa digits as eight columns hold beside the sign and the exponent; the
    // exponent is the one of the rounded mantissa.
    for (int precision = 6; precision >= 0; --precision) {
        // For 123456789.0, precision 6 gives "1.234568e+08", which becomes "1.234568E8" (ten
        // characters). Precision 4 gives "1.2346E8", which fits and is right-justified. std::stoi
        // drops the exponent's plus sign and leading zeros.
        const std::string scientific =
            printfNumber(value, std::chars_format::scientific, precision);
        const std::size_t e = scientific.find('e');
        const int exponent = std::stoi(scientific.substr(e + 1));
        std::string compact = scientific.substr(0, e) + "E" + std::to_string(exponent);
        if (compact.size() <= fieldWidth) {
            out.assign(fieldWidth - compact.size(), ' ');
            out += compact;
            return true;
        }
    }
    return false;
}

bool CNastranFileWriter::writeGrids(CNodeSet* nodes) {
    if (nodes == nullptr) {
        return true;
    }
    output.put("$$\n$$  GRID Data\n$$\n");
    bool written = true;
    nodes->forEachNode(
        [this, &written](unsigned, const CNode* node) { written = written && writeGrid(*node); });
    return written;
}

bool CNastranFileWriter::writeGrid(const CNode& node) {
    line_ = "GRID    ";
    if (!appendId(line_, node.id)) {
        return false;
    }
    // The eight columns between the id and x are left blank.
    line_.append(fieldWidth, ' ');
    for (double value : {node.x, node.y, node.z}) {
        if (!coordinateField(value, field_)) {
            return false;
        }
        line_ += field_;
    }
    line_ += '\n';
    output.put(line_);
    ++nodeCount;
    return true;
}

bool CNastranFileWriter::writeElements(CElementSet* elements) {
    if (elements == nullptr) {
        return true;
    }
    // The blocks go out in this fixed order, and the first store that fails stops the rest.
    return writeCards(elements->pointStore(), "CPOINT", "$$  CPOINT Data") &&
           writeCards(elements->rodStore(), "CROD", "$$  CROD Data") &&
           writeCards(elements->triaStore(), "CTRIA3", "$$  CTRIA3 Data") &&
           writeCards(elements->quadStore(), "CQUAD4", "$$  CQUAD4 Data") &&
           writeCards(elements->hexaStore(), "CHEXA", "$$  CHEXA Data");
}

// A card holds six node ids after its two id fields; a hexahedron's last two go on a
// continuation line.
template <class T>
bool CNastranFileWriter::writeCards(CArray<T>* store, std::string_view card,
                                    std::string_view title) {
    constexpr unsigned nodesOnFirstLine = 6;
    if (store == nullptr || store->count() == 0) {
        return true;
    }
    output.put("$$\n");
    output.put(title);
    output.put("\n$$\n");
    for (unsigned i = 0; i < store->count(); ++i) {
        const T& element = store->at(i);
        // A card replaced by a later one of the same id stays in the store, unwritten.
        if ((element.flags & CElement::live) == 0) {
            continue;
        }
        line_.clear();
        appendWord(line_, card, fieldWidth);
        const CComponentEntity* component = componentOf.entry(element.id);
        // An element that no visited component lists gets 0 in the component field.
        if (!appendId(line_, element.id) || !appendId(line_, component ? component->id : 0)) {
            return false;
        }
        for (unsigned k = 0; k < element.nodeCount(); ++k) {
            // For CHEXA's eight nodes, k = 6 starts the continuation line, so the last two ids
            // follow an eight-column "+" marker.
            if (k == nodesOnFirstLine) {
                line_ += "+\n+       ";
            }
            if (!appendId(line_, element.nodes[k])) {
                return false;
            }
        }
        line_ += '\n';
        output.put(line_);
        ++elementCount;
    }
    return true;
}

bool CNastranFileWriter::writeHyperMeshComponents() {
    constexpr std::size_t keyWidth = 24;
    output.put(hyperMeshHeader);
    int colour = 0;
    for (const CComponentEntity* component : components) {
        line_.clear();
        appendWord(line_, "$HMNAME COMP", keyWidth);
        if (!appendId(line_, component->id)) {
            return false;
        }
        line_ += '"';
        line_ += platform::encodeNarrow(component->name);
        line_ += "\"\n";
        appendWord(line_, "$HMCOLOR COMP", keyWidth);
        // This id already passed appendId on the $HMNAME line above, so its result needs no check
        // here.
        appendId(line_, component->id);
        // Colour indices run from 1 to 15 and wrap, so the sixteenth component gets 1 again.
        writer_text::appendInt(line_, colour + 1, fieldWidth);
        line_ += "\n$\n";
        output.put(line_);
        colour = (colour + 1) % colourCount;
    }
    return true;
}
