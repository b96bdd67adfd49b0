#include "formats/mesh/CFieldViewModelCreator.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/CStringTokenizer.h"
#include "foundation/FixedColumnField.h"
#include "foundation/NumberField.h"
#include "model/containers/DenseTableLimit.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CAutoFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "model/values/CVectorValueSet.h"
#include "platform/NumberParse.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace {

// A line split at runs of blanks, quoted stretches kept whole.
CStringTokenizer tokensOf(const std::string& line) {
    CStringTokenizer tokens(CStaticMethod::trim(line), " ");
    tokens.collapseDelimiters = true;
    return tokens;
}

// The leading integer as atol reads it: 0 for none, clamped to 32 bits.
std::int32_t longOf(const std::string& text) {
    std::int32_t value = 0;
    CStaticMethod::strToLong(text, value);
    return value;
}

unsigned idOf(const std::string& text) {
    return static_cast<unsigned>(longOf(text));
}

// A coordinate rounded to single precision; false for text that names no place: "nan",
// "inf" (as C libraries print them, or as "1.#INF" and "1.#IND") and values beyond single
// precision. Other text that is no number reads as 0: the format is read forgivingly, and such
// a line gives a node at the origin rather than ending the section.
bool coordinateOf(const std::string& text, double& out) {
    const std::optional<platform::DecimalResult> number = leadingFiniteDecimal(text);
    if (!number || number->rangeError || std::fabs(number->value) > FLT_MAX) {
        return false;
    }
    out = static_cast<float>(number->value);
    return true;
}

template <class T>
bool storeFace(CElementSet* set, T* (CElementSet::*add)(unsigned, const T&), unsigned id,
               CStringTokenizer& tokens) {
    T element;
    element.id = id;
    for (unsigned i = 0; i < element.nodeCount(); ++i) {
        element.nodes[i] = idOf(tokens.nextToken());
    }
    return (set->*add)(id, element) != nullptr;
}

} // namespace

CFieldViewModelCreator::CFieldViewModelCreator(const std::wstring& path)
    : CFileModelCreator(path) {}

CFieldViewModelCreator::~CFieldViewModelCreator() = default;

std::unique_ptr<CModel> CFieldViewModelCreator::create() {
    reader.close();
    model = nullptr;
    if (!reader.open(fileName)) {
        messageSink->println(L"Cannot open " + fileName);
        return nullptr;
    }
    reader.rewind();
    std::unique_ptr<CModel> made = readFile();
    model = nullptr;
    return made;
}

bool CFieldViewModelCreator::appendTo(const std::wstring&, CModel*,
                                      std::vector<CComponentEntity*>*) {
    return false;
}

std::unique_ptr<CModel> CFieldViewModelCreator::readFile() {
    auto made = std::make_unique<CModel>(fileName, CStaticMethod::getFileTitle(fileName));
    model = made.get();
    rootGroup = made->root.get();
    componentGroup = made->componentGroup;
    defaultComponent = componentGroup->addChild(std::make_unique<CComponentEntity>(L"simpcomp"));
    nodeSet = made->getNodeSet();
    elementSet = made->getElementSet();
    valueSets = rootGroup->setValueSetCollection(std::make_unique<CValueSetCollection>());
    variableNames.clear();
    components.clear();

    while (reader.hasLine()) {
        try {
            processLine(reader.readLine());
        } catch (const MessageException& e) {
            messageSink->println(e.message);
        }
    }
    addVelocityVector();
    return made;
}

void CFieldViewModelCreator::processLine(const std::string& line) {
    const std::string lower = CStaticMethod::toLower(line);
    const auto holds = [&lower](const char* word) { return lower.find(word) != std::string::npos; };
    if (holds("variable names")) {
        readVariableNames(lower);
    } else if (holds("nodes")) {
        readNodes(lower);
    } else if (holds("boundary faces")) {
        readBoundaryFaces(lower);
    } else if (holds("elements")) {
        return;
    } else if (holds("variables")) {
        readVariables();
    } else if (holds("components name")) {
        readComponentNames(lower);
    } else if (holds("lines connectivity")) {
        readLinesConnectivity(lower);
    }
}

std::int64_t CFieldViewModelCreator::sectionCount(const std::string& header, unsigned headerWords) {
    CStringTokenizer tokens = tokensOf(header);
    for (unsigned i = 0; i < headerWords; ++i) {
        tokens.nextToken();
    }
    if (tokens.hasMoreTokens()) {
        return longOf(tokens.nextToken());
    }
    return longOf(nextSectionLine());
}

// A count larger than what is left of the file must not repeat its last line.
std::string CFieldViewModelCreator::nextSectionLine() {
    if (!reader.hasLine()) {
        throw endOfFileFailure();
    }
    return reader.readLine();
}

ReadFailureException CFieldViewModelCreator::endOfFileFailure() const {
    return ReadFailureException(
        lineFailureText(static_cast<std::uint32_t>(reader.lineNumber()), "") +
        L" : the file ends inside a section");
}

// The number is that of the offending line itself: the reader already holds the next one.
ReadFailureException CFieldViewModelCreator::lineFailure(const std::string& line) const {
    return ReadFailureException(
        lineFailureText(static_cast<std::uint32_t>(reader.lineNumber() - 1), line));
}

template <class F> void CFieldViewModelCreator::readItems(std::int64_t count, F readItem) {
    for (std::int64_t k = 1; k <= count; ++k) {
        const std::string line = nextSectionLine();
        try {
            readItem(static_cast<unsigned>(k), line);
        } catch (...) {
            throw lineFailure(line);
        }
    }
}

void CFieldViewModelCreator::readVariableNames(const std::string& header) {
    const std::int64_t count = sectionCount(header, 2);
    for (std::int64_t k = 1; k <= count; ++k) {
        variableNames.push_back(CStaticMethod::trim(nextSectionLine()));
    }
}

void CFieldViewModelCreator::readNodes(const std::string& header) {
    readItems(sectionCount(header, 1),
              [this](unsigned id, const std::string& line) { readNode(id, line); });
}

// A node whose place is not a finite number is refused, as the other mesh readers refuse
// one; its id stays free and the section reads on.
void CFieldViewModelCreator::readNode(unsigned id, const std::string& line) {
    CStringTokenizer tokens = tokensOf(line);
    double xyz[3] = {0.0, 0.0, 0.0};
    for (double& axis : xyz) {
        if (!coordinateOf(tokens.nextToken(), axis)) {
            messageSink->println(L"Cannot create a node.");
            return;
        }
    }
    nodeSet->add(id, CNode(id, xyz[0], xyz[1], xyz[2]));
}

void CFieldViewModelCreator::readBoundaryFaces(const std::string& header) {
    readElementItems(sectionCount(header, 2),
                     [this](unsigned k, const std::string& line) -> std::optional<unsigned> {
                         if (!readBoundaryFace(k, line)) {
                             return std::nullopt;
                         }
                         return k;
                     });
}

// The elements made before a failing line still join the default component: they stay in
// the model and would otherwise belong to no component at all.
template <class F>
void CFieldViewModelCreator::readElementItems(std::int64_t count, F readElement) {
    std::vector<unsigned> made;
    try {
        readItems(count, [&readElement, &made](unsigned k, const std::string& line) {
            if (const std::optional<unsigned> id = readElement(k, line)) {
                made.push_back(*id);
            }
        });
    } catch (...) {
        listInDefaultComponent(made);
        throw;
    }
    listInDefaultComponent(made);
}

bool CFieldViewModelCreator::readBoundaryFace(unsigned id, const std::string& line) {
    CStringTokenizer tokens = tokensOf(line);
    tokens.nextToken();
    bool stored = false;
    switch (longOf(tokens.nextToken())) {
    case 2:
        stored = storeFace(elementSet, &CElementSet::addRod, id, tokens);
        break;
    case 3:
        stored = storeFace(elementSet, &CElementSet::addTria, id, tokens);
        break;
    case 4:
        stored = storeFace(elementSet, &CElementSet::addQuad, id, tokens);
        break;
    default:
        return false;
    }
    const unsigned number = idOf(tokens.nextToken());
    if (stored && number != 0) {
        addToComponent(number, id);
    }
    return stored;
}

void CFieldViewModelCreator::addToComponent(unsigned number, unsigned elementId) {
    auto found = components.find(number);
    if (found == components.end()) {
        auto* component = componentGroup->addChild(
            std::make_unique<CComponentEntity>(static_cast<int>(number), L""));
        found = components.emplace(number, component).first;
    }
    found->second->elementIds->push_back(elementId);
}

void CFieldViewModelCreator::readComponentNames(const std::string& header) {
    readItems(sectionCount(header, 2),
              [this](unsigned, const std::string& line) { readComponentName(line); });
}

void CFieldViewModelCreator::readComponentName(const std::string& line) {
    CStringTokenizer tokens = tokensOf(line);
    tokens.nextToken();
    const std::int32_t number = longOf(tokens.nextToken());
    const std::wstring name =
        CStaticMethod::multiByteToWide(CStaticMethod::unquote(CStaticMethod::trim(line)).c_str());
    if (CEntityNode* child = componentGroup->findChildById(number)) {
        child->name = name;
        return;
    }
    auto* component = componentGroup->addChild(std::make_unique<CComponentEntity>(number, L""));
    components[static_cast<unsigned>(number)] = component;
    component->name = name;
}

void CFieldViewModelCreator::readLinesConnectivity(const std::string& header) {
    const std::int64_t count = sectionCount(header, 2);
    const unsigned first = elementSet->end();
    readElementItems(count,
                     [this, first](unsigned k, const std::string& line) -> std::optional<unsigned> {
                         readLineConnectivity(first + k - 1, line);
                         return first + k - 1;
                     });
}

void CFieldViewModelCreator::readLineConnectivity(unsigned id, const std::string& line) {
    CStringTokenizer tokens = tokensOf(line);
    tokens.nextToken();
    storeFace(elementSet, &CElementSet::addRod, id, tokens);
    const unsigned number = idOf(tokens.nextToken());
    if (number != 0) {
        addToComponent(number, id);
    }
}

void CFieldViewModelCreator::listInDefaultComponent(const std::vector<unsigned>& ids) {
    defaultComponent->elementIds->insert(defaultComponent->elementIds->end(), ids.begin(),
                                         ids.end());
}

// Each variable starts on a line of its own and takes lines until its values reach the last
// id. A variable without values makes no set: its storage would cost far more than the line
// that names it. A file that ends before every variable has its values ends the section as
// a count does; the values read before it stay.
void CFieldViewModelCreator::readVariables() {
    const unsigned end = location == CValueSet::perElement ? elementSet->end() : nodeSet->end();
    std::vector<double> values;
    for (std::size_t v = 0; v < variableNames.size(); ++v) {
        const std::string& variable = variableNames[v];
        // Only the last variable's values can make the section whole.
        const std::size_t whole =
            v + 1 == variableNames.size() ? end : std::numeric_limits<std::size_t>::max();
        values.clear();
        try {
            while (reader.hasLine()) {
                readColumns(values, reader.readLine(), whole);
                if (values.size() + 1 >= end) {
                    break;
                }
            }
        } catch (const MessageException& e) {
            messageSink->println(e.message);
            continue;
        }
        if (!values.empty()) {
            valueSets->add(makeValueSet(variable, values));
        }
        if (values.size() + 1 < end) {
            throw endOfFileFailure();
        }
    }
}

// Blanks after a line's last column, fewer than a column holds, pad the line and hold no value,
// whether or not a line end follows them. A whole column of blanks stays a column: it reads as
// 0, and the writer leaves a value it cannot write so, to keep the values after it in place.
// A file cut inside a number ends on a line without a line end whose last column is short:
// where the section is still short of its values with it, that column holds no value that
// was written, whatever its characters read as. Where it is the value that makes the
// section whole, the file is whole and merely lacks its last line end.
void CFieldViewModelCreator::readColumns(std::vector<double>& values, const std::string& line,
                                         std::size_t wholeAt) {
    const std::size_t length = line.size() - (line.ends_with('\n') ? 1 : 0);
    const std::size_t filled = line.find_last_not_of(" \t\r\n") + 1;
    const bool lastLine = !reader.hasLine() && !line.empty() && line.back() != '\n';
    double value = 0.0;
    for (std::uint32_t column = 0; getFixedFieldDouble(line, column, columnWidth, value);
         column += columnWidth) {
        const bool shortColumn = column + columnWidth > length;
        if (shortColumn && (column >= filled || (lastLine && values.size() + 2 < wholeAt))) {
            break;
        }
        if (values.size() + 1 >= idTableLimit) {
            throwBeyondTableLimit(static_cast<unsigned>(values.size() + 1));
        }
        values.push_back(value);
    }
}

// The values of ids 1, 2, ... (the set's storage follows their number).
CValueSet* CFieldViewModelCreator::makeValueSet(const std::string& variable,
                                                const std::vector<double>& values) const {
    auto set =
        std::make_unique<CAutoFloatValueSet>(CStaticMethod::multiByteToWide(variable.c_str()));
    set->location = location;
    for (std::size_t i = 0; i < values.size(); ++i) {
        set->setValue(static_cast<unsigned>(i + 1), values[i]);
    }
    return set.release();
}

void CFieldViewModelCreator::addVelocityVector() {
    const auto find = [this](const wchar_t* name) {
        return dynamic_cast<CFloatValueSet*>(valueSets->findByName(name));
    };
    CFloatValueSet* x = find(L"Velocity X");
    CFloatValueSet* y = find(L"Velocity Y");
    if (x == nullptr || y == nullptr) {
        return;
    }
    CFloatValueSet* z = find(L"Velocity Z");
    if (z == nullptr) {
        z = find(L"Valocity Z");
    }
    auto* vector = new CVectorValueSet(L"Velocity");
    vector->location = location;
    vector->xComponent = x;
    vector->yComponent = y;
    vector->zComponent = z;
    valueSets->add(vector);
}
