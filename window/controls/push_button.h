#pragma once

#include <QPushButton>
#include <functional>

// A push button that reports the press and release of any mouse button
// before its click; the click comes after a primary release over the button
// and on keyboard activation (Space or Return).
class PushButton : public QPushButton {
public:
    PushButton(int index, QWidget* parent);

    int index() const { return index_; }

    std::function<void(int index)> on_click;
    std::function<void(int index)> on_mouse_down;
    std::function<void(int index)> on_mouse_up;

protected:
    // A double click arrives here as a press too.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int index_;
};
