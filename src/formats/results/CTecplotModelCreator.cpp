#include "formats/results/CTecplotModelCreator.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/CStringTokenizer.h"
#include "foundation/MessageException.h"
#include "model/mesh/CElement.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "platform/NumberParse.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>

namespace {

// Calls field(text) for every field of text split at each delimiter outside double quotes,
// as the tokenizer without collapsing splits: two delimiters in a row enclose an empty field
// and a delimiter at the end opens none. Stops early when field answers false.
template <class F> void forEachField(std::string_view text, char delimiter, F field) {
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = position;
        bool quoted = false;
        for (; position < text.size(); ++position) {
            const char c = text[position];
            if (c == '"')
                quoted = !quoted;
            if (!quoted && c == delimiter)
                break;
        }
        if (!field(text.substr(start, position - start)))
            return;
        if (position < text.size())
            ++position;
    }
}

// Values are kept in single precision; a decimal beyond its range becomes an infinity
// rather than an undefined conversion.
double singlePrecision(std::string_view field) {
    const double value = platform::parseDecimal(field).value;
    constexpr double roundsToInfinity = 0x1.ffffffp+127;
    if (value >= roundsToInfinity)
        return std::numeric_limits<float>::infinity();
    if (value <= -roundsToInfinity)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

bool isBlank(std::string_view line) {
    return CStaticMethod::trimView(line).empty();
}

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
}

// Calls field(text) for every run of characters between separators (blanks, tabs, commas,
// line ends), so that no run of separators makes an empty field. Stops early when field
// answers false.
template <class F> void forEachWord(std::string_view text, F field) {
    std::size_t position = 0;
    for (;;) {
        while (position < text.size() && isSeparator(text[position]))
            ++position;
        if (position == text.size())
            return;
        const std::size_t start = position;
        while (position < text.size() && !isSeparator(text[position]))
            ++position;
        if (!field(text.substr(start, position - start)))
            return;
    }
}

// Data lines begin with a number; header lines (DT=(...), AUXDATA, a title) do not.
bool isDataLine(std::string_view line) {
    const std::string_view text = CStaticMethod::trimView(line);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i < text.size() && text[i] == '.')
        ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// The end of the value that starts at position: a quoted text, a parenthesised list or a word.
std::size_t valueEnd(std::string_view line, std::size_t position) {
    if (position < line.size() && (line[position] == '"' || line[position] == '(')) {
        const char close = line[position] == '"' ? '"' : ')';
        const std::size_t found = line.find(close, position + 1);
        return found == std::string_view::npos ? line.size() : found + 1;
    }
    bool quoted = false;
    for (; position < line.size(); ++position) {
        if (line[position] == '"')
            quoted = !quoted;
        else if (!quoted && isSeparator(line[position]))
            break;
    }
    return position;
}

// The keyword = value pairs of a zone line, keys lower-cased, quotes taken off the values; the
// first of two equal keys holds. Words that are not keywords ("ZONE") are passed over.
std::map<std::string, std::string> zoneKeywords(std::string_view line) {
    std::map<std::string, std::string> keywords;
    std::size_t position = 0;
    while (position < line.size()) {
        while (position < line.size() && isSeparator(line[position]))
            ++position;
        const std::size_t keyStart = position;
        while (position < line.size() &&
               (std::isalnum(static_cast<unsigned char>(line[position])) || line[position] == '_'))
            ++position;
        const std::string key(line.substr(keyStart, position - keyStart));
        while (position < line.size() && (line[position] == ' ' || line[position] == '\t'))
            ++position;
        if (key.empty()) {
            position = std::max(valueEnd(line, position), position + 1);
            continue;
        }
        if (position == line.size() || line[position] != '=')
            continue;
        ++position;
        while (position < line.size() && (line[position] == ' ' || line[position] == '\t'))
            ++position;
        const std::size_t end = valueEnd(line, position);
        const std::string value(line.substr(position, end - position));
        keywords.emplace(CStaticMethod::toLower(key), CStaticMethod::unquote(value));
        position = end;
    }
    return keywords;
}

// The ranges of variable numbers that VARLOCATION=([3-4,6]=CELLCENTERED, [5]=NODAL) places
// at the cells.
std::vector<std::pair<unsigned, unsigned>> cellCentredOf(const std::string& value) {
    std::vector<std::pair<unsigned, unsigned>> ranges;
    for (std::size_t open = value.find('['); open != std::string::npos;
         open = value.find('[', open + 1)) {
        const std::size_t close = value.find(']', open);
        if (close == std::string::npos)
            break;
        const std::size_t equals = value.find('=', close);
        if (equals == std::string::npos ||
            !CStaticMethod::toLower(
                 std::string(CStaticMethod::trimView(std::string_view(value).substr(equals + 1))))
                 .starts_with("cellcentered"))
            continue;
        forEachWord(std::string_view(value).substr(open + 1, close - open - 1),
                    [&ranges](std::string_view item) {
                        const platform::Long32Result low = platform::parseLong32(item);
                        const std::size_t dash = item.find('-', low.length);
                        const platform::Long32Result high =
                            dash == std::string_view::npos
                                ? low
                                : platform::parseLong32(item.substr(dash + 1));
                        if (low.value > 0 && high.value >= low.value)
                            ranges.emplace_back(low.value, high.value);
                        return true;
                    });
    }
    return ranges;
}

std::unique_ptr<CElement> elementOf(const std::string& word) {
    if (word == "brick")
        return std::make_unique<CHexa>();
    if (word == "tetrahedron")
        return std::make_unique<CTetra>();
    if (word == "quadrilateral")
        return std::make_unique<CQuad>();
    if (word == "triangle")
        return std::make_unique<CTria>();
    return nullptr;
}

// A count keyword's value: a whole decimal number of at least 0.
std::optional<std::uint32_t> countOf(const std::map<std::string, std::string>& keywords,
                                     const char* key, const char* longKey) {
    auto found = keywords.find(key);
    if (found == keywords.end())
        found = keywords.find(longKey);
    if (found == keywords.end())
        return std::nullopt;
    const std::string_view text = CStaticMethod::trimView(found->second);
    const platform::Long32Result number = platform::parseLong32(text);
    if (number.length == 0 || number.length != text.size() || number.rangeError || number.value < 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(number.value);
}

} // namespace

CTecplotModelCreator::CTecplotModelCreator(const std::wstring& path) : CFileModelCreator(path) {}

CTecplotModelCreator::~CTecplotModelCreator() = default;

std::unique_ptr<CModel> CTecplotModelCreator::create() {
    if (!reader.open(fileName))
        return nullptr;
    auto made = std::make_unique<CModel>(fileName, CStaticMethod::getFileTitle(fileName));
    model = made.get();
    read();
    made->hasResults = true;
    return made;
}

bool CTecplotModelCreator::appendTo(const std::wstring&, CModel*, std::vector<CComponentEntity*>*) {
    return false;
}

void CTecplotModelCreator::read() {
    CComponentEntity* component =
        model->componentGroup->addChild(std::make_unique<CComponentEntity>(L"tecplot"));
    reader.readLine();
    std::vector<std::string> names;
    std::vector<unsigned> numbers;
    const unsigned blocks = readVariables(reader.readLine(), names, &numbers);
    const Zone zone = readZone(reader.readLine());
    if (!zone.blank)
        throw MessageException(L"Unknown Element Type.");
    if (zone.pointPacking && !zone.counted())
        throw MessageException(L"Point packing (F=FEPOINT, DATAPACKING=POINT) is read only when "
                               L"the zone line gives N= and E=.");
    pending_ = reader.getLine(line_) && zone.counted() && isDataLine(line_);
    if (zone.pointPacking)
        readPointData(*zone.nodes, blocks, names);
    else
        readBlockData(zone, blocks, names, numbers);
    elementSet = readElements(*zone.blank, zone.counted() ? *zone.elements : UINT32_MAX);
    for (unsigned id = elementSet->lowest(); id < elementSet->end(); ++id)
        component->elementIds->push_back(id);
    if (zone.counted())
        reportCounts(zone);
}

unsigned CTecplotModelCreator::readVariables(const std::string& line,
                                             std::vector<std::string>& names,
                                             std::vector<unsigned>* numbers) const {
    CStringTokenizer fields(line, ",");
    unsigned blocks = 1;
    fields.nextToken();
    std::string field;
    for (unsigned number = 2; fields.scanToken(field); ++number) {
        const std::string word = CStaticMethod::trim(CStaticMethod::toLower(field));
        if (word == "y" || word == "z") {
            ++blocks;
        } else {
            names.push_back(CStaticMethod::unquote(field));
            if (numbers != nullptr)
                numbers->push_back(number);
        }
    }
    return blocks;
}

bool CTecplotModelCreator::Zone::atCells(unsigned variable) const {
    return std::any_of(cellCentred.begin(), cellCentred.end(), [variable](const auto& range) {
        return range.first <= variable && variable <= range.second;
    });
}

// Keywords hold wherever they stand; a zone line without ET= or ZONETYPE= names its element
// type in its fourth comma field, after the first "=", as the files of this reader always did.
CTecplotModelCreator::Zone CTecplotModelCreator::readZone(const std::string& line) const {
    const std::map<std::string, std::string> keywords = zoneKeywords(line);
    Zone zone;
    const auto keyword = [&keywords](const char* key) {
        const auto found = keywords.find(key);
        return found == keywords.end() ? std::string()
                                       : CStaticMethod::toLower(CStaticMethod::trim(found->second));
    };
    std::string word = keyword("et");
    if (word.empty())
        word = keyword("zonetype");
    if (word.starts_with("fe"))
        word.erase(0, 2);
    if (word.empty()) {
        CStringTokenizer fields(line, ",");
        std::string field;
        fields.skipTokens(3, field);
        CStringTokenizer parts(field, "=");
        parts.nextToken();
        word = CStaticMethod::toLower(CStaticMethod::trim(parts.nextToken()));
    }
    zone.blank = elementOf(word);
    std::string packing = keyword("f");
    if (packing.empty())
        packing = keyword("datapacking");
    zone.pointPacking = packing == "fepoint" || packing == "point";
    zone.nodes = countOf(keywords, "n", "nodes");
    zone.elements = countOf(keywords, "e", "elements");
    const auto location = keywords.find("varlocation");
    if (location != keywords.end())
        zone.cellCentred = cellCentredOf(location->second);
    return zone;
}

bool CTecplotModelCreator::nextLine() {
    if (pending_) {
        pending_ = false;
        return true;
    }
    return reader.getLine(line_);
}

bool CTecplotModelCreator::skipBlankLines() {
    while (nextLine()) {
        if (!isBlank(line_))
            return true;
    }
    return false;
}

// A variable at the cells has one value an element; its block ends after E numbers.
void CTecplotModelCreator::readBlockData(const Zone& zone, unsigned blocks,
                                         const std::vector<std::string>& names,
                                         const std::vector<unsigned>& numbers) {
    nodeSet = zone.counted() ? readCountedNodes(blocks, *zone.nodes) : readNodes(blocks);
    const unsigned end = zone.counted() ? *zone.nodes + 1 : nodeSet->end();
    CValueSetCollection* values =
        model->root->setValueSetCollection(std::make_unique<CValueSetCollection>());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool atCells = zone.counted() && zone.atCells(numbers[i]);
        CValueSet* set = readValueSet(names[i], atCells ? *zone.elements + 1 : end);
        if (set == nullptr)
            continue;
        if (atCells)
            set->location = CValueSet::perElement;
        values->add(set);
    }
}

// A coordinate block ends at a line of at most one character, so a line holding a single
// digit ends it as a blank line does: files of this kind put nothing else there.
CNodeSet* CTecplotModelCreator::readNodes(unsigned blocks) {
    CNodeSet* nodes = model->getNodeSet();
    for (unsigned block = 0; block < blocks; ++block) {
        unsigned id = 1;
        while (nextLine()) {
            const std::string_view trimmed = CStaticMethod::trimView(line_);
            if (trimmed.size() <= 1)
                break;
            readNodeLine(nodes, id, trimmed, block, UINT32_MAX);
        }
    }
    return nodes;
}

// With the node count known, a block ends after the line that completes it, so blocks need
// no blank line between them; a blank line still ends a block that falls short.
CNodeSet* CTecplotModelCreator::readCountedNodes(unsigned blocks, std::uint32_t count) {
    CNodeSet* nodes = model->getNodeSet();
    for (unsigned block = 0; block < blocks && count > 0 && skipBlankLines(); ++block) {
        unsigned id = 1;
        do {
            readNodeLine(nodes, id, CStaticMethod::trimView(line_), block, count);
        } while (id <= count && nextLine() && !isBlank(line_));
    }
    return nodes;
}

void CTecplotModelCreator::readNodeLine(CNodeSet* nodes, unsigned& id, std::string_view line,
                                        unsigned block, unsigned last) {
    forEachField(line, ' ', [&](std::string_view field) {
        const double value = singlePrecision(field);
        CNode* node = nullptr;
        if (block == 0) {
            node = id <= last ? nodes->add(id, CNode(id, value, 0.0, 0.0)) : nullptr;
        } else {
            node = nodes->find(id);
            if (node != nullptr && block == 1)
                node->y = value;
            else if (node != nullptr && block == 2)
                node->z = value;
        }
        ++id;
        return node != nullptr;
    });
}

CValueSet* CTecplotModelCreator::readValueSet(const std::string& name, unsigned end) {
    auto values =
        std::make_unique<CAutoFloatValueSet>(CStaticMethod::multiByteToWide(name.c_str()));
    try {
        unsigned index = 1;
        bool found = skipBlankLines();
        while (found) {
            readValueLine(values.get(), index, line_);
            found = !isBlank(line_) && index < end && nextLine();
        }
    } catch (const std::exception&) {
        return nullptr;
    }
    return values.release();
}

void CTecplotModelCreator::readValueLine(CAutoFloatValueSet* values, unsigned& index,
                                         std::string_view line) {
    forEachField(CStaticMethod::trimView(line), ' ', [&](std::string_view field) {
        values->setValue(index++, singlePrecision(field));
        return true;
    });
}

// Point packing: every node's coordinates and values in turn, as many to a line as the writer
// chose, until the zone's nodes are read.
void CTecplotModelCreator::readPointData(std::uint32_t count, unsigned blocks,
                                         const std::vector<std::string>& names) {
    nodeSet = model->getNodeSet();
    std::vector<std::unique_ptr<CAutoFloatValueSet>> sets;
    for (const std::string& name : names)
        sets.push_back(
            std::make_unique<CAutoFloatValueSet>(CStaticMethod::multiByteToWide(name.c_str())));
    const std::size_t columns = blocks + names.size();
    unsigned id = 1;
    std::size_t column = 0;
    CNode* node = nullptr;
    while (id <= count && nextLine()) {
        forEachWord(line_, [&](std::string_view field) {
            const double value = singlePrecision(field);
            if (column == 0)
                node = nodeSet->add(id, CNode(id, value, 0.0, 0.0));
            else if (column == 1 && column < blocks && node != nullptr)
                node->y = value;
            else if (column == 2 && column < blocks && node != nullptr)
                node->z = value;
            else if (column >= blocks)
                sets[column - blocks]->setValue(id, value);
            if (++column == columns) {
                column = 0;
                ++id;
            }
            return id <= count;
        });
    }
    CValueSetCollection* values =
        model->root->setValueSetCollection(std::make_unique<CValueSetCollection>());
    for (auto& set : sets)
        values->add(set.release());
}

CElementSet* CTecplotModelCreator::readElements(CElement& blank, std::uint32_t count) {
    CElementSet* elements = model->getElementSet();
    bool found = count > 0 && skipBlankLines();
    unsigned id = 1;
    std::uint32_t lines = 0;
    while (found) {
        if (readElementLine(id, line_, blank, elements))
            ++id;
        found = ++lines < count && nextLine() && !isBlank(line_);
    }
    return elements;
}

// Node ids stand apart by runs of blanks, tabs or commas; blanks before the first (as
// Fortran writes its columns) are no empty field.
bool CTecplotModelCreator::readElementLine(unsigned id, std::string_view line, CElement& blank,
                                           CElementSet* elements) {
    const unsigned count = blank.nodeCount();
    std::fill_n(blank.nodes, count, 0u);
    unsigned k = 0;
    forEachWord(line, [&](std::string_view field) {
        blank.nodes[k++] = static_cast<unsigned>(platform::parseLong32(field).value);
        return k < count;
    });
    blank.id = id;
    blank.accept(*elements);
    return elements->find(id) != nullptr;
}

// A zone whose counts the file does not meet is read as far as it goes, and says so.
void CTecplotModelCreator::reportCounts(const Zone& zone) const {
    const unsigned nodes = nodeSet->end() > 0 ? nodeSet->end() - 1 : 0;
    const unsigned elements = elementSet->end() > 0 ? elementSet->end() - 1 : 0;
    if (nodes == *zone.nodes && elements == *zone.elements)
        return;
    messageSink->println(L"Warnning : the zone declares " + std::to_wstring(*zone.nodes) +
                         L" nodes and " + std::to_wstring(*zone.elements) + L" elements; " +
                         std::to_wstring(nodes) + L" nodes and " + std::to_wstring(elements) +
                         L" elements are read.");
}
