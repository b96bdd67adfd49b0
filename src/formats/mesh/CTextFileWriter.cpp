#include "formats/mesh/CTextFileWriter.h"

CTextFileWriter::~CTextFileWriter() {
    if (file != nullptr) {
        std::fclose(file);
        file = nullptr;
    }
}
