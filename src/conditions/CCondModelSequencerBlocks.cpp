// The mesh blocks of a condition file. Tags are found as they are written (letter case
// counts, "<DATA>" is no tag); header keys are "key = value" lines in any letter case:
//
//   <part>                     <node>                <element>
//   Id = 3                     format = xyz          format = free
//   name = pad                 size = 2              size = 2
//   size = 4                   <data>                <data>
//   color = ff0000             1, 0.0, 0.0, 0.0      quad, 1, 1, 2, 3, 4
//   reffer = elem              2, 1.0, 0.0           tube, 2, 4, 5, 0.5, 0.25
//   <data>                     </data>               </data>
//   10, 11                     </node>               </element>
//   12, 13
//   </data>
//   </part>
//
// Data lines split at every comma, empty fields included; the last field keeps the line
// break. Nothing is renumbered. A coordinate or a tube size that is no finite number refuses
// its line: no view, extent or mesh file can hold it. So does an id beyond what a model table
// holds, and a node or element id 0; a part entry beyond the tables is refused alone, a part
// whose Id is, whole. An id given twice keeps its later record; a record that names a node no
// block gives is refused once every block is read.
#include "conditions/CCondModelSequencer.h"

#include "conditions/ConditionId.h"
#include "conditions/FailureToReadException.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/CStringList.h"
#include "foundation/CStringTokenizer.h"
#include "foundation/CTextFileReader.h"
#include "foundation/NumberField.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"

namespace {

std::string nextField(CStringTokenizer& tokenizer) {
    std::string field;
    if (!tokenizer.scanToken(field)) {
        throw FailureToReadException(L"A field is missing");
    }
    return field;
}

bool holds(const std::string& line, const char* tag) {
    return line.find(tag) != std::string::npos;
}

// Neither value is used: the keys only have to be there.
bool hasFormatAndSize(CStringList& header) {
    std::string format;
    unsigned size = 0;
    return header.getValue("format", format) && header.getUInt("size", size);
}

// One element of each kind, refilled by every line of its kind.
struct ElementScratch {
    CTria tria;
    CQuad quad;
    CRod line;
    CTetra tetra;
    CRod rod;
    CShapeExtra tube;
};

// The first kind word found in the field decides, in this order.
CElement* elementOfKind(const std::string& kind, ElementScratch& scratch, bool& isTube) {
    isTube = false;
    if (holds(kind, "tria")) {
        return &scratch.tria;
    }
    if (holds(kind, "quad")) {
        return &scratch.quad;
    }
    if (holds(kind, "line")) {
        return &scratch.line;
    }
    if (holds(kind, "tetra")) {
        return &scratch.tetra;
    }
    if (holds(kind, "rod")) {
        return &scratch.rod;
    }
    isTube = holds(kind, "tube");
    return isTube ? &scratch.rod : nullptr;
}

// A tube stays in the element set when its reals are missing: it was stored before they
// were read.
void readElementLine(CStringTokenizer& tokenizer, const std::string& line, ElementScratch& scratch,
                     CElementSet& elements, CConditionSet<CShapeExtra, 1>& shapes,
                     CRepeatedIds& repeated) {
    tokenizer.setText(line);
    std::string kind;
    if (!tokenizer.scanToken(kind)) {
        return;
    }
    bool isTube = false;
    CElement* element = elementOfKind(kind, scratch, isTube);
    if (element == nullptr) {
        return;
    }
    CCondModelSequencer::readElementNodes(tokenizer, *element);
    if (elements.find(element->id) != nullptr) {
        repeated.add(element->id);
    }
    element->accept(elements);
    if (isTube) {
        CCondModelSequencer::readTubeShape(tokenizer, scratch.tube);
        shapes.add(element->id, scratch.tube);
    }
}

// The line without its line end, as a message quotes it.
std::wstring quoted(const std::string& line) {
    return L"\"" + CStaticMethod::multiByteToWide(CStaticMethod::trim(line).c_str()) + L"\"";
}

// Every field of every data line is one entry, an empty field too (id 0); the count is of the
// fields, so an entry refused for its id still counts towards the part's size.
std::size_t readIdLines(CTextFileReader& reader, const std::wstring& partName,
                        std::vector<unsigned>& ids) {
    CStringTokenizer tokenizer(",");
    std::string line;
    std::string field;
    std::size_t count = 0;
    while (reader.getLine(line) && !holds(line, "</data>")) {
        tokenizer.setText(line);
        while (tokenizer.scanToken(field)) {
            ++count;
            try {
                ids.push_back(conditionId(field));
            } catch (const MessageException& e) {
                messageSink->println(L"Error : Failure to read a part entry. Part \"" + partName +
                                     L"\" in <part>: " + e.message + L".");
            }
        }
    }
    return count;
}

} // namespace

void CCondModelSequencer::refuseElement(const std::wstring& what) {
    messageSink->println(L"Error : Failure to read a element. " + what);
}

void CCondModelSequencer::readLinesUntil(CStringList& lines, const std::string& tag) {
    std::string line;
    while (reader->getLine(line) && !holds(line, tag.c_str())) {
        lines.push_back(line);
    }
}

void CCondModelSequencer::skipThrough(const std::string& tag) {
    std::string line;
    while (reader->getLine(line) && !holds(line, tag.c_str())) {
    }
}

void CCondModelSequencer::readElementNodes(CStringTokenizer& tokenizer, CElement& element) {
    element.id = meshId(nextField(tokenizer));
    for (unsigned i = 0; i < element.nodeCount(); ++i) {
        element.nodes[i] = conditionId(nextField(tokenizer));
    }
}

void CCondModelSequencer::readTubeShape(CStringTokenizer& tokenizer, CShapeExtra& record) {
    for (double* value : {&record.value1, &record.value2}) {
        if (!parseFiniteReal(nextField(tokenizer), *value)) {
            throw FailureToReadException(L"A tube size is not a finite number");
        }
    }
}

// A line with fewer than three fields is skipped without a word; a coordinate that is no
// finite number, or a node id of 0 or beyond what the model's tables hold, ends its line with a
// message.
bool CCondModelSequencer::readNode() {
    if (model == nullptr) {
        return false;
    }
    CStringList header;
    readLinesUntil(header, "<data>");
    CNodeSet* nodes = model->getNodeSet();
    if (!hasFormatAndSize(header) || nodes == nullptr) {
        return false;
    }
    CStringTokenizer tokenizer(",");
    std::string line;
    std::string fields[4];
    while (reader->getLine(line) && !holds(line, "</data>")) {
        tokenizer.setText(line);
        bool given[4];
        for (int i = 0; i < 4; ++i) {
            given[i] = tokenizer.scanToken(fields[i]);
        }
        if (!given[0] || !given[1] || !given[2]) {
            continue;
        }
        double xyz[3] = {0.0, 0.0, 0.0};
        if (!parseFiniteReal(fields[1], xyz[0]) || !parseFiniteReal(fields[2], xyz[1]) ||
            (given[3] && !parseFiniteReal(fields[3], xyz[2]))) {
            messageSink->println(
                L"Error : Failure to read a node. A coordinate in <node> is not a finite number: " +
                quoted(line) + L".");
            continue;
        }
        try {
            const CNode node(meshId(fields[0]), xyz[0], xyz[1], xyz[2]);
            if (nodes->find(node.id) != nullptr) {
                repeatedNodes.add(node.id);
            }
            nodes->add(node.id, node);
        } catch (const MessageException& e) {
            messageSink->println(L"Error : Failure to read a node. " + e.message + L".");
        }
    }
    skipThrough("</node>");
    return true;
}

bool CCondModelSequencer::readElement() {
    if (model == nullptr) {
        return false;
    }
    CStringList header;
    readLinesUntil(header, "<data>");
    CElementSet* elements = model->getElementSet();
    if (!hasFormatAndSize(header) || elements == nullptr) {
        return false;
    }
    ElementScratch scratch;
    CStringTokenizer tokenizer(",");
    std::string line;
    while (reader->getLine(line) && !holds(line, "</data>")) {
        try {
            readElementLine(tokenizer, line, scratch, *elements, model->condition.shapeExtras,
                            repeatedElements);
        } catch (const MessageException& e) {
            refuseElement(e.message + L" in <element>: " + quoted(line) + L".");
        } catch (const std::exception&) {
            refuseElement(L"It cannot be stored in <element>: " + quoted(line) + L".");
        }
    }
    skipThrough("</element>");
    return true;
}

// The component joins the model before its ids are read, so a part that fails later stays
// with what it had.
bool CCondModelSequencer::readPart() {
    if (model == nullptr) {
        return false;
    }
    CStringList header;
    readLinesUntil(header, "<data>");
    std::string idText;
    unsigned size = 0;
    std::int32_t color = 0;
    std::string name;
    if (!header.getValue("Id", idText) || !header.getValue("name", name) ||
        !header.getUInt("size", size) || !header.getHex("color", color) ||
        model->componentGroup == nullptr) {
        return false;
    }
    unsigned id = 0;
    try {
        id = conditionId(idText);
    } catch (const MessageException& e) {
        messageSink->println(L"Error : Failure to read a part. " + e.message + L" in <part>.");
        return false;
    }
    CComponentEntity* part = model->componentGroup->addChild(std::make_unique<CComponentEntity>(
        static_cast<int>(id), CStaticMethod::multiByteToWide(name.c_str())));
    part->setColor(static_cast<COLORREF>(color));
    part->setSecondColor(static_cast<COLORREF>(color));
    std::string refer;
    if (!header.getValue("reffer", refer)) {
        return false;
    }
    if (holds(refer, "node")) {
        part->kind = CComponentEntity::nodePart;
    } else {
        part->kind = CComponentEntity::elementPart;
    }
    std::vector<unsigned>& ids =
        part->kind == CComponentEntity::nodePart ? *part->nodeIds : *part->elementIds;
    const std::size_t count = readIdLines(*reader, part->name, ids);
    skipThrough("</part>");
    if (count != size) {
        messageSink->println(L"Error : The item number of part\"" + part->name +
                             L"\" was not Matched.");
        return false;
    }
    return true;
}
