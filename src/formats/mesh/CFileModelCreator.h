#pragma once

#include "formats/mesh/CModelCreator.h"

#include <string>
#include <vector>

class CComponentEntity;

// A model creator whose source is one file. It can also read a further file into an
// existing model (appendTo); a format that cannot append answers false.
class CFileModelCreator : public CModelCreator {
public:
    CFileModelCreator() = default;
    explicit CFileModelCreator(const std::wstring& path) : fileName(path) {}

    // Reads the file and reports whether a model came of it; the model itself is deleted.
    virtual bool open(std::wstring path);
    virtual void setFileName(const std::wstring& path) { fileName = path; }
    // Reads the file at path into model. Components it adds may be pushed onto added (the
    // caller's list); they belong to the model. False when nothing was read.
    virtual bool appendTo(const std::wstring& path, CModel* model,
                          std::vector<CComponentEntity*>* added) = 0;

    std::wstring fileName;
};

// The one line of every format for a read that keeps nothing of the file at path; outcome
// ends it ("; no model is made." and the like).
void postNothingRead(const std::wstring& path, const wchar_t* outcome);
