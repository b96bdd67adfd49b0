#pragma once

class CDisplayDocument;

// Draws the overlay document of the current model over the picture. It borrows the document
// from the project: the application object gives it each new model's document and takes it
// away before the model is replaced.
class CDisplayDocumentOperator {
public:
    void setDocument(CDisplayDocument* value) { document = value; }
    CDisplayDocument* getDocument() const { return document; }

private:
    CDisplayDocument* document = nullptr;
};
