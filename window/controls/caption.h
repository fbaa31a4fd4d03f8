#pragma once

#include <QString>

class QWidget;

// Sets what a control shows. Where its accessible name says something else
// ("Hit points" on a label showing "49"), the accessible description carries
// the shown text, so a screen reader can still read it.
void set_caption(QWidget* control, const QString& text);
