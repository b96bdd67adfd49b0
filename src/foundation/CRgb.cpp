#include "foundation/CRgb.h"

#include <algorithm>
#include <array>

namespace {

int darkenChannel(COLORREF colour, int shift, int amount) {
    const int channel = static_cast<int>((colour >> shift) & 0xFFu);
    // A negative amount brightens; it stops at 255 so that no channel spills into the next.
    if (amount >= channel) {
        return 0;
    }
    return static_cast<int>(std::min(static_cast<long long>(channel) - amount, 255LL));
}

constexpr std::array<COLORREF, 16> palette = {
    0x00C0C0C0, // light grey
    0x00AAAAAA, // grey
    0x000055AA, // brown
    0x00AAFFFF, // light yellow
    0x00AAAAFF, // light red
    0x00FF00FF, // magenta
    0x00FFAAAA, // light blue
    0x00FF0000, // blue
    0x00FFAA00, // sky blue
    0x00FFFF00, // cyan
    0x0000FF00, // green
    0x00AAFFAA, // light green
    0x0000FFFF, // yellow
    0x0000AAFF, // orange
    0x0000AA00, // dark green
    0x000000FF, // red
};

constexpr COLORREF paletteDefault = 0x00FFFFFF;

} // namespace

COLORREF darkenColor(COLORREF colour, int amount) {
    const int blue = darkenChannel(colour, 16, amount);
    const int green = darkenChannel(colour, 8, amount);
    const int red = darkenChannel(colour, 0, amount);
    return (static_cast<COLORREF>(blue) << 16) + (static_cast<COLORREF>(green) << 8) +
           static_cast<COLORREF>(red);
}

COLORREF paletteColor(int index) {
    if (index < 0 || index >= static_cast<int>(palette.size())) {
        return paletteDefault;
    }
    return palette[static_cast<std::size_t>(index)];
}
