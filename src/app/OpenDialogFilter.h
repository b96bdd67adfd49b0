#pragma once

#include <QStringList>
#include <string>

// The open dialog's filter in the "text(patterns)|patterns|..." form: "All file" of the
// geometry and solution patterns, then "Geometry file", "Solution file" and "Any file"; the
// program's other types are opened through "Any file". Only under the name "Velmora" does a
// group of the program's own condition, change, grid and project files join, before "Any
// file", with its patterns added to "All file".
std::wstring makeOpenDialogFilter(const std::wstring& programName);

// The same filter as Qt's name filters, one per group: "text(*.a *.b)". The label keeps the
// group's text up to its own pattern list; patterns are taken from the pattern half and
// separated by blanks, as Qt wants them. "*.*" becomes "*": on Windows it matches every
// file, also one without an extension. A group without patterns is dropped.
QStringList toQtNameFilters(const std::wstring& vclFilter);
