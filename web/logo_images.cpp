// Writes the window's logo as the page shows it: PNG files at the size the
// window's layout gives the logo, at 1 and 2 device pixels per CSS pixel,
// each scaled as the window's label scales the picture (smoothly, to the
// control's size times the screen's scale). The browser then decodes a few
// kilobytes for the first paint instead of the full-size picture.
// Usage: logo_images LOGO OUTDIR   (writes OUTDIR/logo.png and logo@2x.png)
#include "layout_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

const layout::Control* logo_control()
{
    for (const layout::Control& c : layout::controls())
        if (c.kind == layout::Kind::Image) return &c;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);  // image format plugins are found through it
    if (argc != 3) {
        std::fputs("usage: logo_images LOGO OUTDIR\n", stderr);
        return 2;
    }
    const layout::Control* logo = logo_control();
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (!logo || picture.isNull()) {
        std::fprintf(stderr, "logo_images: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "logo_images: cannot make %s\n", argv[2]);
        return 1;
    }
    const QSize css(logo->width / layout::twips_per_pixel, logo->height / layout::twips_per_pixel);
    for (int scale = 1; scale <= 2; ++scale) {
        const QString name = scale == 1 ? QStringLiteral("logo.png") : QStringLiteral("logo@%1x.png").arg(scale);
        const QImage scaled = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                  .scaled(css * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!scaled.save(out.filePath(name), "PNG", 0)) {  // 0: the smallest file
            std::fprintf(stderr, "logo_images: cannot write %s\n", qPrintable(out.filePath(name)));
            return 1;
        }
    }
    return 0;
}
