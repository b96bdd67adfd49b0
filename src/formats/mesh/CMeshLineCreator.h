#pragma once

#include "formats/mesh/CFileModelCreator.h"
#include "platform/TextInput.h"

#include <string>
#include <vector>

class CBranchGroup;
class CComponentEntity;
class CElementSet;
class CNodeSet;

// The frame of the line-by-line mesh readers that make a new model and cannot append (STL,
// OBJ, DXF): create opens the file (null, with nothing posted, when it cannot), starts the
// read, lets readLines fill a new model through the four pointers, and hands the model over.
// An exception ends the read as readNewModel says.
class CMeshLineCreator : public CFileModelCreator {
public:
    explicit CMeshLineCreator(const std::wstring& path) : CFileModelCreator(path) {}

    std::unique_ptr<CModel> create() override;
    bool appendTo(const std::wstring&, CModel*, std::vector<CComponentEntity*>*) override {
        return false;
    }

    CNodeSet* nodeSet = nullptr;
    CElementSet* elementSet = nullptr;
    CModel* model = nullptr;
    CBranchGroup* componentGroup = nullptr;
    // The ids the next element and the next node get; 1 when a read starts.
    unsigned nextElementId = 1;
    unsigned nextNodeId = 1;

protected:
    // Resets the format's own counters of a read.
    virtual void startRead() = 0;
    virtual void readLines() = 0;
    // Forgets what the read kept that pointed into the model.
    virtual void finishRead() {}
    // The next line with its line feed; false at the end of the file.
    bool nextLine(std::string& line);
    // The number of the line nextLine gave last (1 for the first line of the file).
    std::size_t lineNumber() const { return reader_.linesRead(); }

private:
    platform::TextInput reader_;
};
