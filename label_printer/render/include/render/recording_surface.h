#pragma once
// A drawing surface that keeps every operation with its arguments and the
// drawing state it was made in, for checking geometry exactly and for
// replaying a finished page onto another surface (the printer).

#include "render/drawing_surface.h"

#include <QString>

#include <array>
#include <vector>

namespace torvan {

enum class OpKind { Clear, Line, Rectangle, FilledRectangle, Arc, ColouredLine, Text };

struct RecordedOp {
    OpKind kind = OpKind::Clear;
    // Line, ColouredLine: x1, y1, x2, y2; Rectangle, FilledRectangle: left,
    // top, right, bottom; Arc: cx, cy, radius, start, end; Text: x, y.
    std::array<double, 5> v{};
    // The fill or line colour of FilledRectangle and ColouredLine, else the
    // fore colour at the time.
    int32_t colour = 0;
    int penWidth = 1;
    PenStyle penStyle = PenStyle::Solid;
    QString text;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
};

class RecordingSurface : public DrawingSurface {
public:
    std::vector<RecordedOp> ops;

    // The ops of one kind, in drawing order.
    std::vector<RecordedOp> of(OpKind kind) const;
    int count(OpKind kind) const;

    // Draws every recorded operation again, with its state, on target.
    void replay(DrawingSurface& target) const;

    int penWidth() const { return penWidth_; }
    PenStyle penStyle() const { return penStyle_; }
    const QString& fontName() const { return fontName_; }
    double fontSize() const { return fontSize_; }
    bool bold() const { return bold_; }
    bool italic() const { return italic_; }

    void clear() override;
    void line(double x1, double y1, double x2, double y2) override;
    void rectangle(double left, double top, double right, double bottom) override;
    void filledRectangle(double left, double top, double right, double bottom,
                         int32_t colour) override;
    void arc(double cx, double cy, double radius, double start, double end) override;
    void setPenWidth(int pixels) override { penWidth_ = pixels; }
    void setPenStyle(PenStyle style) override { penStyle_ = style; }
    void setForeColour(int32_t colour) override { foreColour_ = colour; }
    int32_t foreColour() const override { return foreColour_; }
    void colouredLine(double x1, double y1, double x2, double y2, int32_t colour) override;
    void setFont(const QString& name, double points, bool bold, bool italic) override;
    void setTextPosition(double x, double y) override;
    double textX() const override { return x_; }
    double textY() const override { return y_; }
    // Records the text; the next line starts one nominal line height (the
    // font size in twips) lower, at x = 0.
    void drawText(const QString& text) override;

private:
    RecordedOp op(OpKind kind, std::array<double, 5> v, int32_t colour) const;

    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    int32_t foreColour_ = 0;
    QString fontName_;
    double fontSize_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    double x_ = 0;
    double y_ = 0;
};

} // namespace torvan
