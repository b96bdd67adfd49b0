#pragma once

class CModel;

// The tree view that mirrors the entity tree of the current model: what the application
// object needs of the model browser on the open, reload and import roads. The application
// object owns it and hands it every new model; after a load that made no model it is told to
// forget the old one, so no tree item points into a deleted model.
class CModelMirror {
public:
    virtual ~CModelMirror() = default;
    // Empties the tree.
    virtual void clear() = 0;
    // Shows the model (rebuilding the tree); null shows nothing and keeps no pointer.
    virtual void setModel(CModel* model) = 0;
    // Rebuilds the tree from the model shown, after the entity tree changed.
    virtual void rebuild() = 0;
};
