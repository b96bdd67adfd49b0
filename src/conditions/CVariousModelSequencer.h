#pragma once

#include "conditions/CCondModelSequencer.h"

// Reads a condition file of every solver type but "webtube": the solver section, the
// condition tables of its type, the materials, then the mesh blocks that follow the
// materials, gathering the elements of the file's dimension into the whole-file component.
class CVariousModelSequencer : public CCondModelSequencer {
public:
    using CCondModelSequencer::CCondModelSequencer;
    ~CVariousModelSequencer() override = default;

    bool read() override;
};
