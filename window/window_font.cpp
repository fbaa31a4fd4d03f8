#include "window_font.h"

#include <QFontDatabase>
#include <QStringList>

QString window_font::family()
{
    static const QString loaded = [] {
        QString name;
        // Bold too: a checked lock box draws its caption in bold, and a
        // bold face synthesised from the regular one would be wider.
        for (const char* face :
             {":/vkcalc/fonts/LiberationSans-Regular.ttf", ":/vkcalc/fonts/LiberationSans-Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face));
            if (name.isEmpty() && id >= 0) name = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return name.isEmpty() ? QStringLiteral("Arial") : name;
    }();
    return loaded;
}
