#include "factory/CModelFactory.h"

#include "factory/FormatTable.h"
#include "factory/UnknownModelTypeException.h"
#include "formats/mesh/CFileModelCreator.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "model/tree/ModelLoad.h"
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

// What a read kept that the shell can show of the file.
enum class Kept {
    something,
    nothing,     // neither a node nor an element nor a value
    outlineOnly, // no value, and no element but the outline a results reader draws ("Square")
};

// The bounds scan has already counted the visible nodes, so the walks run only without values.
Kept whatIsKept(CModel& model) {
    if (model.root == nullptr || model.holdsValues())
        return Kept::something;
    if (!model.hasCentroid) {
        CStatusVisitor status;
        model.root->accept(status);
        return status.nodeCount == 0 && status.elementCount == 0 ? Kept::nothing : Kept::something;
    }
    if (!model.hasResults)
        return Kept::something;
    Kept kept = Kept::outlineOnly;
    model.componentTable.forEachEntry([&kept](unsigned, const CComponentEntity* component) {
        if (component->name != L"Square" && component->elementIds != nullptr &&
            !component->elementIds->empty())
            kept = Kept::something;
    });
    return kept;
}

// The one line for a read that came to nothing without saying why, an empty file too:
// readers that know the reason have said it already.
void reportNothingRead(const std::wstring& path, const CModel* model, Kept kept) {
    std::uint64_t size = 0;
    if (!platform::fileSize(path, size)) {
        messageSink->println(L"Cannot open " + path);
        return;
    }
    const wchar_t* outcome = model == nullptr            ? L"; no model is made."
                             : kept == Kept::outlineOnly ? L"; the model holds only its outline."
                                                         : L"; the model is empty.";
    postNothingRead(path, outcome);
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
    if (gaveReason)
        return model;
    const Kept kept = model != nullptr ? whatIsKept(*model) : Kept::nothing;
    if (kept != Kept::something)
        reportNothingRead(path, model.get(), kept);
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
    const CValueSetCollection* sets = model->getValueSetCollection();
    const unsigned firstNewSet = sets != nullptr ? sets->count() : 0;
    if (creator == nullptr || !creator->appendTo(path, model, added))
        return false;
    model->path = path;
    finishAppendedModel(*model, firstNewSet, path);
    return true;
}
