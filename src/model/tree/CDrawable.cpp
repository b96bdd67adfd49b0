/*
 * Copies every display attribute of another drawable onto this one, the name and both flags
 * included.
 */
#include "model/tree/CDrawable.h"

void CDrawable::copyAttributes(const CDrawable& other) {
    color = other.color;
    secondColor = other.secondColor;
    thirdColor = other.thirdColor;
    size = other.size;
    name = other.name;
    visible = other.visible;
    extraFlag = other.extraFlag;
}
