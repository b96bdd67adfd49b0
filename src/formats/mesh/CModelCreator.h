#pragma once

#include "model/tree/CModel.h"

#include <memory>

// Builds a new model from some source. The model factory is the only caller.
class CModelCreator {
public:
    CModelCreator() = default;
    CModelCreator(const CModelCreator&) = delete;
    CModelCreator& operator=(const CModelCreator&) = delete;

    // The new model, or null when the source cannot be read.
    virtual std::unique_ptr<CModel> create() = 0;
    virtual ~CModelCreator() = default;
    // What create returns, exceptions included.
    virtual std::unique_ptr<CModel> createModel() { return create(); }
};
