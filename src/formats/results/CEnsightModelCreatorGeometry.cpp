/*
 * Reads a C-binary EnSight geometry into the model. readGeometry resets the per-file state and
 * readHeader checks the format and the id modes. readPart then repeats over the parts, reading
 * coordinates and element blocks (or a structured grid) into a PartData. addPart turns each
 * PartData into nodes, elements and a component, and records a PartRange that later variable files
 * follow. The first part fixes the byte order, which is kept in byteOrder for the variable files;
 * node and element ids are taken from nextNodeId and nextElementId in file order.
 */
#include "formats/results/CEnsightModelCreator.h"
#include "formats/results/CEnsightPartData.h"
#include "formats/results/CEnsightRecords.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "model/mesh/CElement.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/mesh/CPolyhedronZone.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "platform/TextCodec.h"

#include <numeric>

using ensight::keyOf;
using ensight::startsWith;
using ensight::word;

namespace {

// The first keyword the element word contains decides, so padding and a ghost prefix
// ("g_tria3") do not matter.
enum class Kind { fixed, nsided, nfaced, notDrawn, unknown };

// The nodes per element of the quadratic types, which are not drawn; 0 for any other word.
std::uint32_t notDrawnNodes(const std::string& text);

// Matching is by substring, so "g_hexa8" gives CHexa and Kind::fixed. "hexa20" contains none of
// the drawn keys and falls to notDrawnNodes, which gives 20, so it is Kind::notDrawn. A prototype
// is set only for Kind::fixed.
Kind elementKind(const std::string& text, std::unique_ptr<CElement>& prototype) {
    const auto has = [&text](const char* key) { return text.find(key) != std::string::npos; };
    if (has("point"))
        prototype = std::make_unique<CPoint>();
    else if (has("bar2"))
        prototype = std::make_unique<CRod>();
    else if (has("tria3"))
        prototype = std::make_unique<CTria>();
    else if (has("quad4"))
        prototype = std::make_unique<CQuad>();
    else if (has("nsided"))
        return Kind::nsided;
    else if (has("tetra4"))
        prototype = std::make_unique<CTetra>();
    else if (has("pyramid5"))
        prototype = std::make_unique<CPyram>();
    else if (has("penta6"))
        prototype = std::make_unique<CPenta>();
    else if (has("hexa8"))
        prototype = std::make_unique<CHexa>();
    else if (has("nfaced"))
        return Kind::nfaced;
    else
        return notDrawnNodes(text) > 0 ? Kind::notDrawn : Kind::unknown;
    return Kind::fixed;
}

// Unlike elementKind, this needs the key to equal a name exactly once a "g_" prefix is removed:
// "g_tria6" becomes "tria6" and gives 6.
std::uint32_t notDrawnNodes(const std::string& text) {
    std::string key = keyOf(text);
    if (startsWith(key, "g_"))
        key.erase(0, 2);
    static const std::pair<const char*, std::uint32_t> types[] = {
        {"bar3", 3},       {"tria6", 6},    {"quad8", 8},  {"tetra10", 10},
        {"pyramid13", 13}, {"penta15", 15}, {"hexa20", 20}};
    for (const auto& [name, nodes] : types) {
        if (key == name)
            return nodes;
    }
    return 0;
}

// count words, read only when the file holds them all.
bool readWords(CBinaryFileReader& reader, std::uint64_t count, std::vector<std::uint32_t>& out) {
    // The remaining bytes are checked before resize, so a corrupt count cannot size a huge vector.
    if (!reader.holds(count, word))
        return false;
    out.resize(static_cast<std::size_t>(count));
    return reader.readUInt32s(out.data(), out.size());
}

bool skipWords(CBinaryFileReader& reader, std::uint64_t count) {
    // The skip happens only after holds confirms the words are present, so it never moves past the
    // end of the file.
    return reader.holds(count, word) && reader.skip(count * word);
}

std::uint64_t sum(const std::vector<std::uint32_t>& counts) {
    // Sums in 64 bits so that many 32-bit counts cannot wrap; readWords then checks the total
    // against the bytes left.
    return std::accumulate(counts.begin(), counts.end(), std::uint64_t{0});
}

// An EnSight ASCII file begins with a line of text: a line end inside the first record, with
// no zero byte before it.
bool isText(const unsigned char* record) {
    const auto* end = record + CEnsightModelCreator::recordSize;
    const auto* lineEnd = std::find(record, end, '\n');
    // "C Binary" padded with zero bytes has a zero before any '\n', or no '\n' at all, so it is
    // not taken for text.
    return lineEnd != end && std::find(record, lineEnd, '\0') == lineEnd;
}

// A Fortran binary file wraps every record in its length, 80, in either byte order.
bool isFortran(const unsigned char* record) {
    // The leading four bytes of such a file are the record length, so either order decoding to 80
    // marks it.
    return CBinaryFileReader::decodeUInt32(record, ByteOrder::Big) == 80 ||
           CBinaryFileReader::decodeUInt32(record, ByteOrder::Little) == 80;
}

bool listsIds(const std::string& record) {
    const std::string key = keyOf(record);
    // Ids stand in the file only in the "given" and "ignore" modes; readCoordinates and
    // readElementBlock read over them then, and "off" or "assign" have none.
    return key.find("given") != std::string::npos || key.find("ignore") != std::string::npos;
}

// The polyhedra of the block under the next element ids; the ids of those kept without their
// faces, which one element cannot hold with their nodes, go to faceless.
void addPolyhedra(const CEnsightModelCreator::PartData::Block& block, unsigned base,
                  CComponentEntity& component, CElementSet& elements, unsigned& nextElementId,
                  std::vector<unsigned>& faceless) {
    // Three arrays are walked in step: counts[e] gives the faces of element e, faceSizes advances
    // by that many entries, and nodes advances by what zone.build consumed.
    CPolyhedronZone zone;
    const std::uint32_t* nodes = block.nodes.data();
    const std::uint32_t* faceSizes = block.faceSizes.data();
    for (std::uint32_t e = 0; e < block.count; ++e) {
        const std::uint32_t faces = block.counts[e];
        nodes += zone.build(faces, faceSizes, nodes, base);
        faceSizes += faces;
        // The id is taken and added to the component even when addTo gives no cell, so each
        // polyhedron uses exactly one id.
        const CPolygon* cell = zone.addTo(elements, nextElementId);
        if (faces != 0 && cell != nullptr && !cell->isPolyhedron())
            faceless.push_back(nextElementId);
        component.elementIds->push_back(nextElementId++);
    }
}

// The block's elements under the next element ids, their part-local node numbers moved on by
// base to the model's node ids.
void addElements(CEnsightModelCreator::PartData::Block& block, unsigned base,
                 CComponentEntity& component, CElementSet& elements, unsigned& nextElementId,
                 std::vector<unsigned>& faceless) {
    // base shifts part-local node numbers: for a part whose firstNode is 101, base is 100 and
    // local node 1 becomes node 101.
    const std::uint32_t made = block.made();
    component.elementIds->reserve(component.elementIds->size() + made);
    const std::uint32_t* nodes = block.nodes.data();
    // For fixed types one prototype is refilled with nodes and an id and passed to accept for each
    // element.
    if (block.prototype) {
        CElement& element = *block.prototype;
        const std::uint32_t k = element.nodeCount();
        for (std::uint32_t e = 0; e < made; ++e, nodes += k) {
            for (std::uint32_t j = 0; j < k; ++j)
                element.nodes[j] = nodes[j] + base;
            element.id = nextElementId++;
            element.accept(elements);
            component.elementIds->push_back(element.id);
        }
        return;
    }
    if (block.polyhedra) {
        addPolyhedra(block, base, component, elements, nextElementId, faceless);
        return;
    }
    // Polygons (nsided): element e takes counts[e] consecutive node numbers.
    std::vector<unsigned> ids;
    for (std::uint32_t e = 0; e < made; ++e) {
        const std::uint32_t k = block.counts[e];
        ids.resize(k);
        for (std::uint32_t j = 0; j < k; ++j)
            ids[j] = *nodes++ + base;
        CPolygon polygon;
        polygon.set(k, ids.data());
        polygon.id = nextElementId++;
        elements.addPolygon(polygon.id, polygon, k);
        component.elementIds->push_back(polygon.id);
    }
}

} // namespace

bool CEnsightModelCreator::readGeometry(const std::wstring& path) {
    // The order given here is replaced, since readGeometry(reader, path) sets Big again before the
    // header.
    CBinaryFileReader reader(ByteOrder::Big);
    if (!reader.open(path)) {
        messageSink->println(L"Error : cannot open the geometry file \"" + path + L"\".");
        return false;
    }
    return readGeometry(reader, path);
}

bool CEnsightModelCreator::readGeometry(CBinaryFileReader& reader, const std::wstring& path) {
    // Resetting lets a second geometry start its ids at 1 and report skipped types anew.
    parts.clear();
    skippedTypes.clear();
    nextNodeId = 1;
    nextElementId = 1;
    geometryCut = false;
    byteOrder = ByteOrder::Big;
    reader.setByteOrder(byteOrder);
    std::string record;
    if (!readHeader(reader, path, record))
        return false;
    // Returns true with no parts made; readCase then sees both ids still at 1 and drops the model.
    if (geometryCut) {
        messageSink->println(L"Error : the file \"" + path + L"\" ends inside its header.");
        return true;
    }
    // Parts are read until the file ends (record empty) or "END TIME STEP" is met; first is true
    // only for the first part, which chooses the byte order.
    for (bool first = true; !record.empty() && !startsWith(keyOf(record), "end time step");
         first = false) {
        switch (readPart(reader, record, first, path)) {
        case PartRead::next:
            continue;
        case PartRead::truncated:
            messageSink->println(L"Error : the file \"" + path + L"\" ends inside a part.");
            // True keeps the parts made before the cut one.
            return true;
        case PartRead::stop:
            return true;
        }
    }
    // The records end where an 80-byte record was cut: a block or a part may have begun there.
    // Blanks after the last part are no record.
    if (record.empty() && ensight::endsInsideRecord(reader))
        messageSink->println(L"Error : the file \"" + path + L"\" ends inside a part.");
    return true;
}

// The five header records (after "BEGIN TIME STEP" in a file of several steps) and the
// optional extents; record is then the first part's keyword, or empty. False, with a message,
// for a file that is not C binary; geometryCut where the file ends before the five records.
bool CEnsightModelCreator::readHeader(CBinaryFileReader& reader, const std::wstring& path,
                                      std::string& record) {
    // At most one record is read here; the buffer starts zeroed so the unread tail of a short file
    // holds zeros.
    unsigned char first[recordSize] = {};
    const auto size =
        static_cast<std::size_t>(std::min<std::uint64_t>(recordSize, reader.remaining()));
    // Stays true until the format, two descriptions and both id records have all been read.
    geometryCut = true;
    if (size == 0 || !reader.readBytes(first, size))
        return true;
    const std::string format = keyOf(ensight::recordText(first));
    // A format record without "binary" is rejected only when it is recognisably ASCII or Fortran;
    // otherwise reading goes on as C binary.
    if (format.find("binary") == std::string::npos) {
        const wchar_t* why = isText(first)      ? L"is EnSight ASCII"
                             : isFortran(first) ? L"is Fortran binary"
                                                : nullptr;
        if (why != nullptr) {
            messageSink->println(L"Error : the geometry file \"" + path + L"\" " + why +
                                 L"; only C binary geometry is read.");
            return false;
        }
    }
    // A file shorter than one record cannot hold the header.
    if (size < recordSize)
        return true;
    std::string text;
    // After the format record comes either "BEGIN TIME STEP" or the first description; in the
    // first case one more record is read to reach the description.
    ensight::readRecord(reader, text);
    if (startsWith(keyOf(text), "begin time step"))
        ensight::readRecord(reader, text);
    std::string nodeIds;
    std::string elementIds;
    if (!ensight::readRecord(reader, text) || !ensight::readRecord(reader, nodeIds) ||
        !ensight::readRecord(reader, elementIds))
        return true;
    geometryCut = false;
    nodeIdsListed = listsIds(nodeIds);
    elementIdsListed = listsIds(elementIds);
    // Extents are six words that are read over; if that skip or the next record fails, record is
    // cleared and the part loop does not start.
    if (ensight::readRecord(reader, record) && startsWith(keyOf(record), "extents") &&
        (!reader.skip(6 * word) || !ensight::readRecord(reader, record)))
        record.clear();
    return true;
}

// The first part's counts must fit the file; where they fit in both byte orders, the order
// that gives the smaller part number holds (EnSight numbers parts from 1).
bool CEnsightModelCreator::chooseByteOrder(CBinaryFileReader& reader, const unsigned char* number,
                                           const unsigned char* count, std::uint64_t perCount) {
    // perCount is the number of words each counted item needs: 3 coordinates, plus 1 id when ids
    // are listed. A count of 100 with ids needs 400 words.
    const auto fits = [&](ByteOrder order) {
        const std::uint64_t n = CBinaryFileReader::decodeUInt32(count, order);
        return reader.holds(perCount * n, word);
    };
    const bool big = fits(ByteOrder::Big);
    const bool little = fits(ByteOrder::Little);
    if (!big && !little)
        return false;
    byteOrder = big ? ByteOrder::Big : ByteOrder::Little;
    // Part number bytes 00 00 00 01 give 1 big-endian but 16777216 little-endian, so Big is kept.
    if (big && little &&
        CBinaryFileReader::decodeUInt32(number, ByteOrder::Little) <
            CBinaryFileReader::decodeUInt32(number, ByteOrder::Big))
        byteOrder = ByteOrder::Little;
    reader.setByteOrder(byteOrder);
    return true;
}

// record holds the part keyword on entry and the record after the part on return.
CEnsightModelCreator::PartRead CEnsightModelCreator::readPart(CBinaryFileReader& reader,
                                                              std::string& record, bool first,
                                                              const std::wstring& path) {
    // The part number word, the description record, the kind record ("coordinates" or "block ...")
    // and the first count word: 4 + 80 + 80 + 4 = 168 bytes.
    unsigned char head[word + 2 * recordSize + word];
    if (!reader.readBytes(head, sizeof(head)))
        return PartRead::truncated;
    const unsigned char* number = head;
    const unsigned char* count = head + word + 2 * recordSize;
    const std::string kind = keyOf(ensight::recordText(head + word + recordSize));
    const bool structured = startsWith(kind, "block");
    // Only the first part decides the byte order; later parts decode with the one already chosen.
    if (first && !chooseByteOrder(reader, number, count,
                                  structured ? structuredWordsPerI(kind) : 3 + nodeIdsListed))
        return PartRead::truncated;
    PartData part;
    part.number = CBinaryFileReader::decodeUInt32(number, byteOrder);
    part.description =
        CStaticMethod::trimPadding(platform::decodeNarrow(ensight::recordText(head + word)));
    // For a structured part this is the i dimension, not a node count.
    const std::uint32_t first32 = CBinaryFileReader::decodeUInt32(count, byteOrder);
    PartRead read = PartRead::next;
    if (structured) {
        part.structuredKind = kind;
        part.firstDimension = first32;
        read = readStructured(reader, part, record, path);
    } else {
        part.nodeCount = first32;
        read = readCoordinates(reader, part);
        if (read == PartRead::next)
            read = readElementBlocks(reader, part, record, path);
    }
    // A stopped part is kept as read; a truncated one is dropped without ids.
    if (read != PartRead::truncated)
        addPart(part, path);
    return read;
}

CEnsightModelCreator::PartRead CEnsightModelCreator::readCoordinates(CBinaryFileReader& reader,
                                                                     PartData& part) {
    // The id list is read over first. The coordinates follow as all x, then all y, then all z,
    // which addPart indexes as i, n + i and 2n + i.
    const std::uint64_t n = part.nodeCount;
    if ((nodeIdsListed && !skipWords(reader, n)) || !reader.holds(3 * n, word))
        return PartRead::truncated;
    part.coordinates.resize(3 * static_cast<std::size_t>(n));
    // The result is not checked because holds already confirmed the 3n words.
    reader.readFloat32s(part.coordinates.data(), part.coordinates.size());
    return PartRead::next;
}

// Every element block up to the next part, the end of the step or the end of the file.
CEnsightModelCreator::PartRead CEnsightModelCreator::readElementBlocks(CBinaryFileReader& reader,
                                                                       PartData& part,
                                                                       std::string& record,
                                                                       const std::wstring& path) {
    for (bool first = true;; first = false) {
        // Once its coordinates are whole a part may end with the file, as a part of points
        // alone does; an element type record begun there and cut has cut the part.
        if (!ensight::readRecord(reader, record))
            return first && ensight::endsInsideRecord(reader) ? PartRead::truncated
                                                              : PartRead::next;
        // The next part's keyword or "END TIME STEP" stays in record for readGeometry's loop.
        if (ensight::endsPart(keyOf(record)))
            return PartRead::next;
        const PartRead read = readElementBlock(reader, part, record, path);
        if (read != PartRead::next)
            return read;
    }
}

CEnsightModelCreator::PartRead CEnsightModelCreator::readElementBlock(CBinaryFileReader& reader,
                                                                      PartData& part,
                                                                      const std::string& text,
                                                                      const std::wstring& path) {
    PartData::Block block;
    block.word = keyOf(text);
    const Kind kind = elementKind(text, block.prototype);
    // Stop keeps the blocks already read in this part and ends the geometry.
    if (kind == Kind::unknown) {
        messageSink->println(L"Unknown element type \"" + platform::decodeNarrow(text) + L"\"");
        return PartRead::stop;
    }
    // Listed element ids are read over before the nodes.
    if (!reader.readUInt32(block.count) || (elementIdsListed && !skipWords(reader, block.count)))
        return PartRead::truncated;
    bool whole = false;
    switch (kind) {
    case Kind::notDrawn:
        block.drawn = false;
        // Ten hexa20 elements read over 200 words. The warning comes only when the block was
        // whole, and once per type per geometry file.
        whole = skipWords(reader, std::uint64_t{block.count} * notDrawnNodes(text));
        if (whole && skippedTypes.insert(block.word).second)
            messageSink->println(L"Warnning : elements of the type \"" +
                                 platform::decodeNarrow(block.word) +
                                 L"\" are not drawn; they are read over in \"" + path + L"\".");
        break;
    case Kind::fixed:
        whole = readWords(reader, std::uint64_t{block.count} * block.prototype->nodeCount(),
                          block.nodes);
        break;
    case Kind::nsided:
        // Polygons: node counts per element, then their sum of node numbers.
        whole = readWords(reader, block.count, block.counts) &&
                readWords(reader, sum(block.counts), block.nodes);
        break;
    case Kind::nfaced:
        block.polyhedra = true;
        // Polyhedra: faces per element, nodes per face, then all face nodes; each length comes
        // from the sum before it.
        whole = readWords(reader, block.count, block.counts) &&
                readWords(reader, sum(block.counts), block.faceSizes) &&
                readWords(reader, sum(block.faceSizes), block.nodes);
        break;
    case Kind::unknown:
        break;
    }
    // A block cut anywhere makes readPart drop the whole part.
    if (!whole)
        return PartRead::truncated;
    part.blocks.push_back(std::move(block));
    return PartRead::next;
}

// A part that is read over keeps only its range, so that variable files read over its values.
void CEnsightModelCreator::addPart(PartData& part, const std::wstring& path) {
    // A part that is read over gets firstNode 0, and its blocks firstElement 0, so variable files
    // read over their values without placing them.
    PartRange range{part.number, part.readOver ? 0 : nextNodeId, part.nodeCount, {}};
    if (part.readOver) {
        for (const PartData::Block& block : part.blocks)
            range.blocks.push_back({block.word, block.count, 0, {}});
        parts.push_back(std::move(range));
        return;
    }
    CComponentEntity* component = model->componentGroup->addChild(
        std::make_unique<CComponentEntity>(static_cast<int>(part.number), part.description));
    CNodeSet& nodes = *model->getNodeSet();
    const std::size_t n = part.nodeCount;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned id = nextNodeId++;
        nodes.add(id, CNode(id, part.coordinates[i], part.coordinates[n + i],
                            part.coordinates[2 * n + i]));
    }
    std::vector<unsigned> faceless;
    for (PartData::Block& block : part.blocks) {
        // firstElement stays 0 for a block of undrawn types, so its values are read over.
        BlockRange blockRange{block.word, block.count, 0, {}};
        if (block.drawn) {
            blockRange.firstElement = nextElementId;
            addElements(block, range.firstNode - 1, *component, *model->getElementSet(),
                        nextElementId, faceless);
            // ids then gives each cell of the block its element id, 0 for a blanked cell.
            if (!block.kept.empty())
                blockRange.ids = block.cellIds(blockRange.firstElement);
        }
        range.blocks.push_back(std::move(blockRange));
    }
    parts.push_back(std::move(range));
    // One warning per part, naming how many polyhedra lost their faces and the first one's id.
    if (!faceless.empty())
        messageSink->println(L"Warnning : part " + std::to_wstring(part.number) + L" of \"" + path +
                             L"\" holds polyhedra with more faces than an element keeps (" +
                             std::to_wstring(faceless.size()) + L", the first element " +
                             std::to_wstring(faceless.front()) +
                             L"); each is drawn as one polygon through its nodes, not by its "
                             L"faces.");
}
