#pragma once

#include "model/containers/CEditStamp.h"
#include "model/tree/CApplicationVisitor.h"
#include "model/tree/CBasicVisitor.h"
#include "model/tree/CDrawable.h"
#include "numerics/CFloatBox.h"

#include <memory>
#include <string>

class CElementSet;
class CEntityGroup;
class CNodeSet;

// The base of every entity of the tree. An entity owns the node set and the element set
// installed on it; one without a set of its own uses its nearest ancestor's.
class CEntityNode : public CDrawable, public CApplicationAcceptor, public CBasicAcceptor {
public:
    using CApplicationAcceptor::accept;
    using CBasicAcceptor::accept;

    explicit CEntityNode(const std::wstring& name);
    CEntityNode(int id, const std::wstring& name);
    // The node set first, then the element set.
    virtual ~CEntityNode();
    CEntityNode(const CEntityNode&) = delete;
    CEntityNode& operator=(const CEntityNode&) = delete;

    virtual CElementSet* getElementSet() const;
    virtual CNodeSet* getNodeSet() const;
    virtual CFloatBox getBound() const = 0;
    virtual bool computeBound(CFloatBox& out) = 0;
    // A copy owned by the caller; the argument is not used.
    virtual CEntityNode* clone(CEntityNode* unused) = 0;

    // Delete the set installed before; give the new one (null removes the set).
    CNodeSet* setNodeSet(std::unique_ptr<CNodeSet> set);
    CElementSet* setElementSet(std::unique_ptr<CElementSet> set);
    // Name, id, parent and browser flag, and clones of the source's own sets.
    void copyNodeFrom(const CEntityNode* source);

    std::wstring name;
    int id = 0;
    bool listed = true;
    bool pickable = true;
    CEntityGroup* parent = nullptr;
    std::unique_ptr<CNodeSet> nodeSet;
    std::unique_ptr<CElementSet> elementSet;
    // Moves when the entity's own lists change; the display attributes are read as they are.
    CEditStamp edits;
};
