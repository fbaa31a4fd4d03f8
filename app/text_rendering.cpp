#include "text_rendering.h"

#include <QtGlobal>

void choose_text_rendering([[maybe_unused]] const QString& platform_option)
{
#ifdef Q_OS_WIN
    if (platform_option.isEmpty() && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}
