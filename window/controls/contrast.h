#pragma once

#include <QColor>

// Colours that stay apart on any palette a desktop imposes, judged as the
// WCAG guidelines judge them: relative luminance and the contrast ratio.
namespace contrast {

double relative_luminance(const QColor& colour);
double ratio(const QColor& a, const QColor& b);  // 1 (same) .. 21 (black on white)

// `colour` made lighter (on a dark `background`) or darker (on a light one)
// just until it stands `minimum_ratio` apart from it; unchanged when it does
// already. Falls back to black or white if no shade of it gets there.
QColor standing_out(const QColor& colour, const QColor& background, double minimum_ratio);

// Whichever of the two reads better on `background`.
QColor better_on(const QColor& background, const QColor& first, const QColor& second);

}  // namespace contrast
