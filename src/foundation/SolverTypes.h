#pragma once

// The solver-type words of condition files; a text selects the index of the word it
// equals exactly (letter case included).
constexpr const char* solverTypeNames[6] = {
    "unknown", "thermal", "thin_walled_beam", "thin_walled_plate", "select_polish_1d", "webtube",
};
