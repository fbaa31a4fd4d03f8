#pragma once

#include <QGroupBox>
#include <QLine>
#include <vector>

// A captioned frame; its children are placed from its outer top-left corner,
// caption included. Lines are drawn on the frame itself, beneath its children.
class Frame : public QGroupBox {
    Q_OBJECT

public:
    using QGroupBox::QGroupBox;

    void add_line(QLine line) { lines_.push_back(line); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<QLine> lines_;
};
