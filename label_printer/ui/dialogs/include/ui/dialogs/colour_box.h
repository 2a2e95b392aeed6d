#pragma once
// The box that shows a colour value in the item settings and grid dialogs.

#include "ui/dialogs/clickable_label.h"

#include <cstdint>

namespace torvan::dialogs {

// A small box whose background shows a colour value (0x00BBGGRR or a system
// colour index, kept exactly as given), and that reports clicks.
class ColourBox : public ClickableLabel {
    Q_OBJECT
public:
    explicit ColourBox(QWidget* parent = nullptr);
    int32_t value() const { return value_; }
    void setValue(int32_t value);
    // The colour shown, as a screen reader reads it.
    QString spokenText() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t value_ = 0;
};

} // namespace torvan::dialogs
