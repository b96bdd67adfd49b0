#pragma once

#include <memory>
#include <string>
#include <vector>

class CComponentEntity;
class CContour;
class CEntityGroup;
class CRuler;

// Makes contours: names a new one after its sources and chooses its kind from the ruler
// (elemental for per-element values, else banded or smooth by the ruler's separate flag).
class CContourFactory {
public:
    // Null without a ruler, and when forceNew is false and the group already holds a contour
    // of the name (an empty name stands for the sources' name). The new contour is updated once
    // and belongs to no group yet.
    static std::unique_ptr<CContour> create(const CEntityGroup* contourGroup,
                                            const std::wstring& name,
                                            const std::vector<CComponentEntity*>& sources,
                                            CRuler* ruler, bool forceNew);
    // "Contour[" + the sources' names separated by "," + "]"; a null source keeps its separator.
    static std::wstring makeName(const std::vector<CComponentEntity*>& sources);
    // Whether the group has a child of exactly that name.
    static bool exists(const CEntityGroup* contourGroup, const std::wstring& name);
    // Whether a contour of that kind shows the ruler as the ruler asks.
    static bool fits(int kind, const CRuler& ruler);
};
