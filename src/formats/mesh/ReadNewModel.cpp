/*
 * Makes the model before read runs, so the callback fills it in place; on an exception, returning
 * null lets the unique_ptr destroy the partial model.
 */
#include "formats/mesh/ReadNewModel.h"

#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "foundation/MessageException.h"
#include "model/tree/CModel.h"

#include <memory>

std::unique_ptr<CModel> readNewModel(const std::wstring& path,
                                     const std::function<void(CModel&)>& read) {
    auto model = std::make_unique<CModel>(path, CStaticMethod::getFileTitle(path));
    try {
        read(*model);
    } catch (const MessageException& e) {
        messageSink->println(e.message);
        return nullptr;
    } catch (const std::exception&) {
        messageSink->println(L"Cannot create model.");
        return nullptr;
    }
    return model;
}
