#include "cnc/CZeekoModelCreator.h"

#include "cnc/CZeekoModel.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"

#include <memory>

CZeekoModelCreator::CZeekoModelCreator(const std::wstring& path) : CFileModelCreator(path) {}

void CZeekoModelCreator::postBanner() {
    messageSink->println(L"");
    messageSink->println(L"");
    messageSink->println(
        L"Zeeko CNC Data Changer Ver.0.8 alternatly exchange A_angle and reverse spin.");
    messageSink->println(L"");
}

CModel* CZeekoModelCreator::create() {
    auto made = std::make_unique<CZeekoModel>(CStaticMethod::getFileTitle(fileName));
    model = made.get();
    postBanner();
    const bool success = CStaticMethod::getFileExt(fileName) == L"zek" ? runProject(fileName)
                                                                       : readCncProgram(fileName);
    model->hasResults = true;
    if (!success) {
        model = nullptr;
        return nullptr;
    }
    return made.release();
}

bool CZeekoModelCreator::runProject(const std::wstring&) {
    messageSink->println(L"Error : change-rule projects cannot be read yet.");
    return false;
}
