#include "cnc/CZeekoModel.h"

// Passes the name to CModel; all members keep their declared defaults.
CZeekoModel::CZeekoModel(const std::wstring& name) : CModel(name) {}
