#include "formats/results/CEnsightModelCreator.h"

#include "foundation/CPostMessage.h"
#include "model/mesh/CElement.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

// One part as read, before anything of it goes into the model: a part that the file does not
// hold whole is dropped entirely.
struct CEnsightModelCreator::PartData {
    std::uint32_t number = 0;
    std::wstring description;
    std::uint32_t nodeCount = 0;
    std::vector<float> coordinates; // all x, then all y, then all z
    // Fixed-size elements use the prototype; polygons (nsided, nfaced) have one node count
    // per element in counts.
    std::unique_ptr<CElement> prototype;
    std::vector<std::uint32_t> counts;
    std::vector<std::uint32_t> nodes;
};

namespace {

constexpr std::size_t word = 4;

std::string recordText(const unsigned char* record) {
    const auto* text = reinterpret_cast<const char*>(record);
    return std::string(text, std::find(text, text + CEnsightModelCreator::recordSize, '\0'));
}

// The first keyword the element word contains decides, so padding and a ghost prefix
// ("g_tria3") do not matter; quadratic words contain none of them.
enum class Block { fixed, nsided, nfaced, unknown };

Block elementBlock(const std::string& text, std::unique_ptr<CElement>& prototype) {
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
        return Block::nsided;
    else if (has("tetra4"))
        prototype = std::make_unique<CTetra>();
    else if (has("pyramid5"))
        prototype = std::make_unique<CPyram>();
    else if (has("penta6"))
        prototype = std::make_unique<CPenta>();
    else if (has("hexa8"))
        prototype = std::make_unique<CHexa>();
    else if (has("nfaced"))
        return Block::nfaced;
    else
        return Block::unknown;
    return Block::fixed;
}

// count words, read only when the file holds them all.
bool readWords(CBinaryFileReader& reader, std::uint64_t count, std::vector<std::uint32_t>& out) {
    if (!reader.holds(count, word))
        return false;
    out.resize(static_cast<std::size_t>(count));
    return reader.readUInt32s(out.data(), out.size());
}

std::uint64_t sum(const std::vector<std::uint32_t>& counts) {
    return std::accumulate(counts.begin(), counts.end(), std::uint64_t{0});
}

// A polyhedron is shown as the polygon of its distinct nodes, in the order its faces name
// them: its block is read whole so that the file stays in step.
bool readPolyhedra(CBinaryFileReader& reader, std::uint32_t count,
                   std::vector<std::uint32_t>& counts, std::vector<std::uint32_t>& nodes) {
    std::vector<std::uint32_t> faces;
    std::vector<std::uint32_t> faceNodes;
    std::vector<std::uint32_t> connectivity;
    if (!readWords(reader, count, faces) || !readWords(reader, sum(faces), faceNodes) ||
        !readWords(reader, sum(faceNodes), connectivity))
        return false;
    counts.assign(count, 0);
    std::size_t face = 0;
    std::size_t next = 0;
    std::unordered_set<std::uint32_t> seen;
    for (std::uint32_t e = 0; e < count; ++e) {
        seen.clear();
        for (std::uint32_t f = 0; f < faces[e]; ++f, ++face) {
            for (std::uint32_t k = 0; k < faceNodes[face]; ++k, ++next) {
                if (seen.insert(connectivity[next]).second) {
                    nodes.push_back(connectivity[next]);
                    ++counts[e];
                }
            }
        }
    }
    return true;
}

} // namespace

bool CEnsightModelCreator::readGeometry(const std::wstring& path) {
    CBinaryFileReader reader(ByteOrder::Big);
    if (!reader.open(path))
        return false;
    return readGeometry(reader, path);
}

bool CEnsightModelCreator::readGeometry(CBinaryFileReader& reader, const std::wstring& path) {
    parts.clear();
    nextNodeId = 1;
    nextElementId = 1;
    byteOrder = ByteOrder::Big;
    reader.setByteOrder(byteOrder);
    if (!reader.skip(headerRecords * recordSize))
        return true;
    for (bool first = true;; first = false) {
        switch (readPart(reader, first)) {
        case PartRead::next:
            continue;
        case PartRead::truncated:
            messageSink->println(L"Error : the file \"" + path + L"\" ends inside a part.");
            return true;
        case PartRead::end:
        case PartRead::unknownType:
            return true;
        }
    }
}

// The first part's node count must leave room for its coordinates and its element header; it
// is tried big-endian, as EnSight writes, then little-endian, as many converters write.
bool CEnsightModelCreator::chooseByteOrder(CBinaryFileReader& reader, const unsigned char* count) {
    for (const ByteOrder order : {ByteOrder::Big, ByteOrder::Little}) {
        const std::uint64_t n = CBinaryFileReader::decodeUInt32(count, order);
        if (reader.holds(3 * n + (recordSize + word) / word, word)) {
            byteOrder = order;
            reader.setByteOrder(order);
            return true;
        }
    }
    return false;
}

CEnsightModelCreator::PartRead CEnsightModelCreator::readPart(CBinaryFileReader& reader,
                                                              bool first) {
    unsigned char keyword[recordSize];
    if (!reader.readBytes(keyword, recordSize))
        return PartRead::end;
    unsigned char head[word + 2 * recordSize + word];
    if (!reader.readBytes(head, sizeof(head)) ||
        (first && !chooseByteOrder(reader, head + word + 2 * recordSize)))
        return PartRead::truncated;
    PartData part;
    part.number = CBinaryFileReader::decodeUInt32(head, byteOrder);
    part.description = platform::decodeNarrow(recordText(head + word));
    part.nodeCount = CBinaryFileReader::decodeUInt32(head + word + 2 * recordSize, byteOrder);
    if (!reader.holds(3 * std::uint64_t{part.nodeCount}, word))
        return PartRead::truncated;
    part.coordinates.resize(3 * std::size_t{part.nodeCount});
    reader.readFloat32s(part.coordinates.data(), part.coordinates.size());
    const PartRead read = readElementBlock(reader, part);
    if (read == PartRead::next)
        addPart(part);
    return read;
}

CEnsightModelCreator::PartRead CEnsightModelCreator::readElementBlock(CBinaryFileReader& reader,
                                                                      PartData& part) const {
    unsigned char type[recordSize];
    std::uint32_t count = 0;
    if (!reader.readBytes(type, recordSize) || !reader.readUInt32(count))
        return PartRead::truncated;
    const std::string text = recordText(type);
    bool whole = false;
    switch (elementBlock(text, part.prototype)) {
    case Block::unknown:
        messageSink->println(L"Unknown element type \"" + platform::decodeNarrow(text) + L"\"");
        return PartRead::unknownType;
    case Block::fixed:
        whole = readWords(reader, std::uint64_t{count} * part.prototype->nodeCount(), part.nodes);
        if (whole)
            part.counts.assign(count, part.prototype->nodeCount());
        break;
    case Block::nsided:
        whole = readWords(reader, count, part.counts) &&
                readWords(reader, sum(part.counts), part.nodes);
        break;
    case Block::nfaced:
        whole = readPolyhedra(reader, count, part.counts, part.nodes);
        break;
    }
    return whole ? PartRead::next : PartRead::truncated;
}

void CEnsightModelCreator::addPart(const PartData& part) {
    PartRange range{part.number, nextNodeId, part.nodeCount, nextElementId,
                    static_cast<unsigned>(part.counts.size())};
    CComponentEntity* component = model->componentGroup->addChild(
        std::make_unique<CComponentEntity>(static_cast<int>(part.number), part.description));
    CNodeSet& nodes = *model->getNodeSet();
    const std::size_t n = part.nodeCount;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned id = nextNodeId++;
        nodes.add(id, CNode(id, part.coordinates[i], part.coordinates[n + i],
                            part.coordinates[2 * n + i]));
    }
    CElementSet& elements = *model->getElementSet();
    const unsigned base = range.firstNode - 1;
    std::vector<unsigned> ids;
    std::size_t next = 0;
    component->elementIds->reserve(part.counts.size());
    for (const std::uint32_t k : part.counts) {
        ids.resize(k);
        for (std::uint32_t j = 0; j < k; ++j)
            ids[j] = part.nodes[next++] + base;
        const unsigned id = nextElementId++;
        if (part.prototype) {
            std::copy(ids.begin(), ids.end(), part.prototype->nodes);
            part.prototype->id = id;
            part.prototype->accept(elements);
        } else {
            CPolygon polygon;
            polygon.set(k, ids.data());
            polygon.id = id;
            elements.addPolygon(id, polygon, k);
        }
        component->elementIds->push_back(id);
    }
    parts.push_back(range);
}
