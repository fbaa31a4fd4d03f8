/*
 * Tries the control as a label, then a button, then a line edit; another widget, or null, is left
 * unchanged.
 */
#include "caption.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

void set_caption(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* box = qobject_cast<QLineEdit*>(control))
        box->setText(text);
}
