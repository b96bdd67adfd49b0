#include "factory/FormatTable.h"

#include "cnc/CZeekoModelCreator.h"
#include "conditions/CCondModelCreator.h"
#include "factory/CModelFactory.h"
#include "formats/mesh/CDXFModelCreator.h"
#include "formats/mesh/CFieldViewFileWriter.h"
#include "formats/mesh/CFieldViewModelCreator.h"
#include "formats/mesh/CMpsFileWriter.h"
#include "formats/mesh/CNastranFileWriter.h"
#include "formats/mesh/CNastranModelCreator.h"
#include "formats/mesh/CSTLFileWriter.h"
#include "formats/mesh/CSTLascModelCreator.h"
#include "formats/mesh/CWavefrontObjFileWriter.h"
#include "formats/mesh/CWavefrontObjModelCreator.h"
#include "formats/results/CAsfModelCreator.h"
#include "formats/results/CBoutModelCreator.h"
#include "formats/results/CCsvModelCreator.h"
#include "formats/results/CEnsightModelCreator.h"
#include "formats/results/CPoutModelCreator.h"
#include "formats/results/CTecplotModelCreator.h"
#include "slurry/CWebtubeModelSequencer.h"
#include "surface/CZygFileWriter.h"
#include "surface/CZygModelCreator.h"

#include <algorithm>

namespace {

using Append = FormatRow::Append;

// A creator of format T made for the path.
template <class T>
std::unique_ptr<CFileModelCreator> reads(CModelFactory&, const std::wstring& path) {
    return std::make_unique<T>(path);
}

// A writer of format T made by its default constructor.
template <class T> std::unique_ptr<CModelFileWriter> writes(const CModel&) {
    return std::make_unique<T>();
}

// An extension that is recognised but makes no model, and says nothing.
std::unique_ptr<CFileModelCreator> noModel(CModelFactory&, const std::wstring&) {
    return nullptr;
}

// Opens through the factory's kept surface-map creator; appends with a creator of its own,
// which starts from the defaults whatever the kept one holds.
class CKeptSurfaceMapCreator : public CFileModelCreator {
public:
    CKeptSurfaceMapCreator(CZygModelCreator& kept, const std::wstring& path)
        : CFileModelCreator(path), kept(kept) {}

    std::unique_ptr<CModel> create() override {
        kept.setFileName(fileName);
        return kept.createModel();
    }
    bool appendTo(const std::wstring& path, CModel* model,
                  std::vector<CComponentEntity*>* added) override {
        CZygModelCreator own(fileName);
        return own.appendTo(path, model, added);
    }

private:
    CZygModelCreator& kept;
};

std::unique_ptr<CFileModelCreator> surfaceMaps(CModelFactory& factory, const std::wstring& path) {
    return std::make_unique<CKeptSurfaceMapCreator>(factory.surfaceMaps(), path);
}

// The pixel size is the one the map builder recorded on the model (0 for any other model,
// which the writer refuses).
std::unique_ptr<CModelFileWriter> zygoWriter(const CModel& model) {
    return std::make_unique<CZygFileWriter>(model.mapResolution);
}

// Condition files; those of solver type "webtube" build the slurry tube network.
std::unique_ptr<CFileModelCreator> conditionFile(CModelFactory&, const std::wstring& path) {
    return std::make_unique<CCondModelCreator>(path, &CWebtubeModelSequencer::make);
}

std::unique_ptr<CFileModelCreator> fieldViewPerElement(CModelFactory&, const std::wstring& path) {
    auto creator = std::make_unique<CFieldViewModelCreator>(path);
    creator->location = CValueSet::perElement;
    return creator;
}

} // namespace

// Adding a format is changing or adding its one row: extensions, creator, writer, append.
// Each row keeps its comment line above it, so that rows changed side by side merge apart.
const std::vector<FormatRow>& formatTable() {
    static const std::vector<FormatRow> rows = {
        // MARC: recognised, makes no model
        {{L"marc", L"mar", L"mrc"}, noModel, nullptr, Append::no},
        // Nastran bulk data
        {{L"nas"}, reads<CNastranModelCreator>, writes<CNastranFileWriter>, Append::yes},
        // Tecplot
        {{L"tec"}, reads<CTecplotModelCreator>, nullptr, Append::no},
        // FieldView, values per node
        {{L"fvw", L"uns"}, reads<CFieldViewModelCreator>, writes<CFieldViewFileWriter>, Append::no},
        // FieldView, values per element
        {{L"fvwe"}, fieldViewPerElement, nullptr, Append::no},
        // DXF 3DFACE entities
        {{L"dxf"}, reads<CDXFModelCreator>, nullptr, Append::no},
        // Wavefront OBJ
        {{L"obj"}, reads<CWavefrontObjModelCreator>, writes<CWavefrontObjFileWriter>, Append::no},
        // ASCII STL
        {{L"stl"}, reads<CSTLascModelCreator>, writes<CSTLFileWriter>, Append::no},
        // pout result blocks
        {{L"pout"}, reads<CPoutModelCreator>, nullptr, Append::no},
        // Zygo surface maps and projects
        {{L"zyg", L"zyp", L"xyz"}, surfaceMaps, zygoWriter, Append::yes},
        // asf results
        {{L"asf"}, reads<CAsfModelCreator>, nullptr, Append::no},
        // condition files
        {{L"cond"}, conditionFile, nullptr, Append::no},
        // bout result records
        {{L"bout"}, reads<CBoutModelCreator>, nullptr, Append::yes},
        // EnSight case
        {{L"case"}, reads<CEnsightModelCreator>, nullptr, Append::no},
        // CNC data changer, the empty extension too
        {{L"zek", L"cnc", L""}, reads<CZeekoModelCreator>, nullptr, Append::no},
        // CSV and DAT grids
        {{L"csv", L"dat"}, reads<CCsvModelCreator>, nullptr, Append::yes},
        // MPS node tables, written only
        {{L"mps"}, nullptr, writes<CMpsFileWriter>, Append::no},
    };
    return rows;
}

const FormatRow* findReadFormat(const std::wstring& extension) {
    for (const FormatRow& row : formatTable()) {
        if (row.makeCreator != nullptr && std::find(row.extensions.begin(), row.extensions.end(),
                                                    extension) != row.extensions.end())
            return &row;
    }
    return nullptr;
}

const FormatRow* findOwnFormat(const std::wstring& extension) {
    for (const FormatRow& row : formatTable()) {
        if (row.extensions.front() == extension)
            return &row;
    }
    return nullptr;
}
