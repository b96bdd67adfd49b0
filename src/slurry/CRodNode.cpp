/*
 * Edits the rod tree. It renames nodes on one rod or on a whole branch, adds leaves of the
 * branch's kind, and keeps the weight profile from which getover branches take the heights of
 * their chords.
 */
#include "slurry/CRodNode.h"

#include "numerics/CMathTool.h"

#include <cmath>

void CRodNode::replaceNode(unsigned oldId, unsigned newId) {
    // Only one end is renamed, the start when both match.
    if (startNode == oldId) {
        startNode = newId;
    } else if (endNode == oldId) {
        endNode = newId;
    }
}

void CRodLeaf::appendElementId(std::vector<unsigned>& ids) const {
    if (elementId != 0) {
        ids.push_back(elementId);
    }
}

CRodBranch::CRodBranch(int kind, unsigned start, unsigned end, double width, double height,
                       CComponentEntity* component)
    : CRodNode(kind, start, end), width(width), height(height), component(component) {
    // A new branch starts with one leaf spanning it.
    addLeaf(start, end);
}

void CRodBranch::replaceNode(unsigned oldId, unsigned newId) {
    CRodNode::replaceNode(oldId, newId);
    for (const auto& leaf : leaves) {
        leaf->replaceNode(oldId, newId);
    }
}

CRodLeaf* CRodBranch::addLeaf(unsigned start, unsigned end) {
    leaves.push_back(std::make_unique<CRodLeaf>(kind, start, end));
    return leaves.back().get();
}

void CRodBranch::setProfile(double centreX, double centreY, double radius) {
    profileCentreX = centreX;
    profileCentreY = centreY;
    // The profile asks for trunc(radius) weights: a radius of 3.6 asks for 3.
    const double n = std::trunc(radius);
    // A radius that gives no whole weight, or more weights than any chord could use, leaves
    // the profile empty: the chord then has no depth.
    if (!(n >= 1.0 && n < 1.0e7)) {
        weights.resize(0, 0.0);
        return;
    }
    CMathTool::gaussianKernel(weights, static_cast<std::uint32_t>(n), radius);
}

double CRodBranch::profileHeight(double x, double y) const {
    if (kind != rodGetover) {
        return height;
    }
    const double distance = std::hypot(x - profileCentreX, y - profileCentreY);
    const double n = weights.size();
    const double i = std::trunc(distance);
    // Weight i serves distances from i up to i + 1, and the last weight is never used. With 4
    // weights, a distance of 2.5 uses weight 2 and a distance of 3.2 gives 0; an empty profile
    // always gives 0.
    if (i < n - 1.0) {
        return weights.at(static_cast<std::uint32_t>(i)) * height;
    }
    return 0.0;
}
