$$
$$  Hand-made in the layout of a HyperMesh export: HyperMesh names and colours every
$$  kind of entity in records of one shape; only the component records (COMP) name and
$$  colour components.
$$
CEND
BEGIN BULK
GRID           1             0.0     0.0     0.0
GRID           2             1.0     0.0     0.0
GRID           3             1.0     1.0     0.0
GRID           4             0.0     1.0     0.0
GRID           5             2.0     0.0     0.0
GRID           6             2.0     1.0     0.0
CQUAD4         1       1       1       2       3       4
CTRIA3         2       2       2       5       3
CTRIA3         3       2       5       6       3
CROD           4       3       1       2
CROD           5       3       5       6
PSHELL         1       1     0.1
$
$HMNAME COMP                   1"pshell1"
$HWCOLOR COMP                  1       4
$HMNAME COMP                   2"pshell"
$HWCOLOR COMP                  2       7
$HMNAME COMP                   3"prod1"
$HWCOLOR COMP                  3      11
$
$HMNAME PROPS                  1"pshell"
$HWCOLOR PROPS                 1       2
$
$HMNAME LOADSTEP               1"NLPARM"
$
$HMNAME LOADCOLS               6"LCENTROID 0.0 0.0"
$HWCOLOR LOADCOLS              6       3
$
$HMNAME SYSTCOL                8"auto1"
$HWCOLOR SYSTCOL               8       5
$
$HMNAME BEAMSECTCOLS           9"auto1"
$HWCOLOR BEAMSECTCOLS          9       6
$HMNAME BEAMSECTS              2"2DP"
$HMNAME BEAMSECTS              3"breakP"
$HMNAME BEAMSECTS       4
$HWCOLOR BEAMSECTS      4
$
ENDDATA
