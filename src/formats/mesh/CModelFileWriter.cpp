/*
 * Runs a write body on a temporary output and commits it only when the body returns true.
 * writeTree first runs an optional head on the model's root, then has the root accept the writer
 * as its visitor.
 */
#include "formats/mesh/CModelFileWriter.h"

#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"

bool CModelFileWriter::writeFile(const std::wstring& path, const std::function<bool()>& body) {
    if (!output.openTemporary(path)) {
        return false;
    }
    bool written = false;
    try {
        written = body();
    } catch (...) {
        written = false;
    }
    // A body that threw counts as a failed write too, so its partial output is discarded rather
    // than committed.
    if (!written) {
        output.discard();
        return false;
    }
    return output.commit();
}

bool CModelFileWriter::writeTree(CModel* target, const std::wstring& path,
                                 const std::function<void(CBranchGroup& root)>& head) {
    if (target == nullptr) {
        return false;
    }
    model = target;
    CBranchGroup* root = target->root.get();
    if (root == nullptr) {
        return false;
    }
    return writeFile(path, [this, root, &head] {
        if (head) {
            head(*root);
        }
        static_cast<CApplicationAcceptor&>(*root).accept(*this);
        return true;
    });
}
