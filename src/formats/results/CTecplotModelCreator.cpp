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

// Only the last line of a file can lack its line end (a file cut between CR and LF keeps
// the CR).
bool hasLineEnd(std::string_view line) {
    return !line.empty() && (line.back() == '\n' || line.back() == '\r');
}

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
}

// The next run of characters between separators (blanks, tabs, commas, line ends) at or after
// position into word, position then just after it; false when only separators are left.
bool nextWord(std::string_view text, std::size_t& position, std::string_view& word) {
    while (position < text.size() && isSeparator(text[position]))
        ++position;
    if (position == text.size())
        return false;
    const std::size_t start = position;
    while (position < text.size() && !isSeparator(text[position]))
        ++position;
    word = text.substr(start, position - start);
    return true;
}

// Calls field(text) for every run of characters between separators, so that no run of
// separators makes an empty field. Stops early when field answers false.
template <class F> void forEachWord(std::string_view text, F field) {
    std::size_t position = 0;
    std::string_view word;
    while (nextWord(text, position, word)) {
        if (!field(word))
            return;
    }
}

// The words of a line, up to most.
unsigned wordCount(std::string_view text, unsigned most) {
    unsigned count = 0;
    forEachWord(text, [&](std::string_view) { return ++count < most; });
    return count;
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

// A zone record begins with the word ZONE (any letter case); ZONETYPE= and the like continue
// one. Data lines begin with a blank, a sign or a digit, so most are told at their first
// character that stands.
bool isZoneLine(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    const std::string_view text = line.substr(i);
    if (text.size() < 4 || (text[0] != 'z' && text[0] != 'Z'))
        return false;
    for (std::size_t k = 1; k < 4; ++k) {
        if (std::tolower(static_cast<unsigned char>(text[k])) != "zone"[k])
            return false;
    }
    return text.size() == 4 ||
           !(std::isalnum(static_cast<unsigned char>(text[4])) || text[4] == '_');
}

// Calls name(text) for every name of a list apart by blanks, tabs or commas; a name in double
// quotes keeps its blanks and commas, and its quotes.
template <class F> void forEachName(std::string_view text, F name) {
    std::size_t position = 0;
    for (;;) {
        while (position < text.size() && isSeparator(text[position]))
            ++position;
        if (position == text.size())
            return;
        const std::size_t end = std::max(valueEnd(text, position), position + 1);
        name(text.substr(position, end - position));
        position = end;
    }
}

// Whether a comma outside double quotes parts the text.
bool hasComma(std::string_view text) {
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            return true;
    }
    return false;
}

using Role = CTecplotModelCreator::Variable::Role;

Role roleOf(const std::string& name) {
    const std::string word = CStaticMethod::toLower(CStaticMethod::trim(name));
    if (word == "x")
        return Role::x;
    if (word == "y")
        return Role::y;
    if (word == "z")
        return Role::z;
    return Role::value;
}

void place(CNode& node, Role role, double value) {
    if (role == Role::x)
        node.x = value;
    else if (role == Role::y)
        node.y = value;
    else if (role == Role::z)
        node.z = value;
}

// The block that makes the nodes gives them their ids; later blocks fill only those nodes.
CNode* placeCoordinate(CNodeSet& nodes, unsigned id, Role role, double value, bool makesNodes) {
    CNode* node = makesNodes ? nodes.add(id, CNode(id, 0.0, 0.0, 0.0)) : nodes.find(id);
    if (node != nullptr)
        place(*node, role, value);
    return node;
}

std::unique_ptr<CAutoFloatValueSet> valueSetNamed(const std::string& name) {
    return std::make_unique<CAutoFloatValueSet>(CStaticMethod::multiByteToWide(name.c_str()));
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

// A zone of which no node is read keeps neither its elements nor its values: they stand on
// nothing, and a model that keeps nothing is said to be empty by the load.
void CTecplotModelCreator::read() {
    CComponentEntity* component =
        model->componentGroup->addChild(std::make_unique<CComponentEntity>(L"tecplot"));
    reader.readLine();
    const std::vector<Variable> variables = readVariables(reader.readLine());
    const Zone zone = readZone(reader.readLine());
    if (!zone.blank)
        throw MessageException(L"Unknown Element Type.");
    if (zone.pointPacking && !zone.counted())
        throw MessageException(L"Point packing (F=FEPOINT, DATAPACKING=POINT) is read only when "
                               L"the zone line gives N= and E=.");
    if (reader.getLine(line_)) {
        atZone_ = isZoneLine(line_);
        pending_ = !atZone_ && zone.counted() && isDataLine(line_);
    }
    nodeSet = model->getNodeSet();
    CValueSetCollection* values =
        model->root->setValueSetCollection(std::make_unique<CValueSetCollection>());
    if (zone.pointPacking)
        readPointData(zone, variables, *values);
    else if (zone.counted())
        readCountedBlocks(zone, variables, *values);
    else
        readBlocks(variables, *values);
    elementSet = model->getElementSet();
    if (nodeSet->end() == 0)
        model->root->setValueSetCollection(std::make_unique<CValueSetCollection>());
    else
        readElements(zone);
    for (unsigned id = elementSet->lowest(); id < elementSet->end(); ++id)
        component->elementIds->push_back(id);
    if (zone.counted())
        reportCounts(zone);
    reportFurtherZones();
}

// An unquoted name between commas is kept whole, as the value set's name; names in quotes,
// and names of a list without commas, are taken one by one. A coordinate named twice is read
// into nothing the second time.
std::vector<CTecplotModelCreator::Variable>
CTecplotModelCreator::readVariables(const std::string& line) const {
    const std::string_view text(line);
    const std::size_t equals = text.substr(0, text.find_first_of("\",")).find('=');
    const std::string_view names =
        equals == std::string_view::npos ? text : text.substr(equals + 1);
    const bool commas = hasComma(names);
    std::vector<Variable> variables;
    bool taken[3] = {false, false, false};
    const auto add = [&variables, &taken](std::string name) {
        Role role = roleOf(name);
        if (role != Role::value) {
            bool& once = taken[static_cast<unsigned>(role)];
            role = once ? Role::none : role;
            once = true;
        }
        variables.push_back({std::move(name), role});
    };
    forEachField(names, ',', [&](std::string_view field) {
        if (commas && field.find('"') == std::string_view::npos)
            add(std::string(field));
        else
            forEachName(field, [&add](std::string_view name) {
                add(CStaticMethod::unquote(std::string(name)));
            });
        return true;
    });
    if (variables.empty())
        variables.emplace_back();
    if (!taken[static_cast<unsigned>(Role::x)] && variables.front().role == Role::value)
        variables.front().role = Role::x;
    return variables;
}

bool CTecplotModelCreator::Zone::atCells(unsigned variable) const {
    return std::any_of(cellCentred.begin(), cellCentred.end(), [variable](const auto& range) {
        return range.first <= variable && variable <= range.second;
    });
}

// Keywords hold wherever they stand. A zone line without ET= or ZONETYPE= names its element
// type by place: the text after the first "=" of its fourth comma field, where the reader's own
// layout (ZONE T="z", N=8, E=1, ET=BRICK) has it whatever the keyword.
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
    offset_ = std::string::npos;
    if (pending_) {
        pending_ = false;
    } else {
        if (atZone_ || !reader.getLine(line_))
            return false;
        atZone_ = isZoneLine(line_);
        if (atZone_)
            return false;
    }
    offset_ = 0;
    return true;
}

bool CTecplotModelCreator::skipBlankLines() {
    while (nextLine()) {
        if (!isBlank(line_))
            return true;
    }
    return false;
}

bool CTecplotModelCreator::cutShort(std::string_view word, bool zoneGoesOn) const {
    return zoneGoesOn && word.data() + word.size() == line_.data() + line_.size() &&
           !hasLineEnd(line_);
}

// Without counts a block ends at a blank line; the first coordinate block makes the nodes,
// and a value block ends when every node has a value (before any node, at a blank line).
void CTecplotModelCreator::readBlocks(const std::vector<Variable>& variables,
                                      CValueSetCollection& values) {
    bool nodesMade = false;
    for (const Variable& variable : variables) {
        if (variable.isCoordinate()) {
            readCoordinateBlock(variable.role, !nodesMade);
            nodesMade = true;
        } else if (auto set = readValueSet(variable.name,
                                           nodeSet->end() > 0 ? nodeSet->end() : UINT32_MAX)) {
            values.add(set.release());
        }
    }
}

// A coordinate block ends at a line of at most one character, so a line holding a single
// digit ends it as a blank line does: files of this layout put nothing else there.
void CTecplotModelCreator::readCoordinateBlock(Variable::Role role, bool makesNodes) {
    unsigned id = 1;
    while (nextLine()) {
        const std::string_view trimmed = CStaticMethod::trimView(line_);
        if (trimmed.size() <= 1)
            break;
        readNodeLine(id, trimmed, role, makesNodes);
    }
}

void CTecplotModelCreator::readNodeLine(unsigned& id, std::string_view line, Variable::Role role,
                                        bool makesNodes) {
    forEachWord(line, [&](std::string_view field) {
        return placeCoordinate(*nodeSet, id++, role, singlePrecision(field), makesNodes) != nullptr;
    });
}

// A value set whose block cannot be read to its end is dropped; the next block starts where
// this one stopped.
std::unique_ptr<CAutoFloatValueSet> CTecplotModelCreator::readValueSet(const std::string& name,
                                                                       unsigned end) {
    auto values = valueSetNamed(name);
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
    return values;
}

// A line is stored whole: its surplus lands above the highest node id.
void CTecplotModelCreator::readValueLine(CAutoFloatValueSet* values, unsigned& index,
                                         std::string_view line) {
    forEachWord(line, [&](std::string_view field) {
        values->setValue(index++, singlePrecision(field));
        return true;
    });
}

// Hands the next count numbers of the zone to store(k, value), k counting from 1, wherever
// the lines break: a block may begin on the line where the one before it ends. Lines without
// a number before the first are read over; one after it (a blank line) ends a block that
// falls short, as writers that end blocks with a blank line mean it. endsZone: nothing of the
// zone follows the block.
template <class Store>
std::uint32_t CTecplotModelCreator::readNumbers(std::uint32_t count, bool endsZone, Store store) {
    std::uint32_t k = 0;
    std::string_view word;
    while (k < count) {
        if (offset_ == std::string::npos && !nextLine())
            break;
        const bool lineStarts = offset_ == 0;
        if (nextWord(line_, offset_, word)) {
            if (cutShort(word, !endsZone || k + 1 < count))
                break;
            store(++k, singlePrecision(word));
            continue;
        }
        offset_ = std::string::npos;
        if (lineStarts && k > 0)
            break;
    }
    return k;
}

// With counts every block is counted in the one stream of numbers: N a node variable, E one
// at the cells. A value set that cannot be filled is dropped.
void CTecplotModelCreator::readCountedBlocks(const Zone& zone,
                                             const std::vector<Variable>& variables,
                                             CValueSetCollection& values) {
    bool nodesMade = false;
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const Variable& variable = variables[i];
        const bool endsZone = i + 1 == variables.size() && *zone.elements == 0;
        if (variable.isCoordinate()) {
            const bool makes = !nodesMade;
            nodesMade = true;
            readNumbers(*zone.nodes, endsZone, [&](std::uint32_t id, double value) {
                placeCoordinate(*nodeSet, id, variable.role, value, makes);
            });
            continue;
        }
        const bool atCells = zone.atCells(static_cast<unsigned>(i + 1));
        auto set = valueSetNamed(variable.name);
        try {
            readNumbers(atCells ? *zone.elements : *zone.nodes, endsZone,
                        [&set](std::uint32_t index, double value) { set->setValue(index, value); });
        } catch (const std::exception&) {
            continue;
        }
        if (atCells)
            set->location = CValueSet::perElement;
        values.add(set.release());
    }
}

// Point packing: every node's numbers in the order of the variables, as many to a line as the
// writer chose, until the zone's nodes are read. A node is made once its numbers are read: the
// one whose numbers a cut line leaves short gives nothing, as its place is not known, while
// one that a whole last line leaves short keeps what it has.
void CTecplotModelCreator::readPointData(const Zone& zone, const std::vector<Variable>& variables,
                                         CValueSetCollection& values) {
    const std::uint32_t count = *zone.nodes;
    std::vector<std::unique_ptr<CAutoFloatValueSet>> sets(variables.size());
    for (std::size_t i = 0; i < variables.size(); ++i) {
        if (!variables[i].isCoordinate())
            sets[i] = valueSetNamed(variables[i].name);
    }
    unsigned id = 1;
    std::vector<double> row;
    const auto store = [&] {
        CNode* node = nodeSet->add(id, CNode(id, 0.0, 0.0, 0.0));
        for (std::size_t column = 0; column < row.size(); ++column) {
            if (sets[column] != nullptr)
                sets[column]->setValue(id, row[column]);
            else if (node != nullptr)
                place(*node, variables[column].role, row[column]);
        }
        row.clear();
        ++id;
    };
    bool cut = false;
    while (id <= count && !cut && nextLine()) {
        forEachWord(line_, [&](std::string_view field) {
            const bool last = id == count && row.size() + 1 == variables.size();
            if (cutShort(field, !last || *zone.elements > 0))
                return false;
            row.push_back(singlePrecision(field));
            if (row.size() == variables.size())
                store();
            return id <= count;
        });
        cut = !hasLineEnd(line_);
    }
    if (!row.empty() && !cut)
        store();
    for (auto& set : sets) {
        if (set != nullptr)
            values.add(set.release());
    }
}

void CTecplotModelCreator::readElements(const Zone& zone) {
    const std::uint32_t count = zone.counted() ? *zone.elements : UINT32_MAX;
    bool found = count > 0 && skipBlankLines();
    unsigned id = 1;
    std::uint32_t lines = 0;
    while (found) {
        // A zone that falls short of its elements ends where the file was cut: the line it cut
        // may lack node ids or end inside one. Its last line without a line end was cut as
        // well where it lacks ids; one that holds them all may be whole.
        if (zone.counted() && !hasLineEnd(line_) &&
            (lines + 1 < count ||
             wordCount(line_, zone.blank->nodeCount()) < zone.blank->nodeCount()))
            break;
        if (readElementLine(id, line_, *zone.blank))
            ++id;
        found = ++lines < count && nextLine() && !isBlank(line_);
    }
}

// Node ids stand apart by runs of blanks, tabs or commas; blanks before the first (as
// Fortran writes its columns) are no empty field.
bool CTecplotModelCreator::readElementLine(unsigned id, std::string_view line, CElement& blank) {
    const unsigned count = blank.nodeCount();
    std::fill_n(blank.nodes, count, 0u);
    unsigned k = 0;
    forEachWord(line, [&](std::string_view field) {
        blank.nodes[k++] = static_cast<unsigned>(platform::parseLong32(field).value);
        return k < count;
    });
    blank.id = id;
    blank.accept(*elementSet);
    return elementSet->find(id) != nullptr;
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

// Only the first zone is read; the lines that open the others are counted to say so.
void CTecplotModelCreator::reportFurtherZones() {
    unsigned further = atZone_ ? 1 : 0;
    while (reader.getLine(line_)) {
        if (isZoneLine(line_))
            ++further;
    }
    if (further == 0)
        return;
    messageSink->println(
        L"Warnning : only the first zone of the file is read; " + std::to_wstring(further) +
        (further == 1 ? L" further zone is not read." : L" further zones are not read."));
}
