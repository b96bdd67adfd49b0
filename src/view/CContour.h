#pragma once

#include "model/tree/CEntityGroup.h"

#include <string>
#include <vector>

class CComponentEntity;
class CElement;
class CElementSet;
class CFloatValueSet;
class CNodeSet;
class CRuler;
class CValueSet;
class CValueSetCollection;
template <class T, unsigned N> class CMultiListArray;

// One value set shown over a list of source components in the colours of a scale. A contour is
// a group of the model's "Contour" group; its children are components it makes itself and that
// carry the colours, so the drawing shows a contour like any other part of the tree. Every
// update deletes the children and lets the kind build them again.
class CContour : public CEntityGroup {
public:
    static constexpr int banded = 0;
    static constexpr int elemental = 1;
    static constexpr int smooth = 2;

    using CEntityGroup::accept;

    CContour(const std::wstring& name, const std::vector<CComponentEntity*>& sources,
             CRuler* ruler);
    ~CContour() override;

    // The colouring children resolve their ids against the contour's own sets (the banded
    // kind's), else against those of the sources coloured, whatever group the contour sits in;
    // the children that show a source in its own look resolve against that source's.
    CElementSet* getElementSet() const override;
    CNodeSet* getNodeSet() const override;
    // A contour is never copied.
    CEntityNode* clone(CEntityNode*) override { return nullptr; }
    void accept(CApplicationVisitor& visitor) override { visitor.visitContour(*this); }

    // The per-node colours of a smooth contour; null for the other kinds.
    virtual const CMultiListArray<float, 4>* getNodeColors() const { return nullptr; }
    // The per-node colours that a child of this contour is drawn with, or null.
    virtual const CMultiListArray<float, 4>* getNodeColors(const CEntityNode&) const {
        return nullptr;
    }
    virtual void addSource(CComponentEntity* source) { sources.push_back(source); }
    virtual CEntityGroup* getSourceGroup() const { return sourceGroup; }
    virtual int getKind() const = 0;
    // Takes the ruler, finds the value set named by the ruler and the sets of the sources it
    // belongs to, sets the ruler's range from the value set's statistics, builds the children
    // and posts the statistics. Without what it needs it stops silently and leaves no children;
    // only a missing ruler is reported. Only the sources whose nodes (or elements) the values
    // belong to are coloured, whichever group holds them; every other source is shown in its
    // own colours by a child of its own.
    virtual void update(CRuler* newRuler);
    // A null ruler is ignored; another one becomes active.
    virtual void setRuler(CRuler* newRuler);
    virtual CRuler* getRuler() const { return ruler; }

    const std::vector<CComponentEntity*>& getSources() const { return sources; }
    CNodeSet* getBaseNodeSet() const { return baseNodeSet; }
    CElementSet* getBaseElementSet() const { return baseElementSet; }
    CFloatValueSet* getValueSet() const { return valueSet; }

protected:
    // Called by update only, with no children and with the sets, the value set, the valued
    // sources and the ruler's range in place. Colours the valued sources only.
    virtual void build() = 0;
    // One child per ruler level, named by its index, in the level's colour, lit and unlisted.
    void makeLevelComponents(const CRuler& levels);
    // Appends an element id to the list of level component i.
    void appendToLevel(unsigned level, unsigned id);
    // Whether the update found everything the build needs; false leaves no children.
    bool findSources();
    void postStatistics() const;
    CValueSet* findSubject(const CValueSetCollection& sets) const;
    static bool sharesSets(const CEntityNode& a, const CEntityNode& b);
    // Whether a node of the element has no value in the value set, or the missing mark: such
    // an element has nothing to show in contour colours.
    bool lacksNodeValue(const CElement& element) const;
    // After the build: one child per source that the values do not belong to.
    void addPlainSources();
    // A child that draws those elements of a coloured source in the source's own look: they
    // have no value, or a missing one. Nothing for no ids.
    void addUnvalued(const CComponentEntity& source, const std::vector<unsigned>& ids);

    CEntityGroup* sourceGroup = nullptr;
    CRuler* ruler;
    CNodeSet* baseNodeSet = nullptr;
    CElementSet* baseElementSet = nullptr;
    CFloatValueSet* valueSet = nullptr;
    // The set the ruler names, whose name the ruler keeps: a vector's, where valueSet is its x.
    CValueSet* subject = nullptr;
    std::vector<CComponentEntity*> sources;
    // The sources whose ids the value set's indices address, in source order.
    std::vector<CComponentEntity*> valuedSources;
    // The level components, child i being level i; they belong to the children.
    std::vector<std::vector<unsigned>*> levelLists;
};
