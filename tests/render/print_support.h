#pragma once
// Reading printed PDFs back for the printing tests: page counts, pixels and
// blobs of ink.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <vector>

namespace torvan::test {

inline QString RunTool(const QString& program, const QStringList& arguments,
                       int* exitCode = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The "Pages:" line of pdfinfo, or -1.
inline int PdfPageCount(const QString& pdf) {
    int code = 0;
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf}, &code);
    if (code != 0)
        return -1;
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// The first page as a grey image at the given resolution.
inline QImage RasterisePdf(const QString& pdf, int dpi, const QTemporaryDir& scratch) {
    const QString prefix = scratch.filePath(QStringLiteral("page"));
    // Without anti-aliasing a line thinner than a pixel still shows as one
    // dark pixel.
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-q"), QStringLiteral("-gray"), QStringLiteral("-aa"),
             QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
             QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-singlefile"), pdf,
             prefix});
    QImage image(prefix + QStringLiteral(".pgm"));
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// The bounding boxes of the connected blobs of dark pixels, top to bottom,
// then left to right.
inline std::vector<QRect> InkBlobs(const QImage& image, int threshold = 128) {
    const int w = image.width();
    const int h = image.height();
    std::vector<char> seen(size_t(w) * h, 0);
    auto dark = [&](int x, int y) { return image.constScanLine(y)[x] < threshold; };
    std::vector<QRect> blobs;
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[size_t(y) * w + x] || !dark(x, y))
                continue;
            QRect box(x, y, 1, 1);
            stack.push_back({x, y});
            seen[size_t(y) * w + x] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                box |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx;
                        const int ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                            continue;
                        char& s = seen[size_t(ny) * w + nx];
                        if (!s && dark(nx, ny)) {
                            s = 1;
                            stack.push_back({nx, ny});
                        }
                    }
                }
            }
            blobs.push_back(box);
        }
    }
    std::sort(blobs.begin(), blobs.end(), [](const QRect& a, const QRect& b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    return blobs;
}

// The dark pixels of one image that have no dark pixel of the other within
// one pixel (the 3 x 3 around them), both ways, over the part both images
// cover.
inline int PixelsApart(const QImage& a, const QImage& b, int threshold = 128) {
    const int w = std::min(a.width(), b.width());
    const int h = std::min(a.height(), b.height());
    auto dark = [threshold](const QImage& image, int x, int y) {
        return image.constScanLine(y)[x] < threshold;
    };
    auto darkNear = [&](const QImage& image, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h && dark(image, nx, ny))
                    return true;
            }
        }
        return false;
    };
    int apart = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (dark(a, x, y) && !darkNear(b, x, y))
                ++apart;
            if (dark(b, x, y) && !darkNear(a, x, y))
                ++apart;
        }
    }
    return apart;
}

// The dark pixels of an image.
inline int DarkPixels(const QImage& image, int threshold = 128) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.constScanLine(y)[x] < threshold ? 1 : 0;
    }
    return count;
}

} // namespace torvan::test
