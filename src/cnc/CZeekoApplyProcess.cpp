// The rules of the four process items on the tool path. A node in the band of an enabled side
// gets a new value from the division that holds it: the rate term (the old value grown by the
// rates of the divisions on the way) plus the division plane's height there, held against the
// item's limits. The lift also raises the node by the plane's height.
#include "cnc/CZeekoModel.h"
#include "cnc/CZeekoModelCreator.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "model/mesh/CNodeSet.h"
#include "model/values/CFloatValueSet.h"

#include <cmath>

bool CZeekoModelCreator::applyProcess(CZeekoModel* target) {
    if (target == nullptr) {
        return false;
    }
    CNodeSet* nodes = target->getNodeSet();
    if (nodes == nullptr) {
        return false;
    }
    const CFloatBox box = nodes->getBoundingBox();
    const ZeekoRectangle rectangle{box.xmin, box.ymin, box.xmax, box.ymax};
    bool result = applyProcessItem(L"Lift", target->lift, *nodes, rectangle, true, false);
    result = applyProcessItem(L"Feed", target->feed, *nodes, rectangle, false, false) && result;
    result =
        applyProcessItem(L"A-angle", target->aAngle, *nodes, rectangle, false, false) && result;
    result = applyProcessItem(L"Spin", target->spindle, *nodes, rectangle, false, true) && result;
    return result;
}

bool CZeekoModelCreator::applyProcessItem(const wchar_t* valueSetName, CZeekoProcessItem& item,
                                          CNodeSet& nodes, const ZeekoRectangle& rectangle,
                                          bool lift, bool spin) {
    if (!item.active) {
        return true;
    }
    auto* values = dynamic_cast<CFloatValueSet*>(model->findValueSet(valueSetName));
    for (int s = 0; s < CZeekoProcessItem::sideCount; ++s) {
        item.sides[s].edge = rectangle.at(s);
    }
    if (usesPlaneRegions(item)) {
        buildPlaneRegions(item, rectangle);
    } else {
        buildRateRegions(item, rectangle);
    }
    return applyItemValues(item, values, nodes, lift, spin);
}

bool CZeekoModelCreator::usesPlaneRegions(const CZeekoProcessItem& item) {
    for (const CZeekoProcessSide& side : item.sides) {
        if (side.enabled && std::fabs(side.divisions[0].rateBySource) > 0.0) {
            return false;
        }
    }
    return true;
}

bool CZeekoModelCreator::applyItemValues(CZeekoProcessItem& item, CFloatValueSet* values,
                                         CNodeSet& nodes, bool lift, bool spin) {
    if (values == nullptr) {
        return true;
    }
    nodes.setFlag2(false);
    bool warned = false;
    for (unsigned id = nodes.lowest(); id < nodes.end(); ++id) {
        CNode* node = nodes.at(id);
        if (node != nullptr && !changeNode(item, *values, *node, lift, spin, warned)) {
            return false;
        }
    }
    return true;
}

// False when the node's new value broke a limit of an item that treats that as an error.
bool CZeekoModelCreator::changeNode(CZeekoProcessItem& item, CFloatValueSet& values, CNode& node,
                                    bool lift, bool spin, bool& warned) {
    // A node the value set holds nothing for has no value to change: it keeps what it has.
    double v = 0.0;
    if (!values.getValue(node.id, v)) {
        return true;
    }
    const Tuple3<double> point{node.x, node.y, 0.0};
    for (CZeekoProcessSide& side : item.sides) {
        int k = 0;
        const double* box = side.regionBox;
        if (!side.enabled || !(box[0] <= node.x && node.x <= box[2]) ||
            !(box[1] <= node.y && node.y <= box[3]) || !side.findDivision(point, k) ||
            (node.flags & CNode::mark) != 0) {
            continue;
        }
        node.flags |= CNode::mark;
        const double r = side.rateTerm(k, node.x, node.y, v);
        const double p = side.divisions[k].plane.zAt(node.x, node.y);
        const double n = spin ? (r < 0.0 ? -(std::fabs(r) + p) : std::fabs(r) + p) : r + p;
        if (item.limitLower < n && n < item.limitUpper) {
            values.setValue(node.id, n);
            if (lift) {
                node.z += p * magnificationZ;
            }
            continue;
        }
        const bool under = n <= item.limitLower;
        const std::wstring what =
            under ? L"Getting under the lower limit in " : L"Getting over the upper limit in ";
        const std::wstring tag = CStaticMethod::multiByteToWide(item.beginTag.c_str());
        if (item.enabledLimitError) {
            messageSink->println(L"Error : " + what + tag + L".");
            return false;
        }
        if (!warned) {
            messageSink->println(L"Warnning : " + what + tag + L".");
            warned = true;
        }
        const double limit = under ? item.limitLower : item.limitUpper;
        values.setValue(node.id, limit);
        if (lift) {
            node.z = limit * magnificationZ;
        }
    }
    return true;
}
