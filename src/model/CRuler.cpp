/*
 * Defines the virtual destructor out of line; nothing else needs freeing.
 */
#include "model/CRuler.h"

CRuler::~CRuler() = default;
