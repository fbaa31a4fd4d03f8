#pragma once

#include <QString>

class QWidget;

// Sets what a control shows. What a screen reader hears for it comes from its
// accessible interface (see accessibility.h), which reads the shown text.
void set_caption(QWidget* control, const QString& text);
