/*
 * open reports only whether create made a model, dropping it; postNothingRead posts the one error
 * line of an empty read.
 */
#include "formats/mesh/CFileModelCreator.h"

#include "foundation/CPostMessage.h"

bool CFileModelCreator::open(std::wstring path) {
    fileName = std::move(path);
    return create() != nullptr;
}

void postNothingRead(const std::wstring& path, const wchar_t* outcome) {
    messageSink->println(L"Error : nothing in \"" + path + L"\" could be read as this format" +
                         outcome);
}
