#pragma once

#include "foundation/ColorRef.h"

#include <string>

// The display attributes shared by the entities of the model and the nodes of the overlay
// document. Objects are destroyed through their own classes, never through a CDrawable
// pointer. No accessor checks its argument.
class CDrawable {
public:
    virtual void setVisible(bool value) = 0;
    virtual bool isVisible() const { return visible; }
    virtual void setExtraFlag(bool value) { extraFlag = value; }
    virtual bool getExtraFlag() const { return extraFlag; }
    virtual void setColor(COLORREF value) { color = value; }
    virtual COLORREF getColor() const { return color; }
    virtual void setSecondColor(COLORREF value) { secondColor = value; }
    virtual COLORREF getSecondColor() const { return secondColor; }
    virtual void setThirdColor(COLORREF value) { thirdColor = value; }
    virtual COLORREF getThirdColor() const { return thirdColor; }
    virtual void setSize(int value) { size = value; }
    virtual int getSize() const { return size; }
    virtual void setName(std::string value) { name = std::move(value); }
    virtual std::string getName() const { return name; }

    // The colours, the size and the name, then the two flags.
    void copyAttributes(const CDrawable& other);

    bool visible = true;
    bool extraFlag = true;
    COLORREF color = 0xFFFFFF;
    COLORREF secondColor = 0x000000;
    COLORREF thirdColor = 0xFFFFFF;
    int size = 10;
    std::string name;

protected:
    CDrawable() = default;
    CDrawable(const CDrawable&) = default;
    CDrawable& operator=(const CDrawable&) = default;
    ~CDrawable() = default;
};
