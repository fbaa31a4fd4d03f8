/*
 * Searches the whole subtree below parent once per control type and empties the callbacks found
 * there; parent must not be null.
 */
#include "disconnect.h"

#include "hold_timer.h"
#include "push_button.h"
#include "scroll_bar.h"
#include "toggle_box.h"

void disconnect_controls(QObject* parent)
{
    for (auto* button : parent->findChildren<PushButton*>()) button->clear_handlers();
    for (auto* slider : parent->findChildren<ScrollBar*>()) slider->clear_handlers();
    for (auto* box : parent->findChildren<ToggleBox*>()) box->clear_handlers();
    for (auto* timer : parent->findChildren<HoldTimer*>()) timer->clear_handlers();
}
