/*
 * The loop stops at the first name equal to the text, so with duplicate names the lowest index is
 * stored.
 */
#include "model/conditions/CSolverSetting.h"

#include "foundation/SolverTypes.h"

#include <iterator>

int CSolverSetting::findSolverType(const std::string& text) {
    for (int i = 0; i < static_cast<int>(std::size(solverTypeNames)); ++i) {
        if (text == solverTypeNames[i]) {
            solverType = i;
            break;
        }
    }
    return solverType;
}
