// Renders the program's SVG pictures into PNG files at the build, so that
// the program does not load the SVG engine and parse the pictures every time
// it starts.
//   render_icons OUTPUT_FOLDER SIZES SVG...
// SIZES is a comma-separated list of pixel sizes; each SVG gives one file
// per size, OUTPUT_FOLDER/<name>-<size>.png.

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool RenderIcon(const QString& svg, const QString& folder, int size) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icons: cannot read %s\n", qPrintable(svg));
        return false;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    const QString out =
        QStringLiteral("%1/%2-%3.png").arg(folder, QFileInfo(svg).completeBaseName()).arg(size);
    if (!image.save(out, "PNG")) {
        std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(out));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // No screen is needed to draw into an image.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: render_icons OUTPUT_FOLDER SIZES SVG...\n");
        return 2;
    }
    const QString folder = args[1];
    QList<int> sizes;
    for (const QString& field : args[2].split(QLatin1Char(','))) {
        bool ok = false;
        const int size = field.toInt(&ok);
        if (!ok || size <= 0) {
            std::fprintf(stderr, "render_icons: bad size %s\n", qPrintable(field));
            return 2;
        }
        sizes << size;
    }
    for (const QString& svg : args.mid(3)) {
        for (int size : sizes) {
            if (!RenderIcon(svg, folder, size))
                return 1;
        }
    }
    return 0;
}
