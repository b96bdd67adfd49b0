#pragma once

#include "factory/CModelFactory.h"

#include <memory>
#include <string>
#include <vector>

class CComponentEntity;
class CDisplayDocument;
class CModel;
class CModelFileWriter;
class CPostMessage;

// What is open: the current model, the overlay document drawn over it and the one model
// factory every load goes through (it keeps the surface-map settings from load to load).
// Loads, imports and saves report their progress to the message pane given at construction.
// Between operations the model and the document are both present or both absent.
class CProject {
public:
    explicit CProject(CPostMessage* pane);
    ~CProject();
    CProject(const CProject&) = delete;
    CProject& operator=(const CProject&) = delete;

    // Deletes the model and the document.
    void clear();
    // An empty model named "New Model" with a fresh document; nothing is reported.
    CModel* newModel();
    // The old model goes first; then the factory makes the new one, complete. Null when it
    // made no model; exceptions of the factory and the reader pass through, the project then
    // holding none. The extents printed are the bounds the factory scanned.
    CModel* load(const std::wstring& path);
    // Imports a further file into the current model; false without a model. An extension that
    // nothing appends still counts. A read that fails takes back what it added to the model
    // (groups, components, nodes and elements numbered after the model's own, value sets,
    // scales, the results mark, the path): one that raises passes the exception on, one that
    // reported its own error answers false.
    bool addFile(const std::wstring& path);
    bool addFileWith(CModelFactory& importer, const std::wstring& path);
    // Saves the model by the lower-cased extension; nothing for an extension without a writer.
    // A writer that fails raises a MessageException and no "Done." is written.
    void write(const std::wstring& path);
    void writeWith(CModelFileWriter& writer, const std::wstring& path);
    // The load report: the node and element totals " were loaded.", then two empty lines.
    void printStatistics();

    static std::wstring nodeCountText(unsigned count);
    static std::wstring elementCountText(unsigned count);

    std::unique_ptr<CModel> model;
    std::unique_ptr<CDisplayDocument> document;
    CModelFactory factory;
    // What the reader of the last import added; the entities belong to the model.
    std::vector<CComponentEntity*> addedComponents;

private:
    void printExtents();
    CPostMessage* pane;
};
