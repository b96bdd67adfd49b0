#include "cnc/CZeekoModelCreator.h"

#include "cnc/CZeekoFileWriter.h"
#include "cnc/CZeekoModel.h"
#include "foundation/CPostMessage.h"
#include "foundation/CStaticMethod.h"
#include "model/mesh/CNodeSet.h"
#include "platform/Console.h"

#include <filesystem>
#include <memory>

CZeekoModelCreator::CZeekoModelCreator(const std::wstring& path) : CFileModelCreator(path) {}

void CZeekoModelCreator::postBanner() {
    messageSink->println(L"");
    messageSink->println(L"");
    messageSink->println(
        L"Zeeko CNC Data Changer Ver.0.8 alternatly exchange A_angle and reverse spin.");
    messageSink->println(L"");
}

std::unique_ptr<CModel> CZeekoModelCreator::create() {
    auto made = std::make_unique<CZeekoModel>(CStaticMethod::getFileTitle(fileName));
    model = made.get();
    postBanner();
    const bool success = CStaticMethod::getFileExt(fileName) == L"zek" ? runProject(fileName)
                                                                       : readCncProgram(fileName);
    model->hasResults = true;
    if (!success) {
        model = nullptr;
        return nullptr;
    }
    return made;
}

// The project's program is read from the project's folder and the changed program written
// there as <title>_rev. The model is shown even when the write fails: the writer posts why.
bool CZeekoModelCreator::runProject(const std::wstring& projectPath) {
    if (!readProject(projectPath)) {
        messageSink->println(L"Error : falue to read the projcet file.");
        return false;
    }
    const std::wstring folder = CStaticMethod::getFolder(projectPath);
    const std::wstring programPath = folder + processFile;
    if (!readCncProgram(programPath)) {
        messageSink->println(L"Error : falue to read the projcet file.");
        return false;
    }
    // Without a move there is nothing to change, and the lines alone would be written as a
    // program the machine never had.
    if (model->getNodeSet()->isEmpty()) {
        messageSink->println(L"Error : \"" + programPath +
                             L"\" holds no motion line; no changed program is written.");
        return false;
    }
    const bool applied = applyProcess(model);
    if (spindleSpeed == 0.0) {
        messageSink->println(L"Error : could not read spin volocity(M03 or M04) from CNC file.");
        return false;
    }
    if (!applied) {
        messageSink->println(L"Error : falue to make processed model.");
        return false;
    }
    writeChangedProgram(programPath, folder + CStaticMethod::getFileTitle(projectPath) + L"_rev");
    return true;
}

// The machine runs the written file: it must never take the place of the program it was
// made from.
void CZeekoModelCreator::writeChangedProgram(const std::wstring& programPath,
                                             const std::wstring& outputPath) {
    std::error_code error;
    const std::filesystem::path program(platform::toUtf8(programPath));
    const std::filesystem::path output(platform::toUtf8(outputPath));
    if (program.lexically_normal() == output.lexically_normal() ||
        std::filesystem::equivalent(program, output, error)) {
        messageSink->println(L"Error : the changed program \"" + outputPath +
                             L"\" would overwrite the CNC program it is made from; nothing "
                             L"written.");
        return;
    }
    CZeekoFileWriter writer(&headerLines, &trailerLines, spindleSpeed);
    if (writer.write(model, outputPath)) {
        postLeftOutLines(programPath);
    }
}

// "Warnning : 2 lines of "prog.cnc" between its motion lines are not written to the changed
// program; the first is line 7 "T2 M06"."
void CZeekoModelCreator::postLeftOutLines(const std::wstring& programPath) const {
    if (leftOut.count == 0) {
        return;
    }
    const std::wstring first = L"line " + std::to_wstring(leftOut.firstNumber) + L" \"" +
                               CStaticMethod::multiByteToWide(leftOut.first.c_str()) + L"\".";
    messageSink->println(
        L"Warnning : " + std::to_wstring(leftOut.count) +
        (leftOut.count == 1 ? L" line of \"" : L" lines of \"") + programPath +
        (leftOut.count == 1
             ? L"\" between its motion lines is not written to the changed program: " + first
             : L"\" between its motion lines are not written to the changed program; the first "
               L"is " +
                   first));
}
