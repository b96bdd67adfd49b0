#include "formats/mesh/CNastranModelCreator.h"

#include "formats/mesh/NastranField.h"
#include "formats/mesh/ReadFailureException.h"
#include "foundation/CPostMessage.h"
#include "foundation/CRepeatedIds.h"
#include "foundation/CRgb.h"
#include "foundation/CStaticMethod.h"
#include "foundation/CTextFileReader.h"
#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <memory>

using nastran::lineContent;

namespace {

constexpr unsigned idColumn = 8;
constexpr unsigned propertyColumn = 16;
constexpr unsigned hmIdColumn = 24;
constexpr unsigned hmValueColumn = 32;
constexpr unsigned hmNameWidth = 32;
constexpr unsigned moveFieldsPerLine = 9;

// HyperMesh names and colours every kind of entity (load steps, load collectors, systems, beam
// sections ...) in records of one shape, the kind in the field after the keyword; only the
// records of components name and colour a family.
bool namesComponent(const std::string& line) {
    std::string_view kind;
    if (!nastran::fieldText(lineContent(line), nastran::fieldWidth,
                            hmIdColumn - nastran::fieldWidth, kind)) {
        return false;
    }
    char buffer[nastran::fieldWidth];
    const std::string_view word =
        nastran::cardWord(kind.substr(0, kind.find_first_of(" \t")), buffer);
    return word == "comp" || word == "comps";
}

// An id line of a record carries nothing before its first id but the "$" that keeps it a
// comment (or, as some files write it, blanks).
bool continuesRecord(const std::string& line) {
    const std::string_view label = nastran::trimField(std::string_view(line).substr(0, idColumn));
    return label.empty() || label == "$";
}

bool validId(std::int32_t id) {
    return id >= 0 && static_cast<std::uint32_t>(id) < idTableLimit;
}

template <class T>
CElement* storeAs(CElementSet* set, T* (CElementSet::*add)(unsigned, const T&), unsigned id,
                  const unsigned* nodes) {
    T element;
    element.id = id;
    std::copy_n(nodes, element.nodeCount(), element.nodes);
    return (set->*add)(id, element);
}

} // namespace

CNastranModelCreator::CNastranModelCreator(const std::wstring& path) : CFileModelCreator(path) {}

CNastranModelCreator::~CNastranModelCreator() {
    reader.close();
}

std::unique_ptr<CModel> CNastranModelCreator::create() {
    auto model = std::make_unique<CModel>(CStaticMethod::getFileTitle(fileName));
    // The model is left as a rebuilt tree leaves it: no name, the root called "Root". Its
    // tree is new and empty already, so renaming spares building a second set of stores.
    model->name.clear();
    model->root->name = L"Root";
    if (!read(fileName, model->root.get(), model->componentGroup)) {
        return nullptr;
    }
    return model;
}

bool CNastranModelCreator::appendTo(const std::wstring& path, CModel* model,
                                    std::vector<CComponentEntity*>*) {
    if (model == nullptr || model->root == nullptr) {
        return false;
    }
    auto group = std::make_unique<CBranchGroup>(CStaticMethod::getFileTitle(path));
    if (!read(path, group.get(), group.get())) {
        return false;
    }
    model->root->addChild(std::move(group));
    return true;
}

bool CNastranModelCreator::read(const std::wstring& path, CEntityNode* target,
                                CEntityGroup* componentGroup) {
    if (!reader.open(path)) {
        messageSink->println(L"Cannot open " + path);
        return false;
    }
    if (target == nullptr || componentGroup == nullptr) {
        return false;
    }
    if (target->nodeSet == nullptr) {
        target->setNodeSet(std::make_unique<CNodeSet>());
    }
    if (target->elementSet == nullptr) {
        target->setElementSet(std::make_unique<CBasicElementSet>());
    }
    nodeSet = target->nodeSet.get();
    elementSet = target->elementSet.get();
    clearFamilies();
    repeatedElements.clear();
    repeatedNodes.clear();
    replacedMembers.clear();
    bulkOpen = false;
    holding_ = false;
    try {
        readLines();
    } catch (...) {
        deleteFamilies();
        throw;
    }
    dropReplacedMembers();
    reportRepeatedIds(repeatedElements, repeatedNodes);
    reportCut(path);
    handOverFamilies(componentGroup);
    return true;
}

// An element that a later card replaced belongs to that card's family alone: the family of
// the card it replaced loses the entry that card made, its first entry of the id. Entries of
// $HMMOVE records stay. Done once at the end: a family of millions of members would be
// searched again for every element given twice.
void CNastranModelCreator::dropReplacedMembers() {
    std::sort(replacedMembers.begin(), replacedMembers.end());
    auto run = replacedMembers.begin();
    while (run != replacedMembers.end()) {
        const unsigned familyIndex = run->family;
        const auto end = std::find_if(run, replacedMembers.end(), [familyIndex](const Member& m) {
            return m.family != familyIndex;
        });
        if (CComponentEntity* family = families.find(familyIndex)) {
            dropMembers(*family->elementIds, run, end);
        }
        run = end;
    }
    replacedMembers.clear();
}

// Drops from ids the first entry of each element of the sorted run [first, end), once for
// each time the run names it; a member dropped is marked by the family it no longer names.
void CNastranModelCreator::dropMembers(std::vector<unsigned>& ids, Members::iterator first,
                                       Members::iterator end) {
    const unsigned dropped = ~first->family;
    const auto drops = [first, end, dropped](unsigned id) {
        const auto byElement = [](const Member& m, unsigned element) {
            return m.element < element;
        };
        for (auto at = std::lower_bound(first, end, id, byElement); at != end && at->element == id;
             ++at) {
            if (at->family != dropped) {
                at->family = dropped;
                return true;
            }
        }
        return false;
    };
    std::size_t kept = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (!drops(ids[i])) {
            ids[kept++] = ids[i];
        }
    }
    ids.resize(kept);
}

// Fixed fields give no sign of a cut: a node id cut short still reads as a node id. Only a
// file that opened its bulk data promises the ENDDATA that closes it.
void CNastranModelCreator::reportCut(const std::wstring& path) const {
    if (bulkOpen) {
        messageSink->println(L"Warnning : The file \"" + path +
                             L"\" ends before its ENDDATA; its last card may be cut.");
    }
}

void CNastranModelCreator::readLines() {
    while (nextLine(line_)) {
        readLine(line_);
    }
}

// A line that fails is reported and read over; the rest of the file is still read.
void CNastranModelCreator::readLine(std::string& line) {
    try {
        if (line[0] == '$') {
            if (line.size() < 2 || line[1] != '$') {
                readHyperMeshComment(line);
            }
        } else {
            readCard(line);
        }
    } catch (const MessageException& e) {
        messageSink->println(e.message);
    } catch (const std::exception&) {
        messageSink->println(failureText(line, lineNumber()));
    }
}

bool CNastranModelCreator::nextLine(std::string& line) {
    if (holding_) {
        holding_ = false;
        line.swap(held_);
        return true;
    }
    return reader.readLine(line);
}

void CNastranModelCreator::holdLine(std::string& line) {
    held_.swap(line);
    holding_ = true;
}

// Comment lines may stand anywhere, between a card and its continuation too: a plain one is
// passed over and a HyperMesh record read where it stands.
bool CNastranModelCreator::nextContinuation(std::string& line) {
    while (nextLine(line)) {
        if (line[0] != '$') {
            return true;
        }
        readLine(line);
    }
    return false;
}

std::int32_t CNastranModelCreator::lineNumber() const {
    return static_cast<std::int32_t>(reader.linesRead());
}

void CNastranModelCreator::handOverFamilies(CEntityGroup* componentGroup) {
    families.forEachEntry([this, componentGroup](unsigned i, CComponentEntity* family) {
        families.set(i, nullptr);
        try {
            componentGroup->addChild(std::unique_ptr<CComponentEntity>(family));
        } catch (const std::exception&) {
            delete family;
            messageSink->println(L"Warninng: Cannot match the family No." +
                                 std::wstring(CStaticMethod::uintToWString(i)) + L"\n");
        }
    });
}

void CNastranModelCreator::deleteFamilies() {
    families.forEachEntry([](unsigned, CComponentEntity* family) { delete family; });
    clearFamilies();
}

void CNastranModelCreator::clearFamilies() {
    families.clear();
}

void CNastranModelCreator::readCard(std::string& line) {
    char buffer[nastran::fieldWidth];
    std::string_view written;
    const std::string_view word = nastran::cardWord(line, buffer, &written);
    if (word == "grid") {
        readGrid(line);
    } else if (word == "ctria3") {
        readElement(8, 3, 3, line);
    } else if (word == "cquad4") {
        readElement(8, 4, 4, line);
    } else if (word == "ctetra") {
        readElement(8, 5, 4, line);
    } else if (word == "chexa") {
        readElement(8, 6, 8, line);
    } else if (word == "cpenta") {
        readElement(8, 7, 6, line);
    } else if (word == "crod") {
        readElement(8, 2, 2, line);
    } else if (word == "cweld") {
        readElement(24, 2, 2, line);
    } else if (word == "cpoint") {
        readElement(8, 0, 1, line);
    } else if (word == "begin bu") {
        bulkOpen = true;
    } else if (word.find("enddata") != std::string_view::npos) {
        bulkOpen = false;
    } else if (word.find("cend") != std::string_view::npos ||
               word.find("pshell") != std::string_view::npos) {
        return;
    } else {
        messageSink->println(L"");
        messageSink->println(L"Unknown label. : " +
                             CStaticMethod::multiByteToWide(std::string(written).c_str()));
    }
}

void CNastranModelCreator::readGrid(const std::string& line) {
    const std::string_view content = lineContent(line);
    std::int32_t id = 0;
    nastran::readInteger(content, idColumn, id);
    if (!validId(id)) {
        fail(line);
    }
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    nastran::readReal(content, 24, x);
    nastran::readReal(content, 32, y);
    nastran::readReal(content, 40, z);
    // A field beyond the range of a double reads as infinity: no extent or view can use it.
    const CNode node(static_cast<unsigned>(id), x * scale, y * scale, z * scale);
    if (!std::isfinite(node.x) || !std::isfinite(node.y) || !std::isfinite(node.z)) {
        fail(line);
    }
    if (nodeSet->find(node.id) != nullptr) {
        repeatedNodes.add(node.id);
    }
    nodeSet->add(node.id, node);
}

bool CNastranModelCreator::readElement(unsigned base, int classCode, unsigned nodeCount,
                                       std::string& line) {
    if (nodeCount > maxNodes) {
        return false;
    }
    std::string_view content = lineContent(line);
    std::int32_t id = 0;
    std::int32_t propertyId = -1;
    nastran::readInteger(content, idColumn, id);
    nastran::readInteger(content, propertyColumn, propertyId);
    if (!validId(id) || (propertyId != -1 && !validId(propertyId))) {
        fail(line);
    }
    unsigned k = 2;
    for (unsigned i = 0; i < nodeCount; ++i, ++k) {
        unsigned column = base + nastran::fieldWidth * k;
        if (nastran::isContinuation(content, column)) {
            const std::int32_t cardLine = lineNumber();
            if (!nextContinuation(next_)) {
                throw ReadFailureException(failureText(line, cardLine));
            }
            line.swap(next_);
            content = lineContent(line);
            k = 0;
            column = base;
        }
        if (!nastran::readNodeId(content, column, nodeIds[i])) {
            fail(line);
        }
    }
    if (propertyId != -1) {
        addToFamily(static_cast<unsigned>(propertyId), static_cast<unsigned>(id));
    }
    storeElement(static_cast<unsigned>(id), classCode, propertyId);
    return true;
}

void CNastranModelCreator::storeElement(unsigned id, int classCode, std::int32_t propertyId) {
    if (const CElement* replaced = elementSet->find(id)) {
        repeatedElements.add(id);
        if (replaced->partId >= 0) {
            replacedMembers.push_back({static_cast<unsigned>(replaced->partId), id});
        }
    }
    CElement* stored = nullptr;
    switch (classCode) {
    case 0:
        stored = storeAs(elementSet, &CElementSet::addPoint, id, nodeIds);
        break;
    case 2:
        stored = storeAs(elementSet, &CElementSet::addRod, id, nodeIds);
        break;
    case 3:
        stored = storeAs(elementSet, &CElementSet::addTria, id, nodeIds);
        break;
    case 4:
        stored = storeAs(elementSet, &CElementSet::addQuad, id, nodeIds);
        break;
    case 5:
        stored = storeAs(elementSet, &CElementSet::addTetra, id, nodeIds);
        break;
    case 6:
        stored = storeAs(elementSet, &CElementSet::addHexa, id, nodeIds);
        break;
    case 7:
        stored = storeAs(elementSet, &CElementSet::addPenta, id, nodeIds);
        break;
    default:
        break;
    }
    if (stored != nullptr) {
        stored->partId = propertyId;
    }
}

void CNastranModelCreator::readHyperMeshComment(std::string& line) {
    char buffer[nastran::fieldWidth];
    const std::string_view keyword = nastran::cardWord(std::string_view(line).substr(1, 7), buffer);
    if (keyword == "hmname") {
        if (namesComponent(line)) {
            readHmName(line);
        }
    } else if (keyword == "hmcolor" || keyword == "hwcolor") {
        if (namesComponent(line)) {
            readHmColor(line);
        }
    } else if (keyword == "hmmove") {
        readHmMove(line);
    }
}

// The name runs from column 32 for 32 columns, up to the line end; quotes around it are
// taken off. An unquoted name keeps its blanks but for those that pad the field. A longer
// name (writers, ours too, write names whole) keeps the letters that lie whole in the field,
// read in the encoding of the whole name: a UTF-8 name cut inside a letter would read as
// code page 932 and garble, and a code page 932 one would end in a broken letter.
void CNastranModelCreator::readHmName(const std::string& line) {
    const std::string_view content = lineContent(line);
    std::int32_t id = 0;
    nastran::readInteger(content, hmIdColumn, id);
    const unsigned familyIndex = familyId(id, line);
    if (content.size() <= hmValueColumn) {
        fail(line);
    }
    std::string_view whole = content.substr(hmValueColumn);
    std::size_t inField = std::min<std::size_t>(whole.size(), hmNameWidth);
    const std::size_t open = whole.substr(0, inField).find('"');
    if (open != std::string_view::npos) {
        whole.remove_prefix(open + 1);
        whole = whole.substr(0, whole.find('"'));
        inField -= open + 1;
    }
    std::wstring name = platform::decodeNarrowLeading(whole, inField);
    if (open == std::string_view::npos)
        name = CStaticMethod::trimPadding(name);
    CComponentEntity* family = families.find(familyIndex);
    if (family == nullptr) {
        auto made = std::make_unique<CComponentEntity>(id, L"");
        families.set(familyIndex, made.get());
        family = made.release();
    }
    family->name = name;
}

void CNastranModelCreator::readHmColor(const std::string& line) {
    const std::string_view content = lineContent(line);
    std::int32_t id = 0;
    std::int32_t index = 0;
    nastran::readInteger(content, hmIdColumn, id);
    nastran::readInteger(content, hmValueColumn, index);
    const unsigned familyIndex = familyId(id, line);
    if (CComponentEntity* family = families.find(familyIndex)) {
        family->setColor(paletteColor(index));
    }
}

// The record's id lines are read even for a bad family id, so that they are not taken
// for cards; the HMMOVE line then fails. The line after the record, however full its last
// id line, is read as what it is: a card, or another record.
void CNastranModelCreator::readHmMove(std::string& line) {
    std::int32_t id = 0;
    nastran::readInteger(lineContent(line), idColumn, id);
    const bool valid = validId(id);
    const std::string moveLine = valid ? std::string() : line;
    const std::int32_t moveLineNumber = lineNumber();
    bool ended = false;
    while (!ended && nextLine(line)) {
        if (!continuesRecord(line)) {
            holdLine(line);
            break;
        }
        const std::string_view content = lineContent(line);
        for (unsigned j = 0; j < moveFieldsPerLine && !ended; ++j) {
            std::int32_t elementId = 0;
            if (!nastran::readInteger(content, idColumn + nastran::fieldWidth * j, elementId)) {
                ended = true;
            } else if (valid) {
                try {
                    addToFamily(static_cast<unsigned>(id), static_cast<unsigned>(elementId));
                } catch (const MessageException& e) {
                    messageSink->println(e.message);
                    ended = true;
                }
            }
        }
    }
    if (!valid) {
        throw ReadFailureException(failureText(moveLine, moveLineNumber));
    }
}

void CNastranModelCreator::addToFamily(unsigned propertyId, unsigned elementId) {
    CComponentEntity* family = families.find(propertyId);
    if (family == nullptr) {
        auto made = std::make_unique<CComponentEntity>(static_cast<int>(propertyId), L"");
        families.set(propertyId, made.get());
        family = made.release();
    }
    family->elementIds->push_back(elementId);
}

unsigned CNastranModelCreator::familyId(std::int32_t id, const std::string& line) const {
    if (!validId(id)) {
        fail(line);
    }
    return static_cast<unsigned>(id);
}

std::wstring CNastranModelCreator::failureText(const std::string& line, std::int32_t number) const {
    return lineFailureText(static_cast<std::uint32_t>(number), line);
}

void CNastranModelCreator::fail(const std::string& line) const {
    throw ReadFailureException(failureText(line, lineNumber()));
}
