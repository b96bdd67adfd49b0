/*
 * Provides the global canvas pointer, which is null until set; textLines spaces every line by the
 * first line's height plus the gap.
 */
#include "view/CDisplayInterface.h"

CDisplayInterface* displayInterface = nullptr;

void CDisplayInterface::textLines(int x, int y, const std::vector<std::wstring>& lines, int gap) {
    if (lines.empty()) {
        return;
    }
    const int step = textHeight(lines.front()) + gap;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        textOut(x, y + static_cast<int>(k) * step, lines[k]);
    }
}
