#pragma once

#include "surface/CZygModelCreator.h"

#include <memory>
#include <string>
#include <vector>

class CComponentEntity;
class CFileModelCreator;
class CModel;

// Turns a file path into a complete model: the extension (exact, letter case counts) picks a
// row of the format table (FormatTable.cpp, which lists the formats in the order they are
// tested), the row's creator reads the file and is deleted, and the new model gets its path,
// one colour scale per value-set name, its component table and its bounds. An extension in no
// row throws UnknownModelTypeException.
class CModelFactory {
public:
    CModelFactory() = default;
    virtual ~CModelFactory() = default;
    CModelFactory(const CModelFactory&) = delete;
    CModelFactory& operator=(const CModelFactory&) = delete;

    // The new model, or null when the format makes none or the creator failed. A read that
    // keeps nothing of the file (no model; one without nodes, elements and values, as from an
    // empty file; or a results model without values that holds only its outline) and gave no
    // reason of its own gets one line saying so. Exceptions of the creator pass through.
    std::unique_ptr<CModel> create(const std::wstring& path);
    // Reads the file into model for the formats that append, by the lower-cased extension.
    // True only when the file was read; the model then has the path, scales for its new
    // value-set names and its bounds again. Otherwise (false, or an exception of the creator)
    // the path, the colour scales and the bounds are not touched, but what the creator added
    // before it failed stays in the model: the caller takes it back (CProject::addFileWith).
    virtual bool append(const std::wstring& path, CModel* model,
                        std::vector<CComponentEntity*>* added);

    // The one surface-map creator of the factory's life: every surface-map open goes through
    // it, and it keeps the last project's parameters for the smoothing and fitting operations.
    CZygModelCreator& surfaceMaps() { return surfaceMaps_; }

private:
    CZygModelCreator surfaceMaps_;
};
