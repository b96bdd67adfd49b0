#pragma once

#include <memory>
#include <string>
#include <vector>

class CFileModelCreator;
class CModel;
class CModelFactory;
class CModelFileWriter;

// One file format as the open, the import and the save see it. The first extension of a row is
// the format's own: a save writes and an import appends under it alone (lower-cased); the
// others are only read, under their exact spelling.
struct FormatRow {
    // The creator for one read of the file at path, deleted after it. It may look into the
    // factory for what the factory keeps from load to load. A null creator is a known
    // extension that makes no model.
    using MakeCreator = std::unique_ptr<CFileModelCreator> (*)(CModelFactory& factory,
                                                               const std::wstring& path);
    // The writer for one save of the model.
    using MakeWriter = std::unique_ptr<CModelFileWriter> (*)(const CModel& model);
    enum class Append : bool { no, yes };

    std::vector<std::wstring> extensions;
    MakeCreator makeCreator = nullptr; // null: not read (unknown to the open)
    MakeWriter makeWriter = nullptr;   // null: not written
    Append append = Append::no;
};

// Every format, in the order the open tests the extensions.
const std::vector<FormatRow>& formatTable();
// The first row holding the extension exactly (letter case counts), or null.
const FormatRow* findReadFormat(const std::wstring& extension);
// The row whose own extension this is, or null.
const FormatRow* findOwnFormat(const std::wstring& extension);
