#pragma once

#include "model/mesh/CBasicElementSet.h"
#include "model/mesh/CElementSet.h"
#include "model/mesh/CNodeSet.h"
#include "model/tree/CBranchGroup.h"
#include "model/tree/CComponentEntity.h"
#include "model/tree/CModel.h"
#include "platform/Console.h"
#include "support/ConsoleCapture.h"
#include "support/Own.h"
#include "support/ScratchFile.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace mesh_test {

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string readBytes(const std::wstring& path) {
    return readBytes(platform::toUtf8(path));
}

// A file of the test data, by its folder there.
inline std::string fixture(const char* name, const char* folder = "mesh") {
    return readBytes(std::string(VELMORA_TEST_DATA) + "/" + folder + "/" + name);
}

// The file text with its CR LF line ends as LF, for golden strings written with "\n".
inline std::string withoutCr(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            out += text[i];
        }
    }
    return out;
}

inline std::vector<unsigned> nodesOf(const CModel& model, unsigned id) {
    const CElement* element = model.getElementSet()->find(id);
    if (element == nullptr) {
        return {};
    }
    return std::vector<unsigned>(element->nodes, element->nodes + element->nodeCount());
}

inline std::vector<CComponentEntity*> components(const CModel& model) {
    std::vector<CComponentEntity*> out;
    for (CEntityNode* child : model.componentGroup->getChildren()) {
        out.push_back(dynamic_cast<CComponentEntity*>(child));
    }
    return out;
}

inline std::vector<std::wstring> componentNames(const CModel& model) {
    std::vector<std::wstring> out;
    for (CComponentEntity* part : components(model)) {
        out.push_back(part->name);
    }
    return out;
}

inline CComponentEntity* addComponent(CModel& model, int id, const std::wstring& name,
                                      std::vector<unsigned> elementIds) {
    auto* component = new CComponentEntity(id, name);
    *component->elementIds = std::move(elementIds);
    model.componentGroup->addChild(own(component));
    return component;
}

struct Read {
    std::unique_ptr<CModel> model;
    std::string messages;
    // Where the file was, for messages that name it.
    std::string path;
};

// What a creator of the given class makes of the text, stored in a file of the given name,
// and the lines it posted.
template <class Creator> Read readWith(const std::string& text, const std::wstring& name) {
    ScratchFile file(text, name);
    ConsoleCapture console;
    Creator creator(file.path());
    Read result;
    result.model = creator.createModel();
    result.messages = console.text();
    result.path = file.utf8Path();
    return result;
}

// A path in the temporary folder that no file holds; whatever is written there is removed
// with it.
class OutputPath {
public:
    explicit OutputPath(const std::wstring& name) : file_("", name) {
        std::remove(file_.utf8Path().c_str());
    }
    const std::wstring& path() const { return file_.path(); }
    std::string text() const { return readBytes(file_.utf8Path()); }
    bool exists() const {
        std::ifstream in(file_.utf8Path());
        return in.good();
    }

private:
    ScratchFile file_;
};

} // namespace mesh_test
