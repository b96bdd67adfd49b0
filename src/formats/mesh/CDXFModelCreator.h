#pragma once

#include "formats/mesh/CMeshLineCreator.h"
#include "model/mesh/CNode.h"

#include <map>
#include <string>
#include <vector>

class CComponentEntity;

// Reads the 3DFACE entities of an ASCII DXF drawing (".dxf"); everything else is read over.
// In the ENTITIES section (or anywhere in a file without sections) a line reading 3DFACE (any
// case, blanks around it) starts a face, whose group-code and value lines follow in pairs up
// to the next group code 0:
//
//     8   layer name (trimmed; a face without one is on the layer "0")
//   10 20 30 / 11 21 31 / 12 22 32 / 13 23 33   x, y, z of corners 1 to 4
//
// A face whose fourth corner repeats the third, or that gives none of 13, 23 and 33, is a
// triangle, any other a quadrilateral;
// every face brings its own nodes (numbered in the order of their z groups). Each layer
// becomes one component, numbered in the order the layers first appear. A face with a
// coordinate that is not a finite decimal is refused with "Cannot create a node."; the read
// goes on. Faces in block definitions are not drawn (no insertion places them); a file
// without a face to draw says so in one line.
class CDXFModelCreator : public CMeshLineCreator {
public:
    explicit CDXFModelCreator(const std::wstring& path);

    // Reads one entity after its 3DFACE line and stores its face. False, with nothing
    // stored, when the file ends before the entity does.
    bool readFace();

    unsigned componentCount = 0;
    std::map<std::string, CComponentEntity*> layers;

protected:
    void startRead() override;
    void readLines() override;
    void finishRead() override { layers.clear(); }

private:
    enum class Section { none, entities, other };

    void reportNoFace(unsigned passedOver) const;
    CComponentEntity* layerComponent(const std::string& name);
    void storeFace(CNode (&corners)[4], CComponentEntity* component);

    std::string line_;
    std::string value_;
};
