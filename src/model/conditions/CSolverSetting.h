#pragma once

#include <string>

// The solver settings of a condition file's "<solver>" section. Only the type and the
// dimension are read back by the program; the rest is kept for the solver.
class CSolverSetting {
public:
    // Stores the index of the solver-type word that equals the text exactly (letter case
    // counts) and returns the stored index; an unknown text leaves it unchanged.
    int findSolverType(const std::string& text);

    int solverType = 0;
    unsigned dimension = 0;
    unsigned maxIteration = 0;
    unsigned maxSubIteration = 0;
    unsigned intervalPostfile = 0;
    double convergence = 0.0;
    double subConvergence = 0.0;
    int timeProgress = 0;
    double timeStep = 0.0;
    double relaxationFactor = 0.0;
};
