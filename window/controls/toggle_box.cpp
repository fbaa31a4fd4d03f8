#include "toggle_box.h"

ToggleBox::ToggleBox(int index, QWidget* parent) : QPushButton(parent), index_(index)
{
    setCheckable(true);   // before connecting: only a checkable button toggles
    setAutoDefault(true);  // Return toggles too, as Space does
    // Qt's own checked look is faint; a lock must read as pressed at a glance.
    setStyleSheet(QStringLiteral(
        "QPushButton { padding: 0; border: 1px solid palette(dark); border-radius: 2px;"
        "  background: palette(button); }"
        "QPushButton:focus { border: 1px dotted palette(text); }"
        "QPushButton:checked { border: 2px inset palette(shadow); background: palette(mid);"
        "  font-weight: bold; }"));
    // toggled, not clicked: setChecked() from the program raises only toggled.
    connect(this, &QAbstractButton::toggled, this, [this] {
        if (on_click) on_click(index_);
    });
}
