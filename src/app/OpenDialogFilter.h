#pragma once

#include <QStringList>
#include <string>

// The open dialog's filter in the "text|patterns|text|patterns" form: every file type the
// program reads (the geometry and solution patterns first, then every further extension of the
// format table), then geometry, solution and any file. Under the name "Velmora" a group of the
// program's own condition and change files joins the list.
std::wstring makeOpenDialogFilter(const std::wstring& programName);

// The same filter as Qt's name filters, one per group: "text(*.a *.b)". The label keeps the
// group's text up to its own pattern list; patterns are taken from the pattern half and
// separated by blanks, as Qt wants them. "*.*" becomes "*": on Windows it matches every
// file, also one without an extension. A group without patterns is dropped.
QStringList toQtNameFilters(const std::wstring& vclFilter);
