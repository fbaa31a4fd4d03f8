#pragma once

#include <QString>

class QWidget;

// What the window reports to screen readers beyond Qt's own defaults, so a
// listener hears what a sighted player reads: sliders as levels, displays as
// their numbers in words, and the results after an action.
namespace accessibility {

// The window answers for the results of the last change (see spoken_text).
class ResultsSource {
public:
    virtual QString results_in_words() const = 0;

protected:
    ~ResultsSource() = default;
};

// Installs the interfaces for the calculator's controls; once per program.
void install();

// Has a screen reader speak text now, as a notification of the window.
// Nothing is sent when no assistive technology is listening.
void announce(QWidget* window, const QString& text);

}  // namespace accessibility
