#pragma once

#include "numerics/CSquareArray.h"
#include "numerics/CVec.h"

// Solves a s = b by Gauss elimination with partial pivoting (the first row of largest
// magnitude wins). On true b holds s in its values 1..n and a is overwritten. False, with
// nothing changed, when a is not n x n with b of size n; false, with a and b part-eliminated,
// when the system is singular (a column without a non-zero pivot; NaN never pivots).
bool solveGauss(CSquareArray<double>& a, CVec<double>& b);
