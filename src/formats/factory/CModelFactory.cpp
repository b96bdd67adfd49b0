/*
 * Maps a file's extension to a load operation, runs the matching file-model creator, then gives
 * the model its path and the installed colour-scale step. create tests the table rows in order and
 * calls the first matching row's member-function pointer; the loaders build a creator and hand it
 * to run. append chooses by lower-cased extension and, through appendWith, sets the path and
 * scales only after a successful read. The ruler step is one function shared by every factory,
 * installed through setRulerMaker.
 */
#include "formats/factory/CModelFactory.h"

#include "formats/factory/UnknownModelTypeException.h"
#include "formats/mesh/CDXFModelCreator.h"
#include "formats/mesh/CFieldViewModelCreator.h"
#include "formats/mesh/CNastranModelCreator.h"
#include "formats/mesh/CSTLascModelCreator.h"
#include "formats/mesh/CWavefrontObjModelCreator.h"
#include "foundation/CStaticMethod.h"
#include "foundation/NotImplementedException.h"
#include "model/CModel.h"

#include <algorithm>

namespace {

// Function-local static, so it exists on first use; it stays empty until setRulerMaker installs
// one.
CModelFactory::RulerMaker& rulerMaker() {
    static CModelFactory::RulerMaker maker;
    return maker;
}

} // namespace

void CModelFactory::setRulerMaker(RulerMaker maker) {
    rulerMaker() = std::move(maker);
}

void CModelFactory::makeRulers(CModel& model) {
    // Calling an empty std::function throws bad_function_call, so a missing maker is skipped
    // instead.
    if (rulerMaker()) {
        rulerMaker()(model);
    }
}

// Built once on first call; order counts, because the first row holding the extension wins.
const std::vector<CModelFactory::Row>& CModelFactory::table() {
    static const std::vector<Row> rows = {
        {{L"marc", L"mar", L"mrc"}, &CModelFactory::loadNothing},
        {{L"nas"}, &CModelFactory::loadNastran},
        {{L"tec"}, &CModelFactory::loadLater},
        {{L"fvw", L"uns"}, &CModelFactory::loadFieldView},
        {{L"fvwe"}, &CModelFactory::loadFieldViewPerElement},
        {{L"dxf"}, &CModelFactory::loadDxf},
        {{L"obj"}, &CModelFactory::loadObj},
        {{L"stl"}, &CModelFactory::loadStl},
        {{L"pout"}, &CModelFactory::loadLater},
        {{L"zyg", L"zyp", L"xyz"}, &CModelFactory::loadLater},
        {{L"asf"}, &CModelFactory::loadLater},
        {{L"cond"}, &CModelFactory::loadLater},
        {{L"bout"}, &CModelFactory::loadLater},
        {{L"case"}, &CModelFactory::loadLater},
        {{L"zek", L"cnc", L""}, &CModelFactory::loadLater},
        {{L"csv", L"dat"}, &CModelFactory::loadLater},
    };
    return rows;
}

CModel* CModelFactory::create(const std::wstring& path) {
    const std::wstring extension = CStaticMethod::getFileExt(path);
    // Exact match with no lower-casing: an extension "NAS" finds no row and throws here, while
    // append reads it as "nas".
    for (const Row& row : table()) {
        if (std::find(row.extensions.begin(), row.extensions.end(), extension) !=
            row.extensions.end()) {
            CModel* model = (this->*row.load)(path);
            // A null model, from loadNothing or a failed creator, gets no path and no scales.
            if (model != nullptr) {
                model->path = path;
                makeRulers(*model);
            }
            return model;
        }
    }
    throw UnknownModelTypeException();
}

CModel* CModelFactory::run(std::unique_ptr<CFileModelCreator> creator) {
    // The creator is deleted as run returns; the model it made goes on to the caller.
    return creator->createModel();
}

CModel* CModelFactory::loadNothing(const std::wstring&) {
    return nullptr;
}

CModel* CModelFactory::loadNastran(const std::wstring& path) {
    return run(std::make_unique<CNastranModelCreator>(path));
}

CModel* CModelFactory::loadDxf(const std::wstring& path) {
    return run(std::make_unique<CDXFModelCreator>(path));
}

CModel* CModelFactory::loadObj(const std::wstring& path) {
    return run(std::make_unique<CWavefrontObjModelCreator>(path));
}

CModel* CModelFactory::loadStl(const std::wstring& path) {
    return run(std::make_unique<CSTLascModelCreator>(path));
}

CModel* CModelFactory::loadFieldView(const std::wstring& path) {
    return run(std::make_unique<CFieldViewModelCreator>(path));
}

CModel* CModelFactory::loadFieldViewPerElement(const std::wstring& path) {
    auto creator = std::make_unique<CFieldViewModelCreator>(path);
    // Set before run, because run calls createModel straight away.
    creator->location = CValueSet::perElement;
    return run(std::move(creator));
}

CModel* CModelFactory::loadLater(const std::wstring&) {
    // Rows with no creator yet end here; the exception leaves create before any path or scale is
    // set.
    throw NotImplementedException();
}

bool CModelFactory::append(const std::wstring& path, CModel* model,
                           std::vector<CComponentEntity*>* added) {
    if (model == nullptr) {
        return false;
    }
    // Lower-cased, unlike create, so "NAS" and "nas" both append.
    const std::wstring extension = CStaticMethod::toLower(CStaticMethod::getFileExt(path));
    // These formats are named as appending but have no creator here; the throw comes before the
    // model is touched.
    if (extension == L"csv" || extension == L"zyg" || extension == L"bout") {
        throw NotImplementedException();
    }
    if (extension == L"nas") {
        CNastranModelCreator creator(path);
        return appendWith(creator, path, model, added);
    }
    // Any other extension does not append, including those create can read.
    return false;
}

bool CModelFactory::appendWith(CFileModelCreator& creator, const std::wstring& path, CModel* model,
                               std::vector<CComponentEntity*>* added) {
    // A failed read returns before the path and scales change.
    if (!creator.appendTo(path, model, added)) {
        return false;
    }
    model->path = path;
    makeRulers(*model);
    return true;
}
