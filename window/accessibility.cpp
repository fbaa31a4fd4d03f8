#include "accessibility.h"

#include "controls/scroll_bar.h"
#include "layout.h"
#include "spoken_text.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

namespace accessibility {

namespace {

QString results_for(const QWidget* control)
{
    const auto* source = dynamic_cast<const ResultsSource*>(control->window());
    return source ? source->results_in_words() : QString();
}

// A skill slider reports its level, 0 to 150 in hundredths, where Qt would
// report the raw position (level 12.34 would be heard as "1234"). Its
// description is the results, so where-am-I tells them after a step.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(ScrollBar* slider) : QAccessibleWidget(slider, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description) return results_for(widget());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->position() / positions_per_level; }
    // As a key press would: the slider's own change notification follows,
    // springing back where levels may not fall.
    void setCurrentValue(const QVariant& value) override
    {
        slider()->setValue(qRound(value.toDouble() * positions_per_level));
    }
    QVariant maximumValue() const override { return slider()->maximum() / positions_per_level; }
    QVariant minimumValue() const override { return slider()->minimum() / positions_per_level; }
    QVariant minimumStepSize() const override { return layout::slider_arrow_step / positions_per_level; }

private:
    static constexpr double positions_per_level = 100.0;
    ScrollBar* slider() const { return static_cast<ScrollBar*>(widget()); }
};

// A display is heard as its caption and its number in words: a level box
// as "Strength level 52.31, experience 3109080", hit points as "Hit points
// 49". That is both its name (read by flat review and where-am-I) and its
// text (a text box tells its caret moves, and a client reads text there).
// Labels whose name is what they show (the skill captions) read as before.
class DisplayAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DisplayAccessible(QWidget* display) : QAccessibleWidget(display, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::Role role() const override
    {
        const auto* label = qobject_cast<const QLabel*>(widget());
        return label && !label->pixmap().isNull() ? QAccessible::Graphic : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? spoken() : QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    // The text interface, over the spoken text: read-only, nothing selected.
    QString text(int start, int end) const override { return spoken().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(spoken().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    QString spoken() const
    {
        const QString name = widget()->accessibleName();
        if (auto* box = qobject_cast<QLineEdit*>(widget()))
            return name + u' ' + QString::fromStdString(spoken_text::box_in_words(box->text().toStdString()));
        const QString shown = static_cast<QLabel*>(widget())->text();
        if (name.isEmpty()) return shown;
        return shown.isEmpty() || shown == name ? name : name + u' ' + shown;
    }
};

// The window's voice for results that follow an action: not a control and
// not on screen, shown to assistive technology as a notification each time
// there is something to say.
class Announcer : public QObject {
public:
    explicit Announcer(QWidget* window) : QObject(window) { setObjectName(QStringLiteral("announcer")); }
    QString text;
};

class AnnouncerAccessible : public QAccessibleObject {
public:
    explicit AnnouncerAccessible(Announcer* announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<Announcer*>(object())->text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

// Every text box of the window is a read-only display, and every label shows
// either its own name or a number under a name.
bool is_display(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QLabel*>(widget);
}

QAccessibleInterface* interface_for(const QString& /*class_name*/, QObject* object)
{
    if (auto* announcer = dynamic_cast<Announcer*>(object)) return new AnnouncerAccessible(announcer);
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (widget->isWindow() && dynamic_cast<ResultsSource*>(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);  // a frame, not Qt's "filler"
    if (auto* slider = dynamic_cast<ScrollBar*>(widget)) return new SliderAccessible(slider);
    if (is_display(widget) && dynamic_cast<ResultsSource*>(widget->window())) return new DisplayAccessible(widget);
    return nullptr;
}

}  // namespace

void install()
{
    static const bool installed = (QAccessible::installFactory(interface_for), true);
    Q_UNUSED(installed);
}

void announce(QWidget* window, const QString& text)
{
    if (!QAccessible::isActive()) return;
    auto* announcer = window->findChild<Announcer*>(QStringLiteral("announcer"), Qt::FindDirectChildrenOnly);
    if (!announcer) announcer = new Announcer(window);
    announcer->text = text;
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace accessibility
