#pragma once

#include <string>

class CModel;

// What a load leaves in every model, whoever asked for it (the viewer, the loader tool, a fuzz
// target, a test): value sets of names of their own, one colour scale per value-set name, the
// component table, and the bounds and centroid of the visible components, scanned once here for
// the load report and the fit.
void finishLoadedModel(CModel& model);
// After a further file was read into the model: its value sets from firstNewSet on named apart
// from the model's (by the file's name), scales for their names and the bounds again. The
// component table stays as it was.
void finishAppendedModel(CModel& model, unsigned firstNewSet, const std::wstring& path);
// One colour scale per value-set name of the tree; a name with a scale keeps it.
void makeValueSetRulers(CModel& model);
// Scans the visible components and stores the box and the centroid in the model. False when
// no node was counted (the centroid is then not known) or the model has no tree.
bool scanModelBounds(CModel& model);
