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
    else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        box->setText(text);
        return;  // a text box's value is read as its text
    }
    // Only a real change is announced: an unchanged description would send
    // assistive technology an event for nothing on every recalculation.
    const QString name = control->accessibleName();
    if (!name.isEmpty() && name != text && control->accessibleDescription() != text)
        control->setAccessibleDescription(text);
}
