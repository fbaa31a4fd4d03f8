#pragma once

#include "layout_table.h"

#include <QString>

class QWidget;

// The window's controls, built from the layout table (layout_table.h).
namespace layout {

// "hs_Skill(2)" for a member of an array, the plain name otherwise.
QString object_name(const Control& control);

// Creates every control of the table inside window, sets their captions,
// geometry and tab order, and gives the window its client size.
void build(QWidget* window);

}  // namespace layout
