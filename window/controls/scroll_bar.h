#pragma once

#include <QScrollBar>
#include <functional>

// A horizontal scroll bar with the notifications the calculator's sliders rely on:
// on_change after every change of position, by the user or by set_position(),
// delivered synchronously (so a handler that sets the position nests) and only
// when the position really changed; on_scroll instead while the thumb is dragged.
class ScrollBar : public QScrollBar {
    Q_OBJECT

public:
    ScrollBar(int index, QWidget* parent);

    int index() const { return index_; }
    int position() const { return value(); }
    void set_position(int position);

    std::function<void(int index)> on_change;
    std::function<void(int index)> on_scroll;
    void clear_handlers() { on_change = on_scroll = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void deliver();

    int index_;
    bool setting_from_program_ = false;
};
