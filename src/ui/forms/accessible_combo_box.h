#pragma once

namespace pendulix {

// Makes every drop-down list of the program read by its name: Qt's own accessible combo box
// gives its current entry as its name on Linux, so a screen reader would announce "01" or
// "Maximized" without the field it is in. Ours is named by its accessible name (the caption
// that names it) and keeps the entry as its value; its list and its typing box stay its
// children. Call it before the first window is made; calling it again does nothing.
void UseNamedComboBoxes();

}  // namespace pendulix
