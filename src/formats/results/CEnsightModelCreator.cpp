#include "formats/results/CEnsightModelCreator.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "model/tree/CModel.h"
#include "model/values/CValueSet.h"
#include "platform/TextCodec.h"
#include "platform/TextInput.h"

#include <algorithm>

namespace {

// The case file as EnSight's own readers take it: characters up to a delimiter, which is
// consumed and not kept, at most 255 of them at a time; reads up to ':' run across lines.
class CaseText {
public:
    static constexpr std::size_t readLimit = 255;
    enum class Read { ok, end, tooLong };

    bool load(const std::wstring& path) {
        platform::TextInput input;
        if (!input.open(path))
            return false;
        std::string line;
        while (input.readLine(line))
            text_ += line;
        return true;
    }

    Read until(char delimiter, std::string& out) {
        out.clear();
        while (position_ < text_.size()) {
            const char c = text_[position_];
            if (c == delimiter) {
                ++position_;
                return Read::ok;
            }
            if (out.size() == readLimit)
                return Read::tooLong;
            out += c;
            ++position_;
        }
        return Read::end;
    }

private:
    std::string text_;
    std::size_t position_ = 0;
};

// A name from the case file, relative to the case's folder; Windows writers use '\'.
std::wstring fileNameOf(const std::string& text) {
    std::wstring name = platform::decodeNarrow(CStaticMethod::trim(text));
    std::replace(name.begin(), name.end(), L'\\', L'/');
    return name;
}

// Each entry is everything up to the next ':' (headings and blank lines included, which the
// substring tests pass over) and the rest of that line.
void readEntries(CaseText& text, CEnsightModelCreator& creator, const std::wstring& folder) {
    std::string keyword;
    std::string value;
    while (text.until(':', keyword) == CaseText::Read::ok &&
           text.until('\n', value) != CaseText::Read::tooLong) {
        const auto has = [&keyword](const char* key) {
            return keyword.find(key) != std::string::npos;
        };
        if (has("scalar per node"))
            creator.readVariable(CValueSet::perNode, folder, platform::decodeNarrow(value));
        else if (has("vector per node"))
            continue;
        else if (has("scalar per element"))
            creator.readVariable(CValueSet::perElement, folder, platform::decodeNarrow(value));
        else if (!has("vector per element"))
            messageSink->println(L"Unknown keyword \"" + platform::decodeNarrow(keyword) + L"\"");
    }
}

} // namespace

std::unique_ptr<CModel> CEnsightModelCreator::create() {
    if (!readCase(fileName))
        return nullptr;
    return std::move(model);
}

bool CEnsightModelCreator::appendTo(const std::wstring&, CModel*, std::vector<CComponentEntity*>*) {
    return false;
}

// A line longer than the reads take ends the case where it stands: before the geometry no
// model is made, among the entries the entries read so far stay.
bool CEnsightModelCreator::readCase(const std::wstring& path) {
    CaseText text;
    if (!text.load(path))
        return false;
    std::string read;
    for (const char delimiter : {'\n', '\n', '\n', ':', '\n'}) {
        if (text.until(delimiter, read) == CaseText::Read::tooLong)
            return false;
    }
    const std::wstring folder = CStaticMethod::getFolder(path);
    model = std::make_unique<CModel>(CStaticMethod::getFileTitle(path));
    if (!readGeometry(folder + fileNameOf(read))) {
        model.reset();
        return false;
    }
    if (text.until('\n', read) != CaseText::Read::tooLong)
        readEntries(text, *this, folder);
    reportInterfaceFlow(0.1, L"InterfaceVolumeFlow");
    return true;
}
