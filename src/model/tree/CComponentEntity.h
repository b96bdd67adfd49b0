#pragma once

#include "model/tree/CEntityLeaf.h"

#include <memory>
#include <string>
#include <vector>

class CIdMap;

// What a component's id lists hold: a node part lists node ids (in nodeIds), an element part
// element ids (in elementIds); a part of the slurry tube network lists its elements too.
enum class ComponentKind : int { nodePart = 0, elementPart = 1, tubePart = 3 };

// A part of the mesh: a list of element ids (or, for a node part, node ids) into the sets
// that govern it.
class CComponentEntity : public CEntityLeaf {
public:
    static constexpr ComponentKind nodePart = ComponentKind::nodePart;
    static constexpr ComponentKind elementPart = ComponentKind::elementPart;
    static constexpr ComponentKind tubePart = ComponentKind::tubePart;

    using CEntityLeaf::accept;

    CComponentEntity() : CEntityLeaf(L"") {}
    explicit CComponentEntity(const std::wstring& name) : CEntityLeaf(name) {}
    explicit CComponentEntity(int id) : CEntityLeaf(id, L"") {}
    CComponentEntity(int id, const std::wstring& name) : CEntityLeaf(id, name) {}
    CComponentEntity(int id, const std::wstring& name, ComponentKind kind)
        : CEntityLeaf(id, name), kind(kind) {}
    // The element-id list first, then the node-id list.
    ~CComponentEntity() override;

    void accept(CApplicationVisitor& visitor) override { visitor.visitComponent(*this); }
    // The box of the listed elements' nodes; false, with the bound kept, when none is found.
    bool computeBound(CFloatBox& out) override;
    // A node part stays a node part: the kind and both id lists are copied.
    CEntityNode* clone(CEntityNode* unused) override;

    void setElementIds(std::unique_ptr<std::vector<unsigned>> ids) {
        elementIds = std::move(ids);
        edits.touch();
    }
    // Carries the element ids through an old-to-new map, dropping those mapped to 0. An id
    // the map does not reach throws std::out_of_range and keeps the list unchanged.
    void renumberIds(const std::vector<unsigned>& map);
    void renumberIds(const CIdMap& map);
    // The same for the node ids of a node part.
    void renumberNodeIds(const std::vector<unsigned>& map);
    void renumberNodeIds(const CIdMap& map);

    ComponentKind kind = ComponentKind::elementPart;
    std::unique_ptr<std::vector<unsigned>> elementIds = std::make_unique<std::vector<unsigned>>();
    std::unique_ptr<std::vector<unsigned>> nodeIds = std::make_unique<std::vector<unsigned>>();
};
