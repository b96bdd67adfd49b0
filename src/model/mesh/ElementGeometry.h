#pragma once

#include "numerics/CFloatBox.h"

class CElement;
class CNodeSet;

// The box of the element's nodes found in the set, accumulated in single precision; false,
// with the all-zero box, without element, set or node ids, or when its first node is not in
// the set.
bool elementBoundingBox(CNodeSet* nodes, const CElement* element, CFloatBox& out);
// The sums of the present nodes' coordinates divided by the element's node count.
bool elementCentroid(CNodeSet* nodes, const CElement* element, double out[3]);
// The unit normal of the first three nodes; 0, with the zero vector, for solids, for fewer
// than three nodes and when one of the three is missing, else 1.
int elementUnitNormal(CNodeSet* nodes, const CElement* element, float out[3]);
