#include "formats/mesh/CFileModelCreator.h"

#include "model/CModel.h"

#include <memory>

bool CFileModelCreator::open(std::wstring path) {
    fileName = std::move(path);
    const std::unique_ptr<CModel> model(create());
    return model != nullptr;
}
