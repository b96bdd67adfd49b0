#pragma once

class CModel;

// Builds a new model from some source. The model factory is the only caller.
class CModelCreator {
public:
    CModelCreator() = default;
    CModelCreator(const CModelCreator&) = delete;
    CModelCreator& operator=(const CModelCreator&) = delete;

    // The new model, owned by the caller, or null when the source cannot be read.
    virtual CModel* create() = 0;
    virtual ~CModelCreator() = default;
    // What create returns, exceptions included.
    virtual CModel* createModel() { return create(); }
};
