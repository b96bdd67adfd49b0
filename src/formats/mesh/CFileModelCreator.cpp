#include "formats/mesh/CFileModelCreator.h"

bool CFileModelCreator::open(std::wstring path) {
    fileName = std::move(path);
    return create() != nullptr;
}
