#include "formats/results/CTecplotModelCreator.h"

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
#include <exception>
#include <limits>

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
    const unsigned blocks = readVariables(reader.readLine(), names);
    const std::unique_ptr<CElement> blank = readZone(reader.readLine());
    if (!blank)
        throw MessageException(L"Unknown Element Type.");
    reader.readLine();
    nodeSet = readNodes(blocks);
    CValueSetCollection* values =
        model->root->setValueSetCollection(std::make_unique<CValueSetCollection>());
    for (const std::string& name : names) {
        if (CValueSet* set = readValueSet(name, nodeSet->end()))
            values->add(set);
    }
    elementSet = readElements(*blank);
    for (unsigned id = elementSet->lowest(); id < elementSet->end(); ++id)
        component->elementIds->push_back(id);
}

unsigned CTecplotModelCreator::readVariables(const std::string& line,
                                             std::vector<std::string>& names) const {
    CStringTokenizer fields(line, ",");
    unsigned blocks = 1;
    fields.nextToken();
    std::string field;
    while (fields.scanToken(field)) {
        const std::string word = CStaticMethod::trim(CStaticMethod::toLower(field));
        if (word == "y" || word == "z")
            ++blocks;
        else
            names.push_back(CStaticMethod::unquote(field));
    }
    return blocks;
}

std::unique_ptr<CElement> CTecplotModelCreator::readZone(const std::string& line) const {
    CStringTokenizer fields(line, ",");
    std::string field;
    fields.skipTokens(3, field);
    CStringTokenizer parts(field, "=");
    parts.nextToken();
    const std::string word = CStaticMethod::toLower(CStaticMethod::trim(parts.nextToken()));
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

// A coordinate block ends at a line of at most one character, so a line holding a single
// digit ends it as a blank line does: files of this kind put nothing else there.
CNodeSet* CTecplotModelCreator::readNodes(unsigned blocks) {
    CNodeSet* nodes = model->getNodeSet();
    for (unsigned block = 0; block < blocks; ++block) {
        unsigned id = 1;
        while (reader.getLine(line_)) {
            const std::string_view trimmed = CStaticMethod::trimView(line_);
            if (trimmed.size() <= 1)
                break;
            readNodeLine(nodes, id, trimmed, block);
        }
    }
    return nodes;
}

void CTecplotModelCreator::readNodeLine(CNodeSet* nodes, unsigned& id, std::string_view line,
                                        unsigned block) {
    forEachField(line, ' ', [&](std::string_view field) {
        const double value = singlePrecision(field);
        CNode* node = nullptr;
        if (block == 0) {
            node = nodes->add(id, CNode(id, value, 0.0, 0.0));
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
        bool found = false;
        while (!found && reader.getLine(line_))
            found = !isBlank(line_);
        while (found) {
            readValueLine(values.get(), index, line_);
            found = !isBlank(line_) && index < end && reader.getLine(line_);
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

CElementSet* CTecplotModelCreator::readElements(CElement& blank) {
    CElementSet* elements = model->getElementSet();
    bool found = false;
    while (!found && reader.getLine(line_))
        found = !isBlank(line_);
    unsigned id = 1;
    while (found) {
        if (readElementLine(id, line_, blank, elements))
            ++id;
        found = reader.getLine(line_) && !isBlank(line_);
    }
    return elements;
}

// The line is split as read: a leading blank gives an empty first field (node id 0).
bool CTecplotModelCreator::readElementLine(unsigned id, std::string_view line, CElement& blank,
                                           CElementSet* elements) {
    const unsigned count = blank.nodeCount();
    std::fill_n(blank.nodes, count, 0u);
    unsigned k = 0;
    forEachField(line, ' ', [&](std::string_view field) {
        blank.nodes[k++] = static_cast<unsigned>(platform::parseLong32(field).value);
        return k < count;
    });
    blank.id = id;
    blank.accept(*elements);
    return elements->find(id) != nullptr;
}
