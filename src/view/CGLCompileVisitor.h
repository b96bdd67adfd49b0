#pragma once

#include "foundation/ColorRef.h"
#include "model/tree/CApplicationVisitor.h"
#include "view/CGLDrawAgent.h"
#include "view/CGLDrawCache.h"

class CElement;
class CElementSet;

// Draws the entity tree in OpenGL: the model's root group accepts it inside the paint, with the
// view's context current. Every visible component is drawn by its kind: element components
// element by element through the draw agent, node components as points. Highlighted elements
// and nodes take the highlight colour.
//
// What a component sends is recorded in vertex arrays and replayed in later paints (a paint of a
// large model would otherwise send every vertex again); after a change of the component, its
// sets, its colours or the drawing mode it is sent once and recorded again. Code that edits
// elements or nodes in place touches their set's stamp so that the drawing follows.
//
// The owner sets mode, lighting and the agent's face culling, and calls init() once the
// rendering context exists (and again for every new context). Lights are the owner's.
class CGLCompileVisitor : public CApplicationVisitor {
public:
    static constexpr int drawNothing = 0;
    static constexpr int drawEdges = 1;
    static constexpr int drawFaces = 2;
    static constexpr int drawFacesAndEdges = 3;

    CGLCompileVisitor() = default;

    void init() { drawAgent.init(); }
    // Draws the whole tree under the root and drops what was recorded for the components that
    // it no longer draws.
    void drawTree(CEntityGroup& root);
    // Drops everything recorded, with the model it was recorded from.
    void dropRecorded() { cache.clear(); }
    // Off: every paint sends every vertex, as recorded drawing would replay it.
    void setRecording(bool on) { recording = on; }
    const CGLDrawCache& recorded() const { return cache; }
    CGLDrawCache& recorded() { return cache; }

    void visitComponent(CComponentEntity& component) override;
    // Vector arrows are drawn with lines of width 2.
    void visitVisualVector(CEntityGroup& vectorGroup) override;
    void visitBranchGroup(CBranchGroup& group) override;
    // A contour's children are drawn as faces, with hidden elements and nodes too; when edges
    // are drawn, under the edges and over the pushed-back faces of its sources.
    void visitContour(CEntityGroup& contour) override;

    // Draws the component when it is visible, or only the given element of it whether or not
    // the component is: the model view's pick highlight. A component of a kind other than 0
    // to 3 throws a MessageException.
    void drawComponent(CComponentEntity& component, CElement* element);

    int mode = drawFacesAndEdges;
    CGLDrawAgent drawAgent;
    bool lighting = true;
    bool contourMode = false;
    // Set while a contour's faces are drawn under edges: they are pushed back too.
    bool contourPushedBack = false;
    COLORREF edgeColor = 0x000000;
    float highlightColor[4] = {1.0F, 0.0F, 0.0F, 0.0F};
    float currentColor[3] = {};

private:
    // The highlighted state before the first item of a list.
    static constexpr int unknown = -1;

    // The component's faces and edges in the current mode, sent at once.
    void send(CComponentEntity& component, CElement* element);
    CGLDrawKey keyOf(const CComponentEntity& component) const;
    void setMaterial(const CComponentEntity& component);
    void drawFacesOf(CComponentEntity& component, CElement* element, bool offset);
    void drawEdgesOf(CComponentEntity& component, CElement* element);
    void drawElements(CComponentEntity& component);
    void drawElementList(CComponentEntity& component);
    void drawEdgeList(CComponentEntity& component, CElementSet& elements);
    void drawNodeList(CComponentEntity& component);
    // Diffuse material and current colour: the highlight colour or the current one.
    void setHighlighted(bool on);
    // Sets them only when the state (0 or 1) differs from the last item's.
    void followHighlight(int& last, bool on);

    CGLDrawCache cache;
    bool recording = true;
    // A software renderer bins every state change of a paint until it is flushed: a model of
    // tens of thousands of components held tens of megabytes of bins at its peak, so the
    // paint hands GL its work every so many components. Flushing does not change the picture.
    static constexpr int componentsPerFlush = 64;
    int componentsSinceFlush = 0;
};
