#pragma once

// The 2-D overlay drawn over the picture of one model (the colour bar stands in it). The
// project makes one with every model and deletes it with the model.
class CDisplayDocument {
public:
    CDisplayDocument() = default;
    CDisplayDocument(const CDisplayDocument&) = delete;
    CDisplayDocument& operator=(const CDisplayDocument&) = delete;
};
