#pragma once

#include <string>

// Namespace-scope consts have internal linkage: every including file gets its own copy.
const std::wstring versionText = L"0.865";
const std::wstring displayName = L"Tolvi";
const std::wstring edgeComponentName = L"/EDGE/";
