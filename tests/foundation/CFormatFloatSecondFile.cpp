// A second source file that includes the formatter header, to show that each file owns its
// own formatter.
#include "foundation/CFormatFloat.h"

CFormatFloat& secondFileFormatter() {
    return formatFloat;
}
