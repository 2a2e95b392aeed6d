#pragma once
// The baseline of the drawing benchmarks: the primitives of a recorded
// sheet, turned into device units once (fonts made, texts placed at their
// baseline), drawn by a bare QPainter loop with nothing of the program's
// surfaces in between.

#include "render/recording_surface.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace torvan::bench {

// The recorded primitives, ready for a bare painter: pixel coordinates,
// fonts made once.
struct BareOp {
    OpKind kind;
    QPointF a;
    QPointF b;
    QRectF box;
    int start16 = 0;
    int span16 = 0;
    QPen pen;
    QFont font;
    QString text;
};

// unitsPerTwip: device units per twip; penUnit: device units of one pen
// pixel.
inline std::vector<BareOp> BareOps(const RecordingSurface& recorded, const QPaintDevice& device,
                                   double unitsPerTwip, double penUnit) {
    std::vector<BareOp> ops;
    const double s = unitsPerTwip;
    for (const RecordedOp& o : recorded.ops) {
        BareOp b;
        b.kind = o.kind;
        const QColor colour =
            o.kind == OpKind::ColouredLine ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::black);
        b.pen = QPen(colour, o.penWidth * penUnit, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        switch (o.kind) {
        case OpKind::Line:
        case OpKind::ColouredLine:
            b.a = {o.v[0] * s, o.v[1] * s};
            b.b = {o.v[2] * s, o.v[3] * s};
            break;
        case OpKind::Rectangle:
        case OpKind::FilledRectangle:
            b.box = QRectF(QPointF(o.v[0] * s, o.v[1] * s), QPointF(o.v[2] * s, o.v[3] * s));
            break;
        case OpKind::Arc: {
            const double r = o.v[2] * s;
            b.box = QRectF(o.v[0] * s - r, o.v[1] * s - r, 2 * r, 2 * r);
            b.start16 = int(std::lround(o.v[3] * 180 / std::numbers::pi * 16));
            b.span16 = int(std::lround((o.v[4] - o.v[3]) * 180 / std::numbers::pi * 16));
            break;
        }
        case OpKind::Text: {
            b.font = QFont(o.fontName);
            b.font.setPointSizeF(std::max(1.0, o.fontSize));
            b.font.setItalic(o.italic);
            b.font.setBold(o.bold);
            const QFontMetricsF metrics(b.font, &device);
            b.a = {o.v[0] * s, o.v[1] * s + metrics.ascent()};
            b.text = o.text;
            break;
        }
        case OpKind::Clear:
            break;
        }
        ops.push_back(b);
    }
    return ops;
}

inline void BareOpsOn(QPainter& p, const std::vector<BareOp>& ops) {
    for (const BareOp& o : ops) {
        switch (o.kind) {
        case OpKind::Line:
        case OpKind::ColouredLine:
            p.setPen(o.pen);
            p.drawLine(o.a, o.b);
            break;
        case OpKind::Rectangle:
            p.setPen(o.pen);
            p.drawRect(o.box);
            break;
        case OpKind::FilledRectangle:
            p.setPen(o.pen);
            p.fillRect(o.box, o.pen.color());
            break;
        case OpKind::Arc:
            p.setPen(o.pen);
            p.drawArc(o.box, o.start16, o.span16);
            break;
        case OpKind::Text:
            p.setPen(o.pen);
            p.setFont(o.font);
            p.drawText(o.a, o.text);
            break;
        case OpKind::Clear:
            break;
        }
    }
}

} // namespace torvan::bench
