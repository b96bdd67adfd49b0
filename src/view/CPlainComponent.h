#pragma once

#include "model/tree/CComponentEntity.h"

#include <vector>

// A contour's child that draws elements of one source in the source's own look: a source whose
// ids the values do not address, or the elements of a coloured source that have no value to
// show. Its ids are the source's, so they resolve against the source's own sets, whichever
// group of the model holds it.
class CPlainComponent : public CComponentEntity {
public:
    // The source's look, lit and unlisted, shown even where the source is hidden; elementIds
    // and nodeIds are the ids given.
    CPlainComponent(const CComponentEntity& source, const std::vector<unsigned>& elementIds,
                    const std::vector<unsigned>& nodeIds);

    CElementSet* getElementSet() const override { return source.getElementSet(); }
    CNodeSet* getNodeSet() const override { return source.getNodeSet(); }

private:
    const CComponentEntity& source;
};
