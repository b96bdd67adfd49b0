$$ A small bracket: a flat plate (component 1) and an upright rib (component 2).
$$ Written for the viewer's first start: ./run.sh samples/bracket.nas
CEND
BEGIN BULK
$HMNAME COMP                   1"plate"
$HMNAME COMP                   2"rib"
GRID           1             0.0     0.0     0.0
GRID           2            10.0     0.0     0.0
GRID           3            10.0    10.0     0.0
GRID           4             0.0    10.0     0.0
GRID           5            10.0    20.0     0.0
GRID           6             0.0    20.0     0.0
GRID           7            10.0    30.0     0.0
GRID           8             0.0    30.0     0.0
GRID           9            10.0    40.0     0.0
GRID          10             0.0    40.0     0.0
GRID          11            20.0     0.0     0.0
GRID          12            20.0    10.0     0.0
GRID          13            20.0    20.0     0.0
GRID          14            20.0    30.0     0.0
GRID          15            20.0    40.0     0.0
GRID          16            30.0     0.0     0.0
GRID          17            30.0    10.0     0.0
GRID          18            30.0    20.0     0.0
GRID          19            30.0    30.0     0.0
GRID          20            30.0    40.0     0.0
GRID          21            40.0     0.0     0.0
GRID          22            40.0    10.0     0.0
GRID          23            40.0    20.0     0.0
GRID          24            40.0    30.0     0.0
GRID          25            40.0    40.0     0.0
GRID          26            50.0     0.0     0.0
GRID          27            50.0    10.0     0.0
GRID          28            50.0    20.0     0.0
GRID          29            50.0    30.0     0.0
GRID          30            50.0    40.0     0.0
GRID          31            60.0     0.0     0.0
GRID          32            60.0    10.0     0.0
GRID          33            60.0    20.0     0.0
GRID          34            60.0    30.0     0.0
GRID          35            60.0    40.0     0.0
GRID          36            10.0    20.0    10.0
GRID          37             0.0    20.0    10.0
GRID          38            10.0    20.0    20.0
GRID          39             0.0    20.0    20.0
GRID          40            20.0    20.0    10.0
GRID          41            20.0    20.0    20.0
GRID          42            30.0    20.0    10.0
GRID          43            30.0    20.0    20.0
GRID          44            40.0    20.0    10.0
GRID          45            40.0    20.0    20.0
GRID          46            50.0    20.0    10.0
GRID          47            50.0    20.0    20.0
GRID          48            60.0    20.0    10.0
GRID          49            60.0    20.0    20.0
CQUAD4         1       1       1       2       3       4
CQUAD4         2       1       4       3       5       6
CQUAD4         3       1       6       5       7       8
CQUAD4         4       1       8       7       9      10
CQUAD4         5       1       2      11      12       3
CQUAD4         6       1       3      12      13       5
CQUAD4         7       1       5      13      14       7
CQUAD4         8       1       7      14      15       9
CQUAD4         9       1      11      16      17      12
CQUAD4        10       1      12      17      18      13
CQUAD4        11       1      13      18      19      14
CQUAD4        12       1      14      19      20      15
CQUAD4        13       1      16      21      22      17
CQUAD4        14       1      17      22      23      18
CQUAD4        15       1      18      23      24      19
CQUAD4        16       1      19      24      25      20
CQUAD4        17       1      21      26      27      22
CQUAD4        18       1      22      27      28      23
CQUAD4        19       1      23      28      29      24
CQUAD4        20       1      24      29      30      25
CQUAD4        21       1      26      31      32      27
CQUAD4        22       1      27      32      33      28
CQUAD4        23       1      28      33      34      29
CQUAD4        24       1      29      34      35      30
CQUAD4        25       2       6       5      36      37
CQUAD4        26       2      37      36      38      39
CQUAD4        27       2       5      13      40      36
CQUAD4        28       2      36      40      41      38
CQUAD4        29       2      13      18      42      40
CQUAD4        30       2      40      42      43      41
CQUAD4        31       2      18      23      44      42
CQUAD4        32       2      42      44      45      43
CQUAD4        33       2      23      28      46      44
CQUAD4        34       2      44      46      47      45
CQUAD4        35       2      28      33      48      46
CQUAD4        36       2      46      48      49      47
PSHELL         1       1     2.0
PSHELL         2       1     2.0
ENDDATA
