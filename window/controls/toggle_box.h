#pragma once

#include <QPushButton>
#include <functional>

// A check box drawn as a small toggle button that looks pressed while checked.
// on_click follows every change of the checked state, by the user or by
// set_checked(), before the change returns.
class ToggleBox : public QPushButton {
    Q_OBJECT

public:
    ToggleBox(int index, QWidget* parent);

    int index() const { return index_; }
    bool checked() const { return isChecked(); }
    void set_checked(bool checked) { setChecked(checked); }

    std::function<void(int index)> on_click;
    void clear_handlers() { on_click = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int index_;
};
