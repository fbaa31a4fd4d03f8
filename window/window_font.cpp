#include "window_font.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>

namespace {

// Registers one face. The faces are stored uncompressed among the program's
// resources (window/CMakeLists.txt), so Qt reads them where they lie in the
// program's mapped image: nothing is unpacked or copied at start-up, and the
// font engine later uses the same bytes instead of reading the file again.
int add_face(const char* path)
{
    const QResource face(QString::fromLatin1(path));
    if (!face.isValid()) return -1;
    if (face.compressionAlgorithm() != QResource::NoCompression)
        return QFontDatabase::addApplicationFont(face.fileName());  // unpacked, as any file
    const auto* bytes = reinterpret_cast<const char*>(face.data());
    return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(bytes, face.size()));
}

}  // namespace

QString window_font::family()
{
    // Once per program, however many windows ask.
    static const QString loaded = [] {
        QString name;
        // Bold too: a checked lock box draws its caption in bold, and a
        // bold face synthesised from the regular one would be wider.
        for (const char* face :
             {":/vkcalc/fonts/LiberationSans-Regular.ttf", ":/vkcalc/fonts/LiberationSans-Bold.ttf"}) {
            const int id = add_face(face);
            if (name.isEmpty() && id >= 0) name = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return name.isEmpty() ? QStringLiteral("Arial") : name;
    }();
    return loaded;
}
