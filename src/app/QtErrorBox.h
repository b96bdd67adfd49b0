#pragma once

// Makes the error box a real modal Qt message box; until then it writes to stderr.
void installQtErrorBox();
