#include "view/CContour.h"

#include "foundation/CFormatFloat.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "model/values/CVectorValueSet.h"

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
    if (sources.empty() || sources.front() == nullptr || sources.front()->parent == nullptr) {
        return false;
    }
    sourceGroup = sources.front()->parent;
    if (ruler == nullptr) {
        messageSink->println(L"Cannot find ruler object.");
        return false;
    }
    baseNodeSet = sourceGroup->getNodeSet();
    baseElementSet = sourceGroup->getElementSet();
    subject = nullptr;
    valueSet = nullptr;
    if (const CValueSetCollection* sets = sourceGroup->findValueSetCollection()) {
        subject = sets->findByName(ruler->title, *sourceGroup);
        valueSet = colouredBy(subject);
    }
    if (baseNodeSet == nullptr || baseElementSet == nullptr || valueSet == nullptr) {
        return false;
    }
    // The builds read the source group's sets: a source is coloured only when the values
    // belong to those sets and to the source itself.
    if (subject->belongsTo(*sourceGroup)) {
        for (CComponentEntity* source : sources) {
            if (source != nullptr && subject->belongsTo(*source)) {
                valuedSources.push_back(source);
            }
        }
    }
    return true;
}

// A source whose ids are not the values' own keeps its look: its elements (or nodes) drawn in
// its colours, lit, whatever the subject shows elsewhere.
void CContour::addPlainSources() {
    for (const CComponentEntity* source : sources) {
        if (source == nullptr ||
            std::find(valuedSources.begin(), valuedSources.end(), source) != valuedSources.end()) {
            continue;
        }
        auto* plain =
            addChild(std::make_unique<CComponentEntity>(source->id, source->name, source->kind));
        plain->copyAttributes(*source);
        plain->setVisible(true);
        plain->lit = true;
        plain->listed = false;
        *plain->elementIds = *source->elementIds;
        *plain->nodeIds = *source->nodeIds;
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
    messageSink->println(L"Ave: " + formatFloat.format(mean) + L"   Max: " +
                         formatFloat.format(maximum) + L"   Min: " + formatFloat.format(minimum) +
                         L"   PV: " + formatFloat.format(maximum - minimum));
}

void CContour::makeLevelComponents(const CRuler& levels) {
    levelLists.clear();
    for (unsigned i = 0; i < levels.levelCount; ++i) {
        COLORREF color = 0;
        if (!levels.getLevelColor(i, color)) {
            color = 0;
        }
        auto* level = addChild(
            std::make_unique<CComponentEntity>(std::wstring(CStaticMethod::uintToWString(i))));
        level->setColor(color);
        level->setSecondColor(color);
        level->lit = true;
        level->listed = false;
        levelLists.push_back(level->elementIds.get());
    }
}

void CContour::appendToLevel(unsigned level, unsigned id) {
    levelLists[level]->push_back(id);
}
