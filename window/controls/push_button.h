#pragma once

#include <QPushButton>
#include <functional>

// A push button that reports the press and release of any mouse button
// before its click; the click comes after a primary release over the button
// and on keyboard activation (Space or Return).
//
// A press whose release can no longer reach the button (the button hidden or
// disabled, its window minimised, hidden or deactivated in favour of another
// program, another widget grabbing the mouse, the release delivered
// elsewhere) ends as a release would: on_mouse_up, and no click. A Windows
// button does the same when it loses the mouse capture.
class PushButton : public QPushButton {
    Q_OBJECT

public:
    PushButton(int index, QWidget* parent);

    int index() const { return index_; }

    // True from a mouse press until its release, or until the press is lost.
    bool held() const { return held_; }

    // Ends the press now if its release can no longer reach the button. The
    // events that show it (hide, disable, deactivation) end it at once; a
    // repeat calls this on each tick, since nothing tells a widget that
    // another one has grabbed the mouse.
    void check_press();

    std::function<void(int index)> on_click;
    std::function<void(int index)> on_mouse_down;
    std::function<void(int index)> on_mouse_up;
    void clear_handlers() { on_click = on_mouse_down = on_mouse_up = nullptr; }

protected:
    // A double click arrives here as a press too.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool release_can_arrive() const;
    void lose_press();

    int index_;
    bool held_ = false;
};
