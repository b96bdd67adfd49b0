#include "factory/CModelFactory.h"

#include "factory/FormatTable.h"
#include "factory/UnknownModelTypeException.h"
#include "formats/mesh/CFileModelCreator.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CModel.h"
#include "model/tree/ModelLoad.h"
#include "model/values/CValueSet.h"
#include "model/values/CValueSetCollection.h"
#include "model/visitors/CStatusVisitor.h"
#include "platform/File.h"

#include <cstdint>

namespace {

// Passes every post on to the sink it replaces for one read, noting whether the read gave a
// reason (an error or warning, or a line with the prefix of one: "Error", "Warnning",
// "Cannot ...", "Unknown ...", "Line : n"), and puts that sink back afterwards, also when
// the read throws. Progress lines and banners give no reason.
class CWatchedSink final : public CPostMessage {
public:
    CWatchedSink() : next_(messageSink) { messageSink = this; }
    ~CWatchedSink() { messageSink = next_; }
    CWatchedSink(const CWatchedSink&) = delete;
    CWatchedSink& operator=(const CWatchedSink&) = delete;

    void println(const std::wstring& text) override {
        noteReason(text);
        next_->println(text);
    }
    void print(const std::wstring& text) override {
        noteReason(text);
        next_->print(text);
    }
    void error(const std::wstring& text) override {
        gaveReason = true;
        next_->error(text);
    }
    void warning(const std::wstring& text) override {
        gaveReason = true;
        next_->warning(text);
    }

    bool gaveReason = false;

private:
    void noteReason(const std::wstring& text) {
        const std::wstring line = CStaticMethod::trim(text);
        for (const wchar_t* prefix : {L"Error", L"Warn", L"Cannot", L"Unknown", L"Line :"})
            gaveReason = gaveReason || line.starts_with(prefix);
    }

    CPostMessage* next_;
};

// Neither a node nor an element nor a value: a model the shell would show as nothing. The
// bounds scan has already counted the visible nodes, so the walk runs only without them.
bool keepsNothing(CModel& model) {
    if (model.hasCentroid || model.root == nullptr)
        return false;
    if (const CValueSetCollection* sets = model.getValueSetCollection()) {
        for (unsigned i = 0; i < sets->count(); ++i) {
            if (sets->get(i)->getCount() > 0)
                return false;
        }
    }
    CStatusVisitor status;
    model.root->accept(status);
    return status.nodeCount == 0 && status.elementCount == 0;
}

// The one line for a read that came to nothing without saying why: readers that know the
// reason have said it already.
void reportNothingRead(const std::wstring& path, bool madeModel) {
    std::uint64_t size = 0;
    if (!platform::fileSize(path, size))
        messageSink->println(L"Cannot open " + path);
    else if (size > 0)
        messageSink->println(L"Error : nothing in \"" + path + L"\" could be read as this format" +
                             (madeModel ? L"; the model is empty." : L"; no model is made."));
}

} // namespace

std::unique_ptr<CModel> CModelFactory::create(const std::wstring& path) {
    const FormatRow* row = findReadFormat(CStaticMethod::getFileExt(path));
    if (row == nullptr)
        throw UnknownModelTypeException();
    std::unique_ptr<CFileModelCreator> creator = row->makeCreator(*this, path);
    if (creator == nullptr)
        return nullptr;
    std::unique_ptr<CModel> model;
    bool gaveReason = false;
    {
        CWatchedSink watch;
        model = creator->createModel();
        creator.reset();
        gaveReason = watch.gaveReason;
    }
    if (model != nullptr) {
        model->path = path;
        finishLoadedModel(*model);
    }
    if (!gaveReason && (model == nullptr || keepsNothing(*model)))
        reportNothingRead(path, model != nullptr);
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
