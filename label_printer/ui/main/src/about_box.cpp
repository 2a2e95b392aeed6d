#include "ui/main/about_box.h"

#include "model/prompt.h"
#include "product/version.h"
#include "window_placement/placement.h"
#include "window_placement/twips.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace torvan {

namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // The labels are grey &H00C0C0C0&, as the box under them, in the
    // window-text colour.
    label->setAutoFillBackground(true);
    label->move(TwipsToPixels(double(left)), TwipsToPixels(double(top)));
    label->adjustSize(); // the labels size themselves to their text
    return label;
}

} // namespace

QString AboutBox::legalNotice() {
    return ProductCopyright() + QLatin1Char('\n') + ProductLicense();
}

QString AboutBox::fixedNotice() {
    return QStringLiteral("このソフトウェアは無保証です。") + QLatin1Char('\n') +
           QStringLiteral("ラベル用紙は各社の製品に合わせてあります。") + QLatin1Char('\n') +
           QStringLiteral("印刷がずれるときは位置を補正してください。");
}

AboutBox::AboutBox(const QString& versionText, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(kDesignSize));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);
    setAutoFillBackground(true);
    setWindowIcon(QIcon(QStringLiteral(":/torvan-k.svg")));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ImgAboutIcon"));
    PlaceTwips(icon, 270, 360, 480, 480);
    icon->setPixmap(
        QIcon(QStringLiteral(":/torvan-k.svg")).pixmap(icon->size(), devicePixelRatio()));

    AddLabel(this, "lblAppname", AppTitle(), 1170, 315);
    AddLabel(this, "lblAppVersion", versionText, 1170, 585);
    AddLabel(this, "lblLegalNotice", legalNotice(), 1170, 855);
    QLabel* fixed = AddLabel(this, "lblNotice", fixedNotice(), 720, 1845);
    fixed->setWordWrap(true);
    PlaceTwips(fixed, 720, 1845, 5055, 825);
    fixed->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    PlaceTwips(ok, 4995, 180, 1110, 300);
    ok->setDefault(true);
    // OK is also the cancel button: Esc and the close box reject, which
    // unloads the box just as OK does; the box changes nothing either way.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    CentreOverOwner(parent, this);
    setWindowTitle(AppTitle() + QStringLiteral(" のバージョン情報"));
}

} // namespace torvan
