/*
 * Drives a contour's rebuild. update takes the ruler and drops the old children and level lists;
 * findSources then picks the value set and the sources it belongs to. With those in place, the
 * ruler's range is set, the kind's build makes the coloured children, addPlainSources adds the
 * rest, and the statistics are posted. The base sets found here back getNodeSet and getElementSet
 * for the colouring children. The level lists are made afresh by each build, because the pointers
 * in levelLists address id lists owned by children that update deletes.
 */
#include "view/CContour.h"

#include "foundation/CFormatFloat.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "model/mesh/CElement.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "model/values/CVectorValueSet.h"
#include "view/CPlainComponent.h"

#include <algorithm>

CContour::CContour(const std::wstring& name, const std::vector<CComponentEntity*>& sources,
                   CRuler* ruler)
    : CEntityGroup(name), ruler(ruler), sources(sources) {}

CContour::~CContour() = default;

void CContour::setRuler(CRuler* newRuler) {
    if (newRuler == nullptr) {
        return;
    }
    ruler = newRuler;
    ruler->active = true;
}

CElementSet* CContour::getElementSet() const {
    // A set the contour made itself comes first, then the base found by findSources; when both are
    // null, the group's own set answers.
    if (elementSet != nullptr) {
        return elementSet.get();
    }
    return baseElementSet != nullptr ? baseElementSet : CEntityGroup::getElementSet();
}

CNodeSet* CContour::getNodeSet() const {
    if (nodeSet != nullptr) {
        return nodeSet.get();
    }
    return baseNodeSet != nullptr ? baseNodeSet : CEntityGroup::getNodeSet();
}

void CContour::update(CRuler* newRuler) {
    setRuler(newRuler);
    clear();
    levelLists.clear();
    valuedSources.clear();
    if (!findSources()) {
        return;
    }
    valueSet->computeStatistics();
    ruler->setTitle(subject->name);
    ruler->setRange(valueSet->getMin(), valueSet->getMax(), valueSet->getMin(), valueSet->getMax());
    build();
    addPlainSources();
    postStatistics();
}

namespace {

// A vector result is coloured by its x component; a vector without one colours nothing.
CFloatValueSet* colouredBy(CValueSet* set) {
    if (const auto* vector = dynamic_cast<const CVectorValueSet*>(set)) {
        return vector->xComponent;
    }
    return dynamic_cast<CFloatValueSet*>(set);
}

} // namespace

bool CContour::findSources() {
    // The source group is the first source's parent; without a first source, or without its
    // parent, there is nothing to search.
    if (sources.empty() || sources.front() == nullptr || sources.front()->parent == nullptr) {
        return false;
    }
    sourceGroup = sources.front()->parent;
    if (ruler == nullptr) {
        messageSink->println(L"Cannot find ruler object.");
        return false;
    }
    subject = nullptr;
    valueSet = nullptr;
    const CValueSetCollection* sets = sourceGroup->findValueSetCollection();
    if (sets != nullptr) {
        subject = findSubject(*sets);
        valueSet = colouredBy(subject);
    }
    // A source is coloured only when the values are its own; the builds read the sets of the
    // first such source, and every source coloured shares them.
    for (CComponentEntity* source : sources) {
        if (source != nullptr && subject != nullptr && subject->belongsTo(*source) &&
            (valuedSources.empty() || sharesSets(*source, *valuedSources.front()))) {
            valuedSources.push_back(source);
        }
    }
    // With no valued source, the group's own sets become the base. The update can still go on if
    // they and a value set exist, and then no source is coloured.
    const CEntityNode& base = valuedSources.empty()
                                  ? static_cast<const CEntityNode&>(*sourceGroup)
                                  : static_cast<const CEntityNode&>(*valuedSources.front());
    baseNodeSet = base.getNodeSet();
    baseElementSet = base.getElementSet();
    return baseNodeSet != nullptr && baseElementSet != nullptr && valueSet != nullptr;
}

// The set of the ruler's title whose values are those of a source, in source order; else the
// first of that name.
CValueSet* CContour::findSubject(const CValueSetCollection& sets) const {
    for (const CComponentEntity* source : sources) {
        if (source == nullptr) {
            continue;
        }
        CValueSet* found = sets.findByName(ruler->title, *source);
        // A set found for this source counts only if its values belong to it; otherwise the next
        // source is tried, and the group's lookup is the last resort.
        if (found != nullptr && found->belongsTo(*source)) {
            return found;
        }
    }
    return sets.findByName(ruler->title, *sourceGroup);
}

bool CContour::lacksNodeValue(const CElement& element) const {
    for (unsigned i = 0; i < element.nodeCount(); ++i) {
        double value = 0.0;
        // Every node is asked, and one unvalued node is enough to mark the element. This relies on
        // valueSet being non-null, which a successful findSources ensures before build.
        if (!valueSet->getValue(element.nodes[i], value) || CFloatValueSet::isMissingValue(value)) {
            return true;
        }
    }
    return false;
}

bool CContour::sharesSets(const CEntityNode& a, const CEntityNode& b) {
    // This compares pointers: two sources share sets only when they hold the very same node set
    // and element set objects.
    return a.getNodeSet() == b.getNodeSet() && a.getElementSet() == b.getElementSet();
}

// A source whose ids are not the values' own keeps its look: its elements (or nodes) drawn in
// its colours, lit, whatever the subject shows elsewhere.
void CContour::addPlainSources() {
    for (const CComponentEntity* source : sources) {
        if (source == nullptr ||
            std::find(valuedSources.begin(), valuedSources.end(), source) != valuedSources.end()) {
            continue;
        }
        // The plain child gets both the source's element ids and its node ids, so everything the
        // source showed stays shown.
        addChild(std::make_unique<CPlainComponent>(*source, *source->elementIds, *source->nodeIds));
    }
}

void CContour::addUnvalued(const CComponentEntity& source, const std::vector<unsigned>& ids) {
    if (!ids.empty()) {
        // The empty node list means only the listed elements are drawn, not the source's nodes.
        addChild(std::make_unique<CPlainComponent>(source, ids, std::vector<unsigned>()));
    }
}

// One formatter for all contours, set before each use.
void CContour::postStatistics() const {
    if (messageSink == nullptr) {
        return;
    }
    formatFloat.precision = 5;
    formatFloat.makeFormat();
    const double mean = valueSet->getMean();
    const double maximum = valueSet->getMax();
    const double minimum = valueSet->getMin();
    messageSink->println(L"");
    messageSink->println(ruler->title);
    // PV is printed as maximum minus minimum: with a minimum of -0.2 and a maximum of 0.3 it reads
    // 0.5.
    messageSink->println(L"Ave: " + formatFloat.format(mean) + L"   Max: " +
                         formatFloat.format(maximum) + L"   Min: " + formatFloat.format(minimum) +
                         L"   PV: " + formatFloat.format(maximum - minimum));
}

void CContour::makeLevelComponents(const CRuler& levels) {
    levelLists.clear();
    for (unsigned i = 0; i < levels.levelCount; ++i) {
        COLORREF color = 0;
        // A level whose colour the ruler cannot give is drawn in colour 0.
        if (!levels.getLevelColor(i, color)) {
            color = 0;
        }
        auto* level = addChild(
            std::make_unique<CComponentEntity>(std::wstring(CStaticMethod::uintToWString(i))));
        level->setColor(color);
        level->setSecondColor(color);
        level->lit = true;
        level->listed = false;
        // This pointer stays valid only while the child lives, that is, until the next update
        // clears the children.
        levelLists.push_back(level->elementIds.get());
    }
}

void CContour::appendToLevel(unsigned level, unsigned id) {
    // level must be below the count from the last makeLevelComponents call; the id goes into that
    // child's element list.
    levelLists[level]->push_back(id);
}
