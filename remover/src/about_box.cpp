#include "remover/about_box.h"

#include "product/version.h"
#include "remover/texts.h"
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace purvex {

namespace {

using torvan::CentreOverOwner;
using torvan::PlaceRange;
using torvan::PlaceTwips;
using torvan::TwipsToPixels;

// Places a child at a position and size given in twips; without a size it
// takes the size of its contents.
template <typename W> W* Place(W* widget, int left, int top, int width = 0, int height = 0) {
    if (width > 0 && height > 0) {
        PlaceTwips(widget, left, top, width, height);
    } else {
        widget->move(TwipsToPixels(double(left)), TwipsToPixels(double(top)));
        widget->adjustSize();
    }
    return widget;
}

QLabel* TextLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

QString AboutBox::legalNotice() {
    return torvan::ProductCopyright();
}

QString AboutBox::fixedNotice() {
    return QStringLiteral("本ソフトウェアはフリーソフトウェアで、無保証です。\n"
                          "GNU 一般公衆利用許諾書 第3版以降の条件で配布できます。\n"
                          "削除した設定情報は元に戻せません。");
}

AboutBox::AboutBox(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAbout"));
    // A fixed dialog border with a close box and no minimise or maximise
    // button; as a dialog of its owner it stays out of the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(kDesignSize));
    setWindowTitle(texts::kProgramTitle + texts::kAboutCaptionSuffix);

    auto* icon = Place(new QLabel(this), 270, 360, 480, 480);
    icon->setObjectName(QStringLiteral("ImgAboutIcon"));
    icon->setPixmap(windowIcon().pixmap(icon->size()));

    QFont titleFont = font();
    titleFont.setBold(true);
    auto* appName = TextLabel(this, "lblAppname", texts::kProgramTitle);
    appName->setFont(titleFont);
    Place(appName, 1170, 315);
    Place(TextLabel(this, "lblAppVersion", texts::kVersion), 1170, 585);
    Place(TextLabel(this, "lblLegalNotice", legalNotice()), 1170, 855);
    auto* notice = TextLabel(this, "lblNotice", fixedNotice());
    notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(notice, 720, 1260, 5300, 825);

    auto* ok = Place(new QPushButton(texts::kOk, this), 4995, 180, 1110, 360);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    // Esc rejects the dialog, which closes it just as OK does.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void OpenAboutBox(QWidget* owner) {
    AboutBox box(owner);
    CentreOverOwner(owner, &box, PlaceRange::Unbounded);
    box.exec();
}

} // namespace purvex
