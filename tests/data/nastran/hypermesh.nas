$$ Hand-made in the layout HyperMesh writes: names and colours in $HM comments,
$$ a CHEXA continued at column 72, an HMMOVE record and the cards read over.
$$
CEND
BEGIN BULK
$HMNAME COMP                   1"plate"
$HMCOLOR COMP                  1       3
$HMCOLOR COMP                  9       5
GRID           1             0.0     0.0     0.0
GRID           2             1.0     0.0     0.0
GRID           3             1.0     1.0     0.0
GRID           4             0.0     1.0     0.0
GRID           5             0.0     0.0     1.0
GRID           6             1.0     0.0     1.0
GRID           7             1.0     1.0     1.0
GRID           8             0.0     1.0     1.0
GRID           9             2.5    -1.5    0.25
CQUAD4         1       1       1       2       3       4
CTRIA3         2       2       1       2       5
CHEXA          3       3       1       2       3       4       5       6+
+              7       8
CTETRA         4       3       1       2       3       5
CPENTA         5       3       1       2       3       4       5       6
CROD           6       4       1       2
CWELD          7       4                       3       4
CPOINT         8      -1       9
$HMNAME COMP                   3"solid"
$HWCOLOR COMP                  3      16
$HMMOVE        4
              11      12      13      14      15      16      17      18      19
              20      21      22
PSHELL         1       1     0.1
ENDDATA
