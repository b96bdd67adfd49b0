#include "view/CVisualVectorElem.h"

#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CElement.h"
#include "model/mesh/CNodeSet.h"
#include "model/mesh/ElementGeometry.h"
#include "model/tree/CComponentEntity.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "model/values/CVectorValueSet.h"
#include "model/visitors/CCollectComponentVisitor.h"

#include <algorithm>
#include <cmath>
#include <memory>

void CVisualVectorElem::clear() {
    CEntityGroup::clear();
    sources.clear();
    current = nullptr;
    nextNodeId = 0;
    nextElementId = 0;
}

bool CVisualVectorElem::build(CEntityGroup* group, const CVisualVectorOption& newOptions) {
    if (group == nullptr) {
        return false;
    }
    clear();
    setNodeSet(std::make_unique<CNodeSet>());
    setElementSet(std::make_unique<CBasicElementSet>());
    CCollectComponentVisitor collect(&sources);
    static_cast<CApplicationAcceptor&>(*group).accept(collect);
    for (CComponentEntity* source : sources) {
        makeArrows(*source, newOptions);
    }
    return true;
}

namespace {

// The vector of an element: each component read by element id; false when none has a value.
bool readVector(const CVectorValueSet& vectors, unsigned id, double out[3]) {
    const CFloatValueSet* parts[3] = {vectors.xComponent, vectors.yComponent, vectors.zComponent};
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        out[i] = 0.0;
        if (parts[i] != nullptr && parts[i]->getValue(id, out[i])) {
            found = true;
        }
    }
    return found;
}

// The vector set of that name whose values are the component's own; none when the model's only
// set of that name indexes another node set.
const CVectorValueSet* vectorsOf(CComponentEntity& component, const std::wstring& name) {
    const CValueSetCollection* sets = component.valueSetCollection();
    const CValueSet* named = sets != nullptr ? sets->findByName(name, component) : nullptr;
    if (named == nullptr || !named->belongsTo(component)) {
        return nullptr;
    }
    return dynamic_cast<const CVectorValueSet*>(named);
}

} // namespace

// The first valid element gets an arrow; after an arrow the next candidate lies step elements
// further in the list, and an invalid candidate moves the next one step further still.
bool CVisualVectorElem::makeArrows(CComponentEntity& component,
                                   const CVisualVectorOption& newOptions) {
    options = newOptions;
    CNodeSet* nodes = component.getNodeSet();
    CElementSet* elements = component.getElementSet();
    const CVectorValueSet* vectors = vectorsOf(component, options.name);
    current = addChild(std::make_unique<CComponentEntity>());
    if (nodes == nullptr || elements == nullptr || vectors == nullptr) {
        return false;
    }
    const int step = std::max(options.step, 1);
    int counter = 0;
    for (unsigned id : *component.elementIds) {
        double vector[3];
        double centroid[3];
        if (readVector(*vectors, id, vector) &&
            elementCentroid(nodes, elements->find(id), centroid) &&
            !(vector[0] == 0.0 && vector[1] == 0.0 && vector[2] == 0.0) && counter % step == 0) {
            makeArrow(centroid, vector);
            counter = 0;
        }
        ++counter;
    }
    return true;
}

unsigned CVisualVectorElem::addNode(double x, double y, double z) {
    const unsigned id = nextNodeId++;
    nodeSet->add(id, CNode(id, x, y, z));
    return id;
}

void CVisualVectorElem::makeArrow(const double centroid[3], const double vector[3]) {
    const double s = options.lengthScale;
    const unsigned a = addNode(centroid[0], centroid[1], centroid[2]);
    const unsigned b = addNode(centroid[0] + s * vector[0], centroid[1] + s * vector[1],
                               centroid[2] + s * vector[2]);
    const unsigned rod = nextElementId++;
    elementSet->addRod(rod, CRod(rod, a, b));
    current->elementIds->push_back(rod);
    makeHead(*nodeSet->find(a), *nodeSet->find(b));
}

// The head keeps its size in pixels but is never longer than the shaft.
void CVisualVectorElem::makeHead(const CNode& tail, const CNode& tip) {
    double d[3] = {tip.x - tail.x, tip.y - tail.y, tip.z - tail.z};
    const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const double pixels = length / options.pixelSize;
    if (length != 0.0) {
        for (double& c : d) {
            c /= length;
        }
    }
    CHullPoint turned[2];
    turnHead(d, turned);
    const double templateLength = std::fabs(headTemplate[0].x);
    const double h =
        pixels < templateLength ? options.pixelSize * (pixels / templateLength) : options.pixelSize;
    const unsigned b = tip.id;
    const unsigned h1 =
        addNode(tip.x + h * turned[0].x, tip.y + h * turned[0].y, tip.z + h * turned[0].z);
    const unsigned h2 =
        addNode(tip.x + h * turned[1].x, tip.y + h * turned[1].y, tip.z + h * turned[1].z);
    const unsigned head = nextElementId++;
    elementSet->addTria(head, CTria(head, b, h1, h2));
    current->elementIds->push_back(head);
}

// The turn carrying +x onto d about d x (+x); along -x that axis vanishes and the head takes a
// half turn about z instead.
void CVisualVectorElem::turnHead(const double d[3], CHullPoint turned[2]) const {
    if (d[0] == 1.0 && d[1] == 0.0 && d[2] == 0.0) {
        turned[0] = headTemplate[0];
        turned[1] = headTemplate[1];
        return;
    }
    const double theta = -std::acos(std::clamp(d[0], -1.0, 1.0));
    double u[3] = {0.0, d[2], -d[1]};
    const double axis = std::sqrt(u[1] * u[1] + u[2] * u[2]);
    if (axis != 0.0) {
        u[1] /= axis;
        u[2] /= axis;
    } else {
        u[2] = 1.0;
    }
    const double sine = std::sin(theta / 2);
    const CHullPoint q{u[0] * sine, u[1] * sine, u[2] * sine, std::cos(theta / 2)};
    const double norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    const CHullPoint inverse{-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
    for (int i = 0; i < 2; ++i) {
        turned[i] = CPoligonFactory::quaternionProduct(
            CPoligonFactory::quaternionProduct(q, headTemplate[i]), inverse);
    }
}
