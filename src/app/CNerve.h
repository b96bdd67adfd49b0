#pragma once

#include <string>
#include <vector>

class CComponentEntity;

// What the model browser may ask of the application object, which implements it.
class CNerve {
public:
    // Paints the model and the overlay into the current view (the view's paint event).
    virtual void draw() = 0;
    // Makes the view paint itself now.
    virtual void repaint() = 0;
    // A contour of the named value set (the model's first one for an empty name) over the
    // components.
    virtual void makeContour(const std::vector<CComponentEntity*>& components,
                             const std::wstring& valueName) = 0;

protected:
    ~CNerve() = default;
};
