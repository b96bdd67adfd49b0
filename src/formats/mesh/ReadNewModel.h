#pragma once

#include <functional>
#include <memory>
#include <string>

class CModel;

// Runs read on a new model named after the file (its title) and hands the model over.
// An exception ends the read: a MessageException's text, or "Cannot create model." for any
// other, is posted as one line, the partly read model is deleted and the result is null.
std::unique_ptr<CModel> readNewModel(const std::wstring& path,
                                     const std::function<void(CModel&)>& read);
