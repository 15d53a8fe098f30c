/*
 * Holds the user guide as one constant string, with no code that runs. Tf5help hands it to its
 * memo as plain text, so the line breaks and blank lines typed here are the ones the user sees,
 * while long paragraphs are left to the memo to wrap. The include is needed for linkage: a const
 * object at namespace scope is otherwise private to its source file, and the header's extern
 * declaration makes UserGuide visible to the help window.
 */
#include "HelpText.h"

// The raw literal keeps quotes, backslashes and line breaks as typed and ends at the first closing
// parenthesis directly followed by a double quote. Text with the quote before the parenthesis, as
// after .bmp in section 7, is fine; the reverse order would end the guide there. Section titles
// stand twice, in the contents and above their text, and nothing links the two, so renaming or
// renumbering means changing both. Tf5help picks its font size so that the row of 79 asterisks
// fits on one line; a longer row may wrap.
const char* const UserGuide = R"(CONTENTS

1-DATA ENTRY
2-EDIT COPY and PASTE
3-VIEWING GRAPH and AUTO
4-PRINT GRAPH
5-SAVE ORV FILES
6-OPEN ORV FILES or GRA FILES
7-SAVE AS GRAPH IMAGE or GRA FILE
8-ORV FILE SYNHCRONIZATION WITH POCKET PC
9-SETTINGS

ADVANCED OPTIONS

10-INTERPOLATE and REGRESSION
11-SCIENTIFIC NOTATION
12-MATH OPERATIONS

*******************************************************************************

1-DATA ENTRY
Go to the data page with [Window|Data]. Select a cell with the mouse or the cursor keys and type its value. Backspace removes one character; [Edit|Delete Cell] empties the whole cell. [Edit|Add Rows] adds 10 rows each time it is chosen. Use the vertical scroll bar to reach the further rows.

2-EDIT COPY and PASTE
[Edit|Copy Cell] copies the selected cell. [Edit|Copy Column] copies the selected column from the selected row down to its end. [Edit|Copy All] copies the X and Y1 to Y4 columns to the clipboard. [Edit|Paste] pastes a single value or a whole block, for example one copied from a spreadsheet program, starting at the selected cell. The Delete key and [Edit|Delete Cell] both empty the selected cell. [Edit|Delete Column] empties the selected column from the selected row down to its end.

3-VIEWING GRAPH and AUTO
View the graph with [Window|Graph] after entering or loading data, or first set the scales and grids by hand on the settings page. [Auto] sets the scales so that all points fall inside the graph; the values can then be fine-tuned on the settings page. The scale text as typed sets the format of the labels: typing "3.0" instead of "3", or "6.00" instead of "6.0", shows more digits, and typing "2.1E+6" instead of "2100000" forces scientific notation.

4-PRINT GRAPH
[File|Print Graph] exists only on the graph page and prints the graph shown there.

5-SAVE ORV FILES
[File|Save] stores the data and all settings in an ORV file (extension ".orv"). The companion handheld program for the Pocket PC and this program read and write the same files without any conversion. [File|New] clears all data and restores the default settings.

6-OPEN ORV FILES or GRA FILES
[File|Open] loads ORV files or GRA files: choose the file type in the dialog; extensions are added automatically. GRA files of the older desktop graphing program, version 2.02, load without conversion. Their data are cut to what the handheld program can hold. Run [Auto] afterwards if the scale format needs to be reset.

7-SAVE AS GRAPH IMAGE or GRA FILE
[File|Save As] exists only on the graph page. It saves the graph as a bitmap image (".bmp") or as a GRA file (".gra") that the older desktop graphing program reads directly. Choose the file type in the dialog; extensions are added automatically.

8-ORV FILE SYNHCRONIZATION WITH POCKET PC
The file dialog first opens at "My Documents". Choose the handheld's synchronisation folder there: its name starts with the name of the handheld and ends with "My Documents". Then open its personal folder, where the demo files lie. ORV files kept there are synchronised with the handheld.

9-SETTINGS
On the settings page the radio buttons select the graph type of each data set: points, lines, bars, and the linear, 2nd to 5th order, exponential and power fits. [Auto] sets Xmax, Xmin, Ymax, Ymin and the grid counts, which you may then change. The max and min as typed set the format and the decimals of the scale values between them. Run [Auto] again after the data have changed. The main title and the axis titles are edited here too.

ADVANCED OPTIONS

10-INTERPOLATE and REGRESSION
Choose the data set Y1 to Y4 and type an X value into the top box. [Interpolate] gives a straight-line estimate and a curve-fit estimate of Y. The regression buttons change the fit. The coefficient of determination RR tells the best fit: the best one is below one but nearest to it. [Copy|Copy Y Estimates] and [Copy|Copy Coefficients] copy the results to the clipboard. Choosing a regression switches the graph type of the data set to that fit.

11-SCIENTIFIC NOTATION
Data cells accept scientific notation, for example "-1.2792e+23", "5E6", "22.7e-33" and "+7.1E22", and so do the Xmax, Xmin, Ymax and Ymin boxes. A max or min typed in scientific notation puts the scale values of that axis in scientific notation.

12-MATH OPERATIONS
The Math menu opens and closes a constant K that is added to, or multiplies, the values of the selected column. It takes four steps. (1) Choose [Math|K + Column] or [Math|K * Column]; a negative K subtracts and a reciprocal K divides. (2) Type K into the box at the upper right. (3) Click the cell where the operation is to start. This step is VERY CRITICAL. (4) Click the button at the upper left: the operation runs from the selected row down to the end of the column.

)";
