#include "view/CGLCompileVisitor.h"

#include "foundation/NotImplementedException.h"
#include "model/mesh/CElement.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "view/CContour.h"

#include <GL/gl.h>
#include <algorithm>

namespace {

constexpr float materialAmbient[4] = {0.2F, 0.2F, 0.2F, 1.0F};
constexpr float materialShininess = 128.0F;

void toFloats(COLORREF c, float out[3]) {
    for (unsigned channel = 0; channel < 3; ++channel)
        out[channel] = colorFraction<float>(c, channel);
}

void opaqueDiffuse(CGLDrawAgent& agent, const float rgb[3]) {
    const float rgba[4] = {rgb[0], rgb[1], rgb[2], 1.0F};
    agent.setDiffuse(rgba);
}

void opaqueColor(CGLDrawAgent& agent, const float rgb[3]) {
    const float rgba[4] = {rgb[0], rgb[1], rgb[2], 1.0F};
    agent.setColor(rgba);
}

bool drawableKind(ComponentKind kind) {
    return kind == ComponentKind::nodePart || kind == ComponentKind::elementPart ||
           kind == ComponentKind::tubePart;
}

bool isElementKind(ComponentKind kind) {
    return kind == ComponentKind::elementPart || kind == ComponentKind::tubePart;
}

} // namespace

void CGLCompileVisitor::visitComponent(CComponentEntity& component) {
    drawComponent(component, nullptr);
}

void CGLCompileVisitor::visitVisualVector(CEntityGroup& vectorGroup) {
    if (!vectorGroup.isVisible()) {
        return;
    }
    struct Restore {
        ~Restore() { glLineWidth(1.0F); }
    } restore;
    glLineWidth(2.0F);
    visitChildren(vectorGroup, *this);
}

void CGLCompileVisitor::visitBranchGroup(CBranchGroup& group) {
    if (group.isVisible()) {
        visitChildren(group, *this);
    }
}

void CGLCompileVisitor::visitContour(CEntityGroup& contour) {
    if (!contour.isVisible()) {
        return;
    }
    GLint depthFunction = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    // A child that throws must not leave every later paint in the contour's mode.
    struct Restore {
        CGLCompileVisitor& visitor;
        int mode;
        GLint depthFunction;
        ~Restore() {
            visitor.contourMode = false;
            visitor.contourPushedBack = false;
            visitor.mode = mode;
            visitor.drawAgent.setNodeColors(nullptr);
            glDepthFunc(depthFunction);
        }
    } restore{*this, mode, depthFunction};
    const auto* kind = dynamic_cast<const CContour*>(&contour);
    // A contour lies on the faces of its sources. Under edges its faces are pushed back, so that
    // the edges drawn before it stay in front, and pass the depth test where they meet a shown
    // source's pushed-back faces at the same depth, so that the contour covers them.
    contourPushedBack = mode == drawEdges || mode == drawFacesAndEdges;
    if (contourPushedBack) {
        glDepthFunc(GL_LEQUAL);
    }
    mode = drawFaces;
    contourMode = true;
    for (CEntityNode* child : contour.getChildren()) {
        if (child != nullptr) {
            drawAgent.setNodeColors(kind != nullptr ? kind->getNodeColors(*child) : nullptr);
            static_cast<CApplicationAcceptor&>(*child).accept(*this);
        }
    }
}

void CGLCompileVisitor::drawComponent(CComponentEntity& component, CElement* element) {
    // One element alone is a pick's answer: it is drawn even where its component is hidden
    // (a result model hides its parts under their contour), so that the user sees which
    // element the printed lines name.
    if (element == nullptr && !component.isVisible()) {
        return;
    }
    CNodeSet* nodes = component.getNodeSet();
    if (nodes == nullptr) {
        return;
    }
    // Checked before any GL state changes, so that the error leaves the context as it was.
    if (element == nullptr && mode >= drawEdges && mode <= drawFacesAndEdges &&
        !drawableKind(component.kind)) {
        throw NotImplementedException();
    }
    if (element == nullptr && recording && mode >= drawEdges && mode <= drawFacesAndEdges) {
        cache.draw(component, keyOf(component), [&](CGLArrayRecording* into) {
            drawAgent.recording = into;
            struct Restore {
                CGLDrawAgent& agent;
                ~Restore() { agent.recording = nullptr; }
            } restore{drawAgent};
            send(component, nullptr);
        });
    } else {
        send(component, element);
    }
    if (++componentsSinceFlush >= componentsPerFlush) {
        glFlush();
        componentsSinceFlush = 0;
    }
}

void CGLCompileVisitor::drawTree(CEntityGroup& root) {
    componentsSinceFlush = 0;
    cache.beginFrame();
    root.accept(*this);
    cache.endFrame();
}

CGLDrawKey CGLCompileVisitor::keyOf(const CComponentEntity& component) const {
    CGLDrawKey key;
    key.component = component.edits.stamp();
    key.nodes = component.getNodeSet()->edits.stamp();
    if (const CElementSet* elements = component.getElementSet()) {
        key.elements = elements->edits.stamp();
    }
    key.elementCount = component.elementIds->size();
    key.nodeCount = component.nodeIds->size();
    key.nodeColors = drawAgent.nodeColors;
    key.color = component.getColor();
    key.edgeColor = edgeColor;
    std::copy_n(highlightColor, 4, key.highlightColor.begin());
    key.pointSize = drawAgent.pointSize;
    key.kind = static_cast<int>(component.kind);
    key.mode = mode;
    key.lit = lighting && component.lit;
    key.contourMode = contourMode;
    key.pushedBack = contourPushedBack;
    return key;
}

void CGLCompileVisitor::send(CComponentEntity& component, CElement* element) {
    drawAgent.nodeSet = component.getNodeSet();
    setMaterial(component);
    switch (mode) {
    case drawFaces:
        drawFacesOf(component, element, contourPushedBack);
        break;
    case drawEdges:
        drawEdgesOf(component, element);
        break;
    case drawFacesAndEdges:
        drawFacesOf(component, element, true);
        toFloats(edgeColor, currentColor);
        drawEdgesOf(component, element);
        break;
    default:
        break;
    }
}

void CGLCompileVisitor::setMaterial(const CComponentEntity& component) {
    drawAgent.material(GL_FRONT_AND_BACK, GL_AMBIENT, materialAmbient, 4);
    drawAgent.material(GL_FRONT, GL_SHININESS, &materialShininess, 1);
    toFloats(component.getColor(), currentColor);
}

void CGLCompileVisitor::drawFacesOf(CComponentEntity& component, CElement* element, bool offset) {
    drawAgent.lit = lighting && component.lit;
    drawAgent.drawMode = CGLDrawAgent::faces;
    if (drawAgent.lit) {
        drawAgent.enable(GL_LIGHTING);
        opaqueDiffuse(drawAgent, currentColor);
    } else {
        drawAgent.disable(GL_LIGHTING);
        opaqueColor(drawAgent, currentColor);
    }
    if (offset) {
        // The faces are pushed back so that the edges drawn over them stay visible. A contour's
        // faces are pushed back half as far for the slope: the same unit keeps them behind the
        // edges where they face the viewer, and the smaller slope term keeps them in front of
        // their sources' own faces, which band pieces and whole faces reach in depths that round
        // differently.
        drawAgent.enable(GL_POLYGON_OFFSET_FILL);
        drawAgent.polygonOffset(contourMode ? 0.5F : 1.0F, 1.0F);
    }
    if (element == nullptr) {
        drawElements(component);
    } else if ((element->flags & CElement::shown) != 0 || contourMode) {
        setHighlighted((element->flags & CElement::highlighted) != 0);
        element->accept(drawAgent);
        drawAgent.flush();
    }
    if (offset) {
        drawAgent.disable(GL_POLYGON_OFFSET_FILL);
    }
}

void CGLCompileVisitor::drawEdgesOf(CComponentEntity& component, CElement* element) {
    drawAgent.drawMode = CGLDrawAgent::edges;
    opaqueColor(drawAgent, currentColor);
    drawAgent.disable(GL_LIGHTING);
    if (element == nullptr) {
        drawElements(component);
    } else if ((element->flags & CElement::shown) != 0) {
        if ((element->flags & CElement::highlighted) != 0) {
            drawAgent.setColor(highlightColor);
        }
        element->accept(drawAgent);
        drawAgent.flush();
    }
    drawAgent.enable(GL_LIGHTING);
}

void CGLCompileVisitor::drawElements(CComponentEntity& component) {
    if (isElementKind(component.kind)) {
        drawElementList(component);
    } else {
        drawNodeList(component);
    }
}

void CGLCompileVisitor::drawElementList(CComponentEntity& component) {
    CElementSet* elements = component.getElementSet();
    if (elements == nullptr) {
        return;
    }
    if (drawAgent.drawMode == CGLDrawAgent::edges) {
        drawEdgeList(component, *elements);
        return;
    }
    int highlighted = unknown;
    for (unsigned id : *component.elementIds) {
        CElement* element = elements->find(id);
        if (element == nullptr) {
            continue;
        }
        followHighlight(highlighted, (element->flags & CElement::highlighted) != 0);
        if ((element->flags & CElement::shown) != 0 || contourMode) {
            element->accept(drawAgent);
        }
    }
    drawAgent.flush();
}

// Of two segments that lie on each other the depth test keeps the first, and the kept drawing
// keeps only the first: the highlighted elements go first, so that an edge they share with
// others shows the highlight.
void CGLCompileVisitor::drawEdgeList(CComponentEntity& component, CElementSet& elements) {
    for (const bool highlightedPass : {true, false}) {
        bool colourSet = false;
        for (unsigned id : *component.elementIds) {
            CElement* element = elements.find(id);
            if (element == nullptr ||
                ((element->flags & CElement::highlighted) != 0) != highlightedPass ||
                ((element->flags & CElement::shown) == 0 && !contourMode)) {
                continue;
            }
            if (!colourSet) {
                setHighlighted(highlightedPass);
                colourSet = true;
            }
            element->accept(drawAgent);
        }
    }
    drawAgent.flush();
}

void CGLCompileVisitor::drawNodeList(CComponentEntity& component) {
    CNodeSet* nodes = component.getNodeSet();
    int highlighted = unknown;
    for (unsigned id : *component.nodeIds) {
        const CNode* node = nodes->find(id);
        if (node == nullptr) {
            continue;
        }
        followHighlight(highlighted, (node->flags & CNode::mark) != 0);
        if ((node->flags & CNode::shown) != 0 || contourMode) {
            drawAgent.nodePoint(node);
        }
    }
    drawAgent.flush();
}

void CGLCompileVisitor::followHighlight(int& last, bool on) {
    if (last != static_cast<int>(on)) {
        setHighlighted(on);
        last = static_cast<int>(on);
    }
}

void CGLCompileVisitor::setHighlighted(bool on) {
    if (on) {
        drawAgent.setDiffuse(highlightColor);
        drawAgent.setColor(highlightColor);
    } else {
        opaqueDiffuse(drawAgent, currentColor);
        opaqueColor(drawAgent, currentColor);
    }
}
