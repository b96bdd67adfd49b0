#pragma once

#include "formats/mesh/CTextFileWriter.h"
#include "model/tree/CApplicationVisitor.h"

#include <functional>
#include <string>

class CBranchGroup;
class CModel;

// Writes a whole model into one file by walking its entity tree. Writers visit components
// only: contours and vector-arrow groups are never written; a writer that walks the whole
// tree lets its branch-group visit run visitChildren (CEntityGroup.h). The shell constructs
// one, asks its format name, calls write once, reads the counts and deletes it.
class CModelFileWriter : public CApplicationVisitor {
public:
    CModelFileWriter() = default;
    virtual ~CModelFileWriter() = default;
    CModelFileWriter(const CModelFileWriter&) = delete;
    CModelFileWriter& operator=(const CModelFileWriter&) = delete;

    // False when nothing could be written.
    virtual bool write(CModel* target, const std::wstring& path) = 0;
    virtual unsigned getElementCount() const { return elementCount; }
    virtual unsigned getNodeCount() const { return nodeCount; }
    // The display name of the format, for the shell's progress line.
    virtual std::wstring getFormatName() const = 0;

    CModel* model = nullptr;
    unsigned nodeCount = 0;
    unsigned elementCount = 0;
    CTextFileWriter output;

protected:
    // Runs body with output open on a temporary file and puts that file in place of the one
    // at path only when body returned true and every byte was written. An exception from
    // body, a body that returns false or a failed write gives false, with the file at path
    // as it was.
    bool writeFile(const std::wstring& path, const std::function<bool()>& body);
    // The write of a writer that walks the whole tree: false for a null model or one without
    // a root group; otherwise writeFile running head (when given) and then the walk from
    // the root group.
    bool writeTree(CModel* target, const std::wstring& path,
                   const std::function<void(CBranchGroup& root)>& head = nullptr);
};
