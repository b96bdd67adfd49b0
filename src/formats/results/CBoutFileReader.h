#pragma once

#include "foundation/CBinaryFileReader.h"
#include "numerics/CVec.h"

#include <string>

class CBoutHeader;

// Reads the records of a bout result file one after another. The file has no header of its
// own; each record is
//
//   uint32 n, then n bytes of header block (CBoutHeader), then value count doubles
//
// all little-endian, to the end of the file. Every step continues where the last one ended.
// Counts from the file are checked against the bytes left before anything is sized by them.
class CBoutFileReader {
public:
    CBoutFileReader() = default;
    // Closes, with close's lines.
    ~CBoutFileReader();
    CBoutFileReader(const CBoutFileReader&) = delete;
    CBoutFileReader& operator=(const CBoutFileReader&) = delete;

    // Posts "Reading Bout from <path>"..." or "Error : cannot open the file"<path>"".
    bool open(const std::wstring& path);
    // Reads records from bytes that the caller keeps alive until close.
    void openMemory(const void* data, std::size_t size);
    // True when a record begins here. A block that the file holds only in part leaves the
    // header as it was; the file is then at its end.
    bool readHeader(CBoutHeader& header);
    // The record's values into entries 1 .. count of values. A file that ends first posts
    // "Error : failure to read. Total data read are ) <bytes>" and answers false; values then
    // holds only the values that arrived.
    bool readValues(const CBoutHeader& header, CVec<double>* values);
    // Posts "Done." and two empty lines, also when no file was open.
    void close();

private:
    CBinaryFileReader reader_{ByteOrder::Little};
};
