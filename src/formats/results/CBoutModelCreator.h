#pragma once

#include "formats/mesh/CFileModelCreator.h"
#include "formats/results/CBoutFileReader.h"

#include <memory>
#include <string>
#include <vector>

class CBoutHeader;
class CEntityNode;
class CStaticFloatValueSet;
class CValueSetCollection;

// Turns a bout result file (CBoutFileReader) into value sets: one scalar set per record, the
// records flagged as vector components gathered by name (letter case ignored) into vector
// sets that own them, a relief surface for every scalar record of grid kind 3, and a flat
// 2 x 2 outline "Square" over the extents of the last header. Appending adds every record as
// a scalar set and builds no mesh.
class CBoutModelCreator : public CFileModelCreator {
public:
    static constexpr int surfaceGrid = 3;

    explicit CBoutModelCreator(const std::wstring& path) : CFileModelCreator(path) {}
    // The reader posts its closing lines here, whether it was opened or not.
    ~CBoutModelCreator() override = default;

    // The new model, named by the whole path, or null when the file does not open. Records
    // that end early end the reading; the records before them stay.
    std::unique_ptr<CModel> create() override;
    // Stores the path and answers whether the file opens; no model is made.
    bool open(std::wstring path) override;
    bool appendTo(const std::wstring& path, CModel* model,
                  std::vector<CComponentEntity*>* added) override;

    // Reads from bytes the caller keeps alive: what create does with a file, for fuzzing.
    std::unique_ptr<CModel> createFromMemory(const void* data, std::size_t size);

private:
    std::unique_ptr<CModel> readModel();
    // A relief surface made for the record is appended to reliefs.
    void addRecord(CModel& model, const CBoutHeader& header,
                   std::unique_ptr<CStaticFloatValueSet> values,
                   std::vector<const CEntityNode*>& reliefs);
    void addComponent(CValueSetCollection& sets, const CBoutHeader& header,
                      std::unique_ptr<CStaticFloatValueSet> values);
    // The relief's group, numbered surface; null when the grid does not fit the values.
    const CEntityNode* addSurface(CModel& model, const CBoutHeader& header,
                                  CStaticFloatValueSet& values, std::size_t surface);
    static std::unique_ptr<CStaticFloatValueSet> valuesOf(const CBoutHeader& header,
                                                          const CVec<double>& values);

    CBoutFileReader reader;
};
