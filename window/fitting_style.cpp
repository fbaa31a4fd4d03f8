#include "fitting_style.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

// Fusion is built into Qt, so it is always there. Its scroll bars keep their
// arrows at 16 pixels, its buttons fit their caption in 13 pixels of height,
// and it paints only with palette colours. One instance serves every window
// and lives as long as the application.
QStyle* fitting_style()
{
    static QStyle* const style = [] {
        QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
        fusion->setParent(qApp);
        return fusion;
    }();
    return style;
}

}  // namespace

void use_fitting_style(QWidget* window)
{
    // Qt's own default on most desktops: nothing to change, and nothing to pay
    // for re-polishing every control.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) return;
    QStyle* style = fitting_style();
    // A widget's own style does not pass to its children: each one gets it.
    window->setStyle(style);
    for (QWidget* control : window->findChildren<QWidget*>()) control->setStyle(style);
}
