#pragma once

#include "formats/mesh/CFileModelCreator.h"
#include "foundation/CBinaryFileReader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CComponentEntity;
class CStaticFloatValueSet;

// Reads an EnSight Gold case (".case") with its C-binary geometry and scalar variables:
//
//   FORMAT / type: ensight gold / (blank)      three lines, not read
//   GEOMETRY / model: <geometry file>          one component per part
//   (blank) / VARIABLE
//   scalar per node: <name> <file>             a value set at node ids
//   scalar per element: <name> <file>          a value set at element ids
//   anything else before a ':'                 "Unknown keyword ..." (vectors are read over)
//
// Files are named relative to the case's folder. Node and element ids run from 1 over all
// parts in file order. The binary files are big-endian as EnSight writes them, or
// little-endian as many converters write them: the first part's node count tells which.
// Every count is checked against the bytes left before anything is read or sized by it; a
// file that ends inside a part keeps the parts before it. After the case, the interface flow
// report is printed when the model has "InterfaceVolumeFlow" and "Phase".
class CEnsightModelCreator : public CFileModelCreator {
public:
    static constexpr std::size_t recordSize = 80;
    static constexpr std::size_t headerRecords = 5;

    explicit CEnsightModelCreator(const std::wstring& path) : CFileModelCreator(path) {}

    // The new model, or null when the case or its geometry cannot be opened.
    std::unique_ptr<CModel> create() override;
    bool appendTo(const std::wstring& path, CModel* model,
                  std::vector<CComponentEntity*>* added) override;

    bool readCase(const std::wstring& path);
    // The geometry into the model (made by readCase, or by the caller beforehand). False
    // only when the file does not open.
    bool readGeometry(const std::wstring& path);
    bool readGeometry(CBinaryFileReader& reader, const std::wstring& path);
    // entry: "<name> <file>" (or a file alone, naming the set too), file relative to folder.
    bool readVariable(int location, const std::wstring& folder, const std::wstring& entry);
    void readVariable(int location, const std::wstring& name, CBinaryFileReader& reader,
                      const std::wstring& path);
    void reportInterfaceFlow(double radius, const std::wstring& flowName);

    std::unique_ptr<CModel> model;
    // The order the geometry was found in; variable files are read in it.
    ByteOrder byteOrder = ByteOrder::Big;

private:
    // Where each part's nodes and elements went, so that the blocks of a variable file land
    // on their own part's ids.
    struct PartRange {
        std::uint32_t number = 0;
        unsigned firstNode = 1;
        unsigned nodeCount = 0;
        unsigned firstElement = 1;
        unsigned elementCount = 0;
    };

    struct PartData;
    enum class PartRead { next, end, truncated, unknownType };

    PartRead readPart(CBinaryFileReader& reader, bool first);
    bool chooseByteOrder(CBinaryFileReader& reader, const unsigned char* count);
    PartRead readElementBlock(CBinaryFileReader& reader, PartData& part) const;
    void addPart(const PartData& part);
    bool readVariableBlocks(CBinaryFileReader& reader, CStaticFloatValueSet& values,
                            int location) const;

    std::vector<PartRange> parts;
    unsigned nextNodeId = 1;
    unsigned nextElementId = 1;
};
