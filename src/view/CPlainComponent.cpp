/*
 * Builds the component from the source's id, name and kind, then takes its attributes and the
 * given id lists.
 */
#include "view/CPlainComponent.h"

CPlainComponent::CPlainComponent(const CComponentEntity& source,
                                 const std::vector<unsigned>& elementIds,
                                 const std::vector<unsigned>& nodeIds)
    : CComponentEntity(source.id, source.name, source.kind), source(source) {
    copyAttributes(source);
    // These are set after copyAttributes, so they win over whatever it copied.
    setVisible(true);
    lit = true;
    listed = false;
    *this->elementIds = elementIds;
    *this->nodeIds = nodeIds;
}
