#include "app/CBody.h"
#include "app/CModelOperator.h"
#include "foundation/CFormatFloat.h"
#include "foundation/CPostMessage.h"
#include "model/mesh/CElement.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/values/CFloatValueSet.h"
#include "model/values/CRuler.h"
#include "model/values/CValueSetCollection.h"
#include "view/CModelView.h"

#include <string>

// Pick and inspect: every number in fixed notation with four decimals, through this file's own
// formatter.

namespace {

std::wstring number(double value) {
    return formatFloat.format(value);
}

// The value set the shown scale names, when it holds numbers and its ids are the picked
// component's: a model with grids of their own numbers every node set from 1. Without the
// component nothing says whose ids the element's are.
CFloatValueSet* shownValues(CModel& model, const CComponentEntity* component) {
    const CRuler* ruler = model.getActiveRuler();
    const CValueSetCollection* sets = model.getValueSetCollection();
    if (ruler == nullptr || sets == nullptr || component == nullptr)
        return nullptr;
    CValueSet* named = sets->findByName(ruler->title, *component);
    if (named == nullptr || !named->belongsTo(*component))
        return nullptr;
    return dynamic_cast<CFloatValueSet*>(named);
}

// "title : value" for an id of the given location, or nothing: also where the value is
// missing.
std::wstring valueText(CModel& model, CFloatValueSet* values, int location, unsigned id) {
    double value = 0.0;
    if (values == nullptr || values->location != location || !values->getValue(id, value) ||
        CFloatValueSet::isMissingValue(value)) {
        return L"";
    }
    return model.getActiveRuler()->title + L" : " + number(value);
}

void postNodes(CModel& model, const CElement& element, CNodeSet& nodes, CFloatValueSet* values) {
    for (unsigned i = 0; i < element.nodeCount(); ++i) {
        const CNode* node = nodes.find(element.nodes[i]);
        if (node == nullptr) {
            continue;
        }
        std::wstring line = L"node[" + std::to_wstring(element.nodes[i]) + L"](" + number(node->x) +
                            L", " + number(node->y) + L", " + number(node->z) + L")";
        const std::wstring value = valueText(model, values, CValueSet::perNode, node->id);
        if (!value.empty()) {
            line += L"  " + value;
        }
        messageSink->println(line);
    }
}

} // namespace

void CBody::pickAndInspect(int x, int y) {
    CModel* model = currentModel();
    if (model == nullptr)
        return;
    formatFloat.precision = 4;
    formatFloat.makeFormat();
    CComponentEntity* component = nullptr;
    if (CElement* element =
            CModelOperator(model).pickElement(x, y, getModelView()->viewState(), &component)) {
        // On the set's copy only: the model's element keeps its flags.
        element->flags ^= CElement::highlighted;
        CFloatValueSet* values = shownValues(*model, component);
        messageSink->println(L"");
        const std::wstring value = valueText(*model, values, CValueSet::perElement, element->id);
        if (!value.empty())
            messageSink->println(value);
        std::wstring line = L"Element[" + std::to_wstring(element->id) + L"] ";
        if (component != nullptr)
            line += L"   Component[" + std::to_wstring(component->id) + L"]\"" + component->name +
                    L"\"";
        messageSink->println(line);
        if (component != nullptr && component->getNodeSet() != nullptr)
            postNodes(*model, *element, *component->getNodeSet(), values);
        if (component != nullptr)
            getModelView()->drawEntityToFront(component, element);
    }
    double wx = 0.0;
    double wy = 0.0;
    getModelView()->screenToWorld(x, y, &wx, &wy);
    messageSink->println(L"Mouse Cursor(" + number(wx) + L", " + number(wy) + L")");
}
