#include "layout.h"

#include "controls/caption.h"
#include "controls/frame.h"
#include "controls/push_button.h"
#include "controls/scroll_bar.h"
#include "controls/toggle_box.h"
#include "window_font.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <algorithm>
#include <vector>

namespace layout {

namespace {

int px(int twips) { return twips / twips_per_pixel; }

Qt::Alignment alignment(Align align)
{
    switch (align) {
    case Align::Center: return Qt::AlignCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QLineEdit* make_text_box(QWidget* parent, const Control& row)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);  // readable and selectable, never editable
    box->setAlignment(alignment(row.align));
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    box->setPalette(colours);
    return box;
}

QLabel* make_label(QWidget* parent, const Control& row)
{
    auto* label = new QLabel(parent);
    label->setAlignment(alignment(row.align));
    if (row.name == std::string_view("Label1")) {
        QFont small(window_font::family(), 6);
        small.setStyleHint(QFont::SansSerif);
        label->setFont(small);
    }
    return label;
}

QLabel* make_image(QWidget* parent)
{
    auto* image = new QLabel(parent);
    image->setPixmap(QPixmap(QStringLiteral(":/vkcalc/logo.gif")));
    image->setScaledContents(true);  // smooth scaling to the control, at any screen scale
    return image;
}

QWidget* make_control(QWidget* parent, const Control& row)
{
    switch (row.kind) {
    case Kind::Frame: return new Frame(parent);
    case Kind::Label: return make_label(parent, row);
    case Kind::TextBox: return make_text_box(parent, row);
    case Kind::Image: return make_image(parent);
    case Kind::ToggleBox: return new ToggleBox(row.index, parent);
    case Kind::PushButton: return new PushButton(row.index, parent);
    case Kind::ScrollBar: {
        auto* slider = new ScrollBar(row.index, parent);
        slider->setRange(slider_minimum, slider_maximum);
        slider->setSingleStep(slider_arrow_step);
        slider->setPageStep(slider_track_step);
        return slider;
    }
    }
    return nullptr;
}

void set_initial_caption(QWidget* control, const Control& row)
{
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(QString::fromUtf8(row.caption));
    else if (row.kind != Kind::ScrollBar && row.kind != Kind::Image)
        set_caption(control, QString::fromUtf8(row.caption));
}

bool takes_focus(Kind kind)
{
    return kind == Kind::TextBox || kind == Kind::ScrollBar || kind == Kind::ToggleBox || kind == Kind::PushButton;
}

}  // namespace

QString object_name(const Control& control)
{
    const QString name = QString::fromLatin1(control.name);
    return control.index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(control.index);
}

void build(QWidget* window)
{
    window->resize(px(client_width), px(client_height));

    std::vector<std::pair<int, QWidget*>> focus_chain;
    for (const Control& row : controls()) {
        QWidget* parent =
            *row.container ? window->findChild<QWidget*>(QString::fromLatin1(row.container), Qt::FindDirectChildrenOnly)
                           : window;
        QWidget* control = make_control(parent, row);
        control->setObjectName(object_name(row));
        control->setGeometry(px(row.left), px(row.top), px(row.width), px(row.height));
        if (*row.accessible_name) control->setAccessibleName(QString::fromUtf8(row.accessible_name));
        set_initial_caption(control, row);
        if (takes_focus(row.kind))
            focus_chain.emplace_back(row.tab_index, control);
        else
            control->setFocusPolicy(Qt::NoFocus);
    }

    for (const Line& line : lines()) {
        auto* frame = window->findChild<Frame*>(QString::fromLatin1(line.container));
        frame->add_line(QLine(px(line.x1), px(line.y1), px(line.x2), px(line.y2)));
    }

    std::sort(focus_chain.begin(), focus_chain.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 1; k < focus_chain.size(); ++k)
        QWidget::setTabOrder(focus_chain[k - 1].second, focus_chain[k].second);
}

}  // namespace layout
