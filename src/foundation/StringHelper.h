#pragma once

#include "foundation/CStaticMethod.h"

// Each including file gets its own helper object, so that no file depends on another
// file's statics being built first.
[[maybe_unused]] static CStaticMethod staticMethod;
