#pragma once

#include "view/CDocumentNode.h"

#include <memory>

// The 2-D overlay drawn over the picture of one model (the colour bar stands in it). The
// project makes one with every model and deletes it with the model. Every change to the tree
// raises the changed flag; the overlay is painted again only while it is up.
class CDisplayDocument : public CEventInterface {
public:
    CDisplayDocument() : root(std::make_unique<CDocBranchGroup>(this)) {}
    virtual ~CDisplayDocument() = default;
    CDisplayDocument(const CDisplayDocument&) = delete;
    CDisplayDocument& operator=(const CDisplayDocument&) = delete;

    void changed() override { isChanged = true; }

    std::unique_ptr<CDocBranchGroup> root;
    bool isChanged = false;
};
