/*
 * Shows the pick-ups and returns menu: two large operation tiles, a button to the board of craft
 * at sea, a help button and an exit button. The hidden label lblMemory_ carries the chosen next
 * step across the closing of the menu. FormShow sets the label to "avvio", the operation tiles set
 * "ritiro" or "riconsegna" just before calling close(), and FormClose reads it to show the start
 * menu, the pick-up screen or the return screen. The board is opened without changing the label.
 */
#include "rentals/TfrmMenuOperazioni.h"

#include "app/Screens.h"
#include "app/UiKit.h"
#include "help/Help.h"
#include "rentals/TfrmMezziInMare.h"
#include "rentals/TfrmRiconsegne.h"
#include "rentals/TfrmRitiri.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// Global instance pointer, null until assigned.
TfrmMenuOperazioni* frmMenuOperazioni = nullptr;

namespace {

// Builds one 340x230 tile with its caption under a 96x96 icon, and passes the same caption to
// UiKit::name.
QToolButton* operationButton(QWidget* parent, const QString& name, const QString& text,
                             const QString& svg) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setIcon(UiKit::artIcon(svg, QSize(96, 96)));
    button->setIconSize(QSize(96, 96));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(340, 230);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { background-color: #F3F8FB; border: 2px solid #B8D3E3; border-radius: 14px;"
        " color: #0B5F8A; font-size: 16pt; font-weight: bold; padding: 14px; }"
        "QToolButton:hover { background-color: #E3F2FB; border-color: #2E8BC0; }"
        "QToolButton:focus { border-color: #0B5F8A; }"
        "QToolButton:pressed { background-color: #CFE7F5; }"));
    UiKit::name(button, text);
    return button;
}

} // namespace

TfrmMenuOperazioni::TfrmMenuOperazioni()
    : TAppScreen(QStringLiteral(" Onderia - Ritiri e Riconsegne")) {
    QFrame* box = content();
    // The title and instructions are drawn as pictures, so their accessible names carry the words
    // they show.
    auto* title = UiKit::picture(box, QStringLiteral("icoTitolo"),
                                 QStringLiteral(":/art/rental-title-menu.svg"), QSize(1240, 56));
    title->move(20, 18);
    title->setAccessibleName(QStringLiteral("Ritiri e Riconsegne"));
    auto* instructions =
        UiKit::picture(box, QStringLiteral("icoIstruzioni"),
                       QStringLiteral(":/art/rental-instructions.svg"), QSize(760, 34));
    instructions->move(330, 150);
    instructions->setAccessibleName(
        QStringLiteral("Premere il pulsante relativo al tipo di operazione da effettuare."));

    auto* btnOrizzontali =
        operationButton(box, QStringLiteral("btnOrizzontali"), QStringLiteral("Ritiro mezzi"),
                        QStringLiteral(":/art/rental-pickup.svg"));
    auto* btnVerticali =
        operationButton(box, QStringLiteral("btnVerticali"), QStringLiteral("Riconsegna mezzi"),
                        QStringLiteral(":/art/rental-return.svg"));
    // The tiles sit side by side: the first spans 250 to 590, and the second starts 100 pixels
    // later at 690 and ends at 1030.
    btnOrizzontali->move(250, 230);
    btnVerticali->move(690, 230);
    connect(btnOrizzontali, &QToolButton::clicked, this, &TfrmMenuOperazioni::btnOrizzontaliClick);
    connect(btnVerticali, &QToolButton::clicked, this, &TfrmMenuOperazioni::btnVerticaliClick);

    // The help and exit buttons are 44x44 pictures in the lower right corner, 12 pixels apart
    // (1150 + 44 = 1194, and the next starts at 1206).
    auto* imgGuida = UiKit::pictureButton(box, QStringLiteral("imgGuida"),
                                          QStringLiteral(":/art/rental-help.svg"), QSize(44, 44),
                                          QStringLiteral("Guida"));
    auto* imgEsci = UiKit::pictureButton(box, QStringLiteral("imgEsci"),
                                         QStringLiteral(":/art/rental-exit.svg"), QSize(44, 44),
                                         QStringLiteral("Esci"));
    imgGuida->move(1150, 590);
    imgEsci->move(1206, 590);
    imgGuida->setToolTip(QStringLiteral("Guida"));
    imgEsci->setToolTip(QStringLiteral("Esci"));
    connect(imgGuida, &QPushButton::clicked, this, &TfrmMenuOperazioni::imgGuidaClick);
    connect(imgEsci, &QPushButton::clicked, this, &TfrmMenuOperazioni::imgEsciClick);

    // The label holds the next screen's key. It starts as "avvio", so closing the menu without a
    // choice leads back to the start menu.
    lblMemory_ = UiKit::hiddenLabel(box, QStringLiteral("lblMemory"), QStringLiteral("avvio"));

    // The board of craft at sea, below the two operations; last in the tab order.
    auto* btnMezziInMare = new QPushButton(QStringLiteral("Mezzi in mare"), box);
    btnMezziInMare->setObjectName(QStringLiteral("btnMezziInMare"));
    btnMezziInMare->setIcon(
        UiKit::artIcon(QStringLiteral(":/art/rental-board.svg"), QSize(40, 40)));
    btnMezziInMare->setIconSize(QSize(40, 40));
    btnMezziInMare->setFixedSize(340, 64);
    // The button is centred under the tiles: 470 + 340 / 2 = 640, which is the middle of the span
    // from 250 to 1030.
    btnMezziInMare->move(470, 488);
    btnMezziInMare->setCursor(Qt::PointingHandCursor);
    btnMezziInMare->setToolTip(QStringLiteral("I mezzi in mare, con i rientri previsti"));
    btnMezziInMare->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #F3F8FB; border: 2px solid #B8D3E3; border-radius: 12px;"
        " color: #0B5F8A; font-size: 13pt; font-weight: bold; padding: 6px 14px; }"
        "QPushButton:hover { background-color: #E3F2FB; border-color: #2E8BC0; }"
        "QPushButton:focus { border-color: #0B5F8A; }"
        "QPushButton:pressed { background-color: #CFE7F5; }"));
    UiKit::name(btnMezziInMare, QStringLiteral("Mezzi in mare"));
    connect(btnMezziInMare, &QPushButton::clicked, this, &TfrmMenuOperazioni::btnMezziInMareClick);
}

void TfrmMenuOperazioni::btnMezziInMareClick() {
    // Hidden, not closed: lblMemory keeps "avvio", and closing the board shows the menu again.
    TfrmMezziInMare::open(this);
}

void TfrmMenuOperazioni::FormShow() {
    // The key is reset on every showing, so a choice made last time does not carry over when the
    // menu comes back.
    lblMemory_->setText(QStringLiteral("avvio"));
}

void TfrmMenuOperazioni::btnOrizzontaliClick() {
    // The key must be set before close(), because FormClose reads it to choose the pick-up screen.
    lblMemory_->setText(QStringLiteral("ritiro"));
    close();
}

void TfrmMenuOperazioni::btnVerticaliClick() {
    // This is set before close() for the same reason, here choosing the return screen.
    lblMemory_->setText(QStringLiteral("riconsegna"));
    close();
}

// Closes without touching the key, which FormShow set to "avvio", so FormClose shows the start
// menu.
void TfrmMenuOperazioni::imgEsciClick() {
    close();
}

void TfrmMenuOperazioni::imgGuidaClick() {
    // Opens the help page for this part of the program, with the menu as the parent.
    Help::showPage(this, QStringLiteral("App Ritiri e Riconsegne"));
}

void TfrmMenuOperazioni::FormClose() {
    // The key is trimmed, then matched against the three values that FormShow and the two tiles
    // write.
    const QString memory = lblMemory_->text().trimmed();
    if (memory == QStringLiteral("avvio"))
        Screens::showStartMenu();
    else if (memory == QStringLiteral("ritiro"))
        frmRitiri->showScreen();
    else if (memory == QStringLiteral("riconsegna"))
        frmRiconsegne->showScreen();
}
