#include "factory/CModelFactory.h"

#include "factory/FormatTable.h"
#include "factory/UnknownModelTypeException.h"
#include "formats/mesh/CFileModelCreator.h"
#include "foundation/CStaticMethod.h"
#include "model/tree/CModel.h"
#include "model/tree/ModelLoad.h"

std::unique_ptr<CModel> CModelFactory::create(const std::wstring& path) {
    const FormatRow* row = findReadFormat(CStaticMethod::getFileExt(path));
    if (row == nullptr)
        throw UnknownModelTypeException();
    std::unique_ptr<CModel> model;
    if (std::unique_ptr<CFileModelCreator> creator = row->makeCreator(*this, path))
        model = creator->createModel();
    if (model != nullptr) {
        model->path = path;
        finishLoadedModel(*model);
    }
    return model;
}

bool CModelFactory::append(const std::wstring& path, CModel* model,
                           std::vector<CComponentEntity*>* added) {
    if (model == nullptr)
        return false;
    const FormatRow* row = findOwnFormat(CStaticMethod::toLower(CStaticMethod::getFileExt(path)));
    if (row == nullptr || row->append != FormatRow::Append::yes)
        return false;
    const std::unique_ptr<CFileModelCreator> creator = row->makeCreator(*this, path);
    if (creator == nullptr || !creator->appendTo(path, model, added))
        return false;
    model->path = path;
    finishAppendedModel(*model);
    return true;
}
