#pragma once

#include "formats/mesh/CFileModelCreator.h"

#include <memory>
#include <string>
#include <vector>

template <class T> class CSquarePlate;

// Turns a measured grid (".csv" in its plate, keyword or table forms, ".dat" binary) into a
// relief surface: one node value set named after the grid, a surface whose node heights are
// the values (the plate's first row along the top edge) and, for a new model, a flat 2 x 2
// outline "Square" over the plate's extent. The grid loader picks the reading by extension.
// A grid that cannot be read, or that has no rows or no columns, adds nothing.
class CCsvModelCreator : public CFileModelCreator {
public:
    explicit CCsvModelCreator(const std::wstring& path) : CFileModelCreator(path) {}

    // The new model, or null after "Error : couldn't read the file ..." was posted.
    std::unique_ptr<CModel> create() override;
    // Adds the grid as a further value set and surface (no outline); the model is marked as
    // carrying results even when the read fails.
    bool appendTo(const std::wstring& path, CModel* model,
                  std::vector<CComponentEntity*>* added) override;
    // True when a value set was added to model.
    bool readGrid(const std::wstring& path, CModel* model, CSquarePlate<double>& plate,
                  std::vector<CComponentEntity*>* added) const;
};
