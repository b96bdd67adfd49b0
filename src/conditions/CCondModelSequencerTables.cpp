// The condition tables of a condition file. Each section is a table in the table reader's
// format; every data row with at least the columns a reader needs becomes one record:
//
//   <thermal_node_bc>
//   name = wall
//   row = 2
//   col = 2
//   <data>
//   12, 300.0
//   13, 310.5
//   </data>
//   </thermal_node_bc>
//
// Malformed numbers never reject a row: they convert as far as they go (an id takes the
// first run of digits in its cell). A real that is no finite number ("1e999", "inf", "nan"),
// or an id beyond what a model table holds, rejects its row with a line of its own: no
// condition can use it. A node row that names a node
// no mesh block gives is refused once the blocks are read.
#include "conditions/CCondModelSequencer.h"

#include "conditions/ConditionId.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStringList.h"
#include "foundation/CTableReader.h"
#include "foundation/CTextFileReader.h"
#include "foundation/MessageException.h"
#include "foundation/NumberField.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CModel.h"
#include "platform/NumberParse.h"

namespace {

using Cells = std::vector<std::string>;

int integerOf(const std::string& cell) {
    return platform::parseLong32(cell).value;
}

// Thrown by realOf before its row's record is stored.
struct NonFiniteCell {
    std::string text;
};

double realOf(const std::string& cell) {
    double value = 0.0;
    if (!parseFiniteReal(cell, value)) {
        throw NonFiniteCell{cell};
    }
    return value;
}

// A number too long for an id is no 1, whatever it would wrap to.
bool flagOf(const std::string& cell) {
    try {
        return conditionId(cell) == 1;
    } catch (const OutOfIndexException&) {
        return false;
    }
}

// The row lines of the tables whose rows name a node.
const wchar_t* const thermalNodeRowLine = L"Error : failure to read <thermal_bc>.";
const wchar_t* const mechanicalNodeRowLine = L"Error : failure to read <mechanical_node_bc>.";
const wchar_t* const fixedNodeRowLine = L"Error : failure to read <fixed_node_bc>.";

// The tables keyed by row position from 1 keep a zero record at key 0.
template <class Set, class Record> void addZeroRecord(Set& set, const Record& zero) {
    if (set.find(0) == nullptr) {
        set.add(0, zero);
    }
}

} // namespace

// A row whose record cannot be stored (a key beyond what the model's tables hold) or holds a
// real that is no finite number ends with its own line, and the rows after it are still read.
template <class Store>
bool CCondModelSequencer::readTable(const char* begin, const char* end, int columns,
                                    const wchar_t* rowLine, Store store) {
    if (model == nullptr) {
        return false;
    }
    CStringList section;
    if (!reader->readSection(begin, end, &section)) {
        return false;
    }
    CTableReader tableReader(&section, begin, end);
    CStringTable table;
    if (!tableReader.read(&table)) {
        return false;
    }
    Cells cells(static_cast<std::size_t>(columns));
    for (int r = 0; r < table.getRowCount(); ++r) {
        bool complete = true;
        for (int c = 0; c < columns && complete; ++c) {
            complete = table.getCell(r, c, cells[static_cast<std::size_t>(c)]);
        }
        if (!complete) {
            messageSink->println(rowLine);
            continue;
        }
        try {
            store(cells, static_cast<unsigned>(r));
        } catch (const NonFiniteCell& cell) {
            messageSink->println(std::wstring(rowLine) + L" " + nonFiniteRowText(r, cell.text) +
                                 L".");
        } catch (const MessageException& e) {
            messageSink->println(std::wstring(rowLine) + L" " + e.message + L".");
        }
    }
    return true;
}

bool CCondModelSequencer::readThermalConditions() {
    if (solverType() != 1) {
        return true;
    }
    const bool nodes = readThermalNode();
    if (!nodes) {
        messageSink->println(L"Error : failure to read <thermal_node_bc>");
    }
    const bool elements = readThermalElem();
    if (!elements) {
        messageSink->println(L"Error : failure to read <thermal_elem_bc>");
    }
    return nodes && elements;
}

bool CCondModelSequencer::readMechanicalConditions() {
    const int type = solverType();
    if (type != 2 && type != 3) {
        return true;
    }
    bool all = true;
    for (const auto& [read, line] : {std::pair{&CCondModelSequencer::readMechanicalNode,
                                               L"Error : failure to read <mechanical_node_bc>"},
                                     std::pair{&CCondModelSequencer::readMechanicalElem,
                                               L"Error : failure to read <mechanical_elem_bc>"},
                                     std::pair{&CCondModelSequencer::readFixedNode,
                                               L"Error : failure to read <mechanical_fixed_bc>"},
                                     std::pair{&CCondModelSequencer::readSupplement,
                                               L"Error : failure to read <supplement>"}}) {
        if (!(this->*read)()) {
            messageSink->println(line);
            all = false;
        }
    }
    return all;
}

bool CCondModelSequencer::readThermalNode() {
    if (model == nullptr) {
        return false;
    }
    auto& set = model->condition.thermalNodeConditions;
    if (!readTable("<thermal_node_bc>", "</thermal_node_bc>", 2, thermalNodeRowLine,
                   [&](const Cells& c, unsigned r) {
                       set.add(r + 1, CBCThermalNode(conditionId(c[0]), 2, realOf(c[1])));
                   })) {
        return false;
    }
    addZeroRecord(set, CBCThermalNode(0, 0, 0.0));
    reader->rewind();
    return true;
}

bool CCondModelSequencer::readThermalElem() {
    if (model == nullptr) {
        return false;
    }
    auto& set = model->condition.thermalElementConditions;
    if (!readTable("<thermal_elem_bc>", "</thermal_elem_bc>", 5,
                   L"Error : failure to read <thermal_elem_bc>.", [&](const Cells& c, unsigned r) {
                       set.add(r + 1, CBCThermalElem(conditionId(c[0]), integerOf(c[1]),
                                                     realOf(c[2]), realOf(c[3]), realOf(c[4])));
                   })) {
        return false;
    }
    addZeroRecord(set, CBCThermalElem(0, 0, 0.0, 0.0, 0.0));
    reader->rewind();
    return true;
}

bool CCondModelSequencer::readMechanicalNode() {
    if (model == nullptr) {
        return false;
    }
    auto& set = model->condition.mechanicalNodeConditions;
    if (!readTable("<mechanical_node_bc>", "</mechanical_node_bc>", 7, mechanicalNodeRowLine,
                   [&](const Cells& c, unsigned r) {
                       CBCMechanicalNode record;
                       record.id = conditionId(c[0]);
                       for (int i = 0; i < 3; ++i) {
                           record.first[i] = realOf(c[1 + i]);
                           record.second[i] = realOf(c[4 + i]);
                       }
                       set.add(r + 1, record);
                   })) {
        return false;
    }
    addZeroRecord(set, CBCMechanicalNode{});
    reader->rewind();
    return true;
}

bool CCondModelSequencer::readMechanicalElem() {
    if (model == nullptr) {
        return false;
    }
    auto& set = model->condition.mechanicalElementConditions;
    if (!readTable("<mechanical_elem_bc>", "</mechanical_elem_bc>", 2,
                   L"Error : failure to read <mechanical_elem_bc>.",
                   [&](const Cells& c, unsigned r) {
                       CBCMechanicalElem record;
                       record.id = conditionId(c[0]);
                       record.value = realOf(c[1]);
                       set.add(r + 1, record);
                   })) {
        return false;
    }
    reader->rewind();
    return true;
}

bool CCondModelSequencer::readFixedNode() {
    if (model == nullptr) {
        return false;
    }
    auto& set = model->condition.fixedNodeConditions;
    if (!readTable("<fixed_node_bc>", "</fixed_node_bc>", 7, fixedNodeRowLine,
                   [&](const Cells& c, unsigned r) {
                       CBCFixed record;
                       record.id = conditionId(c[0]);
                       for (int i = 0; i < 6; ++i) {
                           record.fixed[i] = flagOf(c[1 + i]);
                       }
                       set.add(r + 1, record);
                   })) {
        return false;
    }
    reader->rewind();
    return true;
}

// Keyed by the row's index from 0, not by its id.
bool CCondModelSequencer::readSupplement() {
    if (model == nullptr) {
        return false;
    }
    auto& set = model->condition.shapeExtras;
    if (!readTable("<supplement>", "</supplement>", 3, L"Error : failure to read <supplement>.",
                   [&](const Cells& c, unsigned r) {
                       CShapeExtra record;
                       record.id = conditionId(c[0]);
                       record.value1 = realOf(c[1]);
                       record.value2 = realOf(c[2]);
                       set.add(r, record);
                   })) {
        return false;
    }
    reader->rewind();
    return true;
}

// Keyed by the material id. No rewind: the mesh blocks are read from after this section.
bool CCondModelSequencer::readMaterial() {
    if (model == nullptr) {
        return false;
    }
    auto& set = model->condition.materials;
    return readTable("<material>", "</material>", 7, L"Error : failure to read <material>.",
                     [&](const Cells& c, unsigned) {
                         const unsigned id = conditionId(c[0]);
                         set.add(id, CMaterial(id, integerOf(c[1]), realOf(c[2]), realOf(c[3]),
                                               realOf(c[4]), realOf(c[5]), realOf(c[6])));
                     });
}

bool CCondModelSequencer::readInlet() {
    return model != nullptr && readInletTable(model->condition.fluidNodeConditions);
}

// Rows of id 0 share key 0; the others take keys 1, 2, ... in file order, whatever their
// ids. The record keeps the second column last.
bool CCondModelSequencer::readInletTable(CConditionSet<CBCFluidNode, 2>& target) {
    unsigned nextKey = 1;
    if (!readTable("<inlet_node_bc>", "</inlet_node_bc>", 6,
                   L"Error : failure to read <inlet_node_bc>.", [&](const Cells& c, unsigned) {
                       CBCFluidNode record;
                       record.id = conditionId(c[0]);
                       record.code = integerOf(c[2]);
                       record.values[0] = realOf(c[3]);
                       record.values[1] = realOf(c[4]);
                       record.values[2] = realOf(c[5]);
                       record.values[3] = realOf(c[1]);
                       target.add(record.id == 0 ? 0 : nextKey++, record);
                   })) {
        return false;
    }
    reader->rewind();
    return true;
}

// Key 0 holds no row of the file: the tables keyed by row position from 1 keep their zero
// record there.
template <class Set>
void CCondModelSequencer::refuseRowsOfMissingNodes(Set& set, const wchar_t* rowLine,
                                                   CNodeSet& nodes) {
    std::vector<unsigned> keys;
    set.forEachEntry([&](unsigned key, const auto* record) {
        if (key != 0 && nodes.find(record->id) == nullptr) {
            keys.push_back(key);
        }
    });
    for (unsigned key : keys) {
        messageSink->println(std::wstring(rowLine) + L" Row " + std::to_wstring(key) +
                             missingNodeText(set.find(key)->id));
        set.set(key, nullptr);
    }
}

void CCondModelSequencer::refuseConditionRowsOfMissingNodes(CNodeSet& nodes) {
    CCondition& condition = model->condition;
    refuseRowsOfMissingNodes(condition.thermalNodeConditions, thermalNodeRowLine, nodes);
    refuseRowsOfMissingNodes(condition.mechanicalNodeConditions, mechanicalNodeRowLine, nodes);
    refuseRowsOfMissingNodes(condition.fixedNodeConditions, fixedNodeRowLine, nodes);
}
