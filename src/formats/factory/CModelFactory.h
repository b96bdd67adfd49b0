#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CComponentEntity;
class CFileModelCreator;
class CModel;

// Turns a file path into a model: the extension (exact, letter case counts) picks a row of
// the table below, the row's creator reads the file and is deleted, and the new model gets
// the path and its colour scales. Rows, in the order they are tested:
//
//   "marc" "mar" "mrc"       no model, no message
//   "nas"                    Nastran bulk data
//   "tec"                    Tecplot
//   "fvw" "uns" / "fvwe"     FieldView, values per node / per element
//   "dxf" "obj" "stl"        DXF, Wavefront OBJ, ASCII STL
//   "pout"                   pout result blocks
//   "zyg" "zyp" "xyz"        surface maps, through the one surface-map creator
//   "asf" "cond" "bout" "case"
//   "zek" "cnc" ""           CNC data changer (the empty extension too)
//   "csv" "dat"              CSV and DAT grids
//   anything else            UnknownModelTypeException
//
// A format plugs in by giving its row's load operation the creator's run: return
// run(std::make_unique<CTheCreator>(path)). Until then the row throws
// NotImplementedException.
class CModelFactory {
public:
    // The colour-scale step run on every model the factory loads or appends to. It belongs
    // to the application shell, which installs it once at start; without one, models get
    // no colour scales here.
    using RulerMaker = std::function<void(CModel&)>;
    static void setRulerMaker(RulerMaker maker);

    CModelFactory() = default;
    virtual ~CModelFactory() = default;
    CModelFactory(const CModelFactory&) = delete;
    CModelFactory& operator=(const CModelFactory&) = delete;

    // The new model, owned by the caller, or null when the creator failed (it reported why).
    // Exceptions of the creator pass through.
    CModel* create(const std::wstring& path);
    // Reads the file into model for the formats that append ("csv", "nas", "zyg", "bout",
    // any letter case). True only when the file was read; otherwise the model, its path and
    // its colour scales stay as they were.
    virtual bool append(const std::wstring& path, CModel* model,
                        std::vector<CComponentEntity*>* added);

private:
    struct Row {
        std::vector<std::wstring> extensions;
        CModel* (CModelFactory::*load)(const std::wstring& path);
    };
    static const std::vector<Row>& table();

    CModel* run(std::unique_ptr<CFileModelCreator> creator);
    CModel* loadNothing(const std::wstring& path);
    CModel* loadNastran(const std::wstring& path);
    CModel* loadDxf(const std::wstring& path);
    CModel* loadObj(const std::wstring& path);
    CModel* loadStl(const std::wstring& path);
    CModel* loadFieldView(const std::wstring& path);
    CModel* loadFieldViewPerElement(const std::wstring& path);
    CModel* loadLater(const std::wstring& path);
    bool appendWith(CFileModelCreator& creator, const std::wstring& path, CModel* model,
                    std::vector<CComponentEntity*>* added);
    static void makeRulers(CModel& model);
};
