#include "app/CProject.h"

#include "factory/FormatTable.h"
#include "formats/mesh/CModelFileWriter.h"
#include "foundation/CFormatFloat.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/MessageException.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "model/visitors/CStatusVisitor.h"
#include "view/CDisplayDocument.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// What an import may add to a model, noted before the read so that a read that fails can take
// it back: groups and components after the ones noted, nodes and elements numbered after the
// model's own (a surface map adds its pixels there), value sets, colour scales of new names,
// the results mark and the source path.
class ModelBeforeImport {
public:
    explicit ModelBeforeImport(const CModel& model)
        : rootChildren(childCount(model.root.get())), components(childCount(model.componentGroup)),
          nodeEnd(endOf(model.getNodeSet())), elementEnd(endOf(model.getElementSet())),
          valueSets(setCount(model)), hasResults(model.hasResults), path(model.path) {
        for (const auto& [name, ruler] : model.rulers)
            rulerNames.push_back(name);
    }

    void restore(CModel& model) const {
        if (model.componentGroup != nullptr)
            model.componentGroup->truncateChildren(components);
        if (model.root != nullptr)
            model.root->truncateChildren(rootChildren);
        removeFrom(model.getElementSet(), elementEnd);
        removeFrom(model.getNodeSet(), nodeEnd);
        if (CValueSetCollection* sets = model.getValueSetCollection())
            sets->truncate(valueSets);
        std::erase_if(model.rulers, [this](const auto& entry) {
            return std::find(rulerNames.begin(), rulerNames.end(), entry.first) == rulerNames.end();
        });
        model.hasResults = hasResults;
        model.path = path;
    }

private:
    static unsigned childCount(const CBranchGroup* group) {
        return group != nullptr ? group->childCount() : 0;
    }
    template <class Set> static unsigned endOf(const Set* set) {
        return set != nullptr ? set->end() : 0;
    }
    // Every entry from `end` on; collected first, as a removal may repack the table's pages.
    template <class Set> static void removeFrom(Set* set, unsigned end) {
        if (set == nullptr)
            return;
        std::vector<unsigned> added;
        for (auto run = set->madeRun(end); run.first < run.stop; run = set->madeRun(run.stop))
            for (unsigned id = run.first; id < run.stop; ++id)
                if (set->find(id) != nullptr)
                    added.push_back(id);
        for (const unsigned id : added)
            set->remove(id);
    }
    static unsigned setCount(const CModel& model) {
        const CValueSetCollection* sets = model.getValueSetCollection();
        return sets != nullptr ? sets->count() : 0;
    }

    unsigned rootChildren;
    unsigned components;
    unsigned nodeEnd;
    unsigned elementEnd;
    unsigned valueSets;
    bool hasResults;
    std::wstring path;
    std::vector<std::wstring> rulerNames;
};

// Whether an import reads files of this name: only then is a false answer a failed read.
bool appendsFormat(const std::wstring& path) {
    const FormatRow* row = findOwnFormat(CStaticMethod::toLower(CStaticMethod::getFileExt(path)));
    return row != nullptr && row->append == FormatRow::Append::yes;
}

} // namespace

CProject::CProject(CPostMessage* pane) : pane(pane) {}

CProject::~CProject() {
    clear();
}

void CProject::clear() {
    model.reset();
    document.reset();
}

CModel* CProject::newModel() {
    clear();
    model = std::make_unique<CModel>(L"New Model");
    document = std::make_unique<CDisplayDocument>();
    return model.get();
}

CModel* CProject::load(const std::wstring& path) {
    pane->print(L"Loading \"" + path + L"\" ... ");
    // Every scale of the new model is banded only when every scale of the old one was.
    const bool banded = model != nullptr && !model->rulers.empty() && model->getRulersFlag();
    clear();
    std::unique_ptr<CModel> created = factory.create(path);
    if (created == nullptr)
        return nullptr;
    model = std::move(created);
    // Made with the model, so that the two stay together whatever the next steps raise.
    document = std::make_unique<CDisplayDocument>();
    pane->print(L"Done.");
    printStatistics();
    model->setRulersFlag(banded);
    printExtents();
    return model.get();
}

void CProject::printExtents() {
    const CFloatBox box = model->getBounds();
    const CFormatFloat format;
    const auto line = [&](const wchar_t* axis, double low, double high) {
        pane->println(std::wstring(axis) + L" width: " + format.format(std::abs(high - low)) +
                      L" (" + format.format(low) + L", " + format.format(high) + L")");
    };
    line(L"x", box.xmin, box.xmax);
    line(L"y", box.ymin, box.ymax);
    line(L"z", box.zmin, box.zmax);
}

bool CProject::addFile(const std::wstring& path) {
    CModelFactory importer;
    return addFileWith(importer, path);
}

bool CProject::addFileWith(CModelFactory& importer, const std::wstring& path) {
    if (model == nullptr)
        return false;
    const ModelBeforeImport before(*model);
    addedComponents.clear();
    try {
        if (importer.append(path, model.get(), &addedComponents) || !appendsFormat(path))
            return true;
    } catch (...) {
        addedComponents.clear();
        before.restore(*model);
        throw;
    }
    // The reader failed and said why in the message pane.
    addedComponents.clear();
    before.restore(*model);
    return false;
}

void CProject::write(const std::wstring& path) {
    if (model == nullptr)
        return;
    const FormatRow* row = findOwnFormat(CStaticMethod::toLower(CStaticMethod::getFileExt(path)));
    if (row != nullptr && row->makeWriter != nullptr)
        writeWith(*row->makeWriter(*model), path);
}

void CProject::writeWith(CModelFileWriter& writer, const std::wstring& path) {
    if (model == nullptr)
        return;
    pane->print(L"Writting " + writer.getFormatName() + L" file \"" + path + L"\" ... ");
    if (!writer.write(model.get(), path))
        throw MessageException(L"Cannot write \"" + path + L"\".");
    pane->print(L"Done.");
    pane->println(nodeCountText(writer.getNodeCount()) +
                  elementCountText(writer.getElementCount()) + L" were written.");
    pane->println(L"");
    pane->println(L"");
}

void CProject::printStatistics() {
    if (model == nullptr || model->root == nullptr)
        return;
    CStatusVisitor visitor;
    model->root->accept(visitor);
    pane->println(nodeCountText(visitor.nodeCount) + elementCountText(visitor.elementCount) +
                  L" were loaded.");
    if (visitor.missingNodeElements > 0)
        pane->println(L"Warnning : " + std::to_wstring(visitor.missingNodeElements) +
                      L" elements refer to missing nodes");
    pane->println(L"");
    pane->println(L"");
}

std::wstring CProject::nodeCountText(unsigned count) {
    return std::to_wstring(count) + L" Nodes, ";
}

std::wstring CProject::elementCountText(unsigned count) {
    return std::to_wstring(count) + L" Elements";
}
