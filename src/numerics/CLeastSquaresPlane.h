#pragma once

#include <vector>

// The samples of a least-squares fit; the user appends them to items before fitting.
class CLeastSquaresMethod {
public:
    struct Item {
        double x = 0.0;
        double y = 0.0;
        double v = 0.0;   // the value to be brought into line
        double ref = 0.0; // the reference value at the same position
    };

    std::vector<Item> items;
};

// Fits a x + b y + c to the differences v - ref, so that ref + a x + b y + c is the reference
// brought onto v, and gives the correlation of v with ref before and after the fit.
class CLeastSquaresPlane : public CLeastSquaresMethod {
public:
    // False, with the plane, correlationAfter and the outputs unchanged, when there are no
    // items or the samples do not fix a plane (fewer than three not on one line) or give no
    // finite one; correlationBefore may be updated then. A coefficient is left as it was
    // when either of its values is constant.
    bool fit(double& a, double& b, double& c);

    double correlationBefore = 0.0;
    double correlationAfter = 0.0;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};
