/*
 * Builds the start menu's fixed layout and routes each of its pictures to the screen, dialog or
 * action it opens. The constructor places every control by hand inside the content frame, computes
 * positions from Theme::kContentSize, connects each clicked signal to a slot and fixes the
 * keyboard order. FormShow runs on every showing: it gives the focus to the frame and calls
 * refreshReminder. refreshReminder asks Backup for the safety-copy reminder and shows its panel
 * only when that text is not empty. The copy and restore slots call refreshReminder again
 * afterwards, since either can change what the reminder says.
 */
#include "app/TfrmAvvio.h"

#include "app/Clock.h"
#include "app/OpenURL.h"
#include "app/Screens.h"
#include "app/Theme.h"
#include "app/UiKit.h"
#include "backup/Backup.h"
#include "fleet/TfrmSchedario_Chiavi.h"
#include "help/Help.h"
#include "help/HelpPages.h"
#include "help/Maker.h"
#include "help/TfrmInfo.h"
#include "help/TfrmSplash.h"
#include "history/TfrmMenuRiepilogo.h"
#include "rentals/TfrmMenuOperazioni.h"
#include "rentals/TfrmMezziInMare.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextDocumentFragment>

// Starts null; nothing in this file assigns it.
TfrmAvvio* frmAvvio = nullptr;

namespace {
// Resource path pattern for every picture of the menu; %1 takes the art name, so "avvio_titolo"
// gives ":/art/avvio_titolo.svg".
const QString kArt = QStringLiteral(":/art/%1.svg");
}

TfrmAvvio::TfrmAvvio() : TAppScreen(QStringLiteral(" Onderia")) {
    QFrame* box = content();
    const int width = Theme::kContentSize.width();
    const int height = Theme::kContentSize.height();

    // The sea along the bottom edge of the menu, behind everything else.
    shpSfondo = UiKit::picture(box, QStringLiteral("shpSfondo"), kArt.arg(u"avvio_sfondo"),
                               QSize(width - 2, 150));
    // Width - 2 with a 1-pixel left offset keeps the picture one pixel inside each side edge; y =
    // height - 151 ends its 150-pixel height one pixel above the bottom edge.
    shpSfondo->move(1, height - 151);
    // Clicks on the sea picture pass to whatever lies beneath it rather than being swallowed by
    // it.
    shpSfondo->setAttribute(Qt::WA_TransparentForMouseEvents);

    imgTitolo =
        UiKit::picture(box, QStringLiteral("imgTitolo"), kArt.arg(u"avvio_titolo"), QSize(560, 96));
    // Centred horizontally as (width - picture width) / 2, the same formula used for the subtitle,
    // web-site picture and other centred controls.
    imgTitolo->move((width - imgTitolo->width()) / 2, 18);
    UiKit::name(imgTitolo, QStringLiteral("Onderia"));

    imgSottotitolo = UiKit::picture(box, QStringLiteral("imgSottotitolo"),
                                    kArt.arg(u"avvio_sottotitolo"), QSize(960, 56));
    imgSottotitolo->move((width - imgSottotitolo->width()) / 2, 120);
    UiKit::name(imgSottotitolo,
                QStringLiteral("Il software per monitorare il ritiro e la riconsegna dei mezzi "
                               "nautici del proprio stabilimento balneare e per ottenere lo "
                               "storico dei noleggi in qualsiasi periodo"));

    // The two pointer fields are references to members, so the loop below stores each created
    // button straight into imgApp01..03 and btnApp01..03; open is the slot that both controls of a
    // tile call.
    struct Tile {
        QPushButton*& picture;
        QPushButton*& button;
        const char16_t* art;
        const char16_t* label;
        QString name;
        QString tip;
        void (TfrmAvvio::*open)();
    };
    const Tile tiles[] = {
        {imgApp01, btnApp01, u"tile_vuvedi_duvav", u"btn_vuvedi_duvav",
         QStringLiteral("Vuvedi Duvav"), QStringLiteral("Schedario dei mezzi della flotta"),
         &TfrmAvvio::imgApp01Click},
        {imgApp02, btnApp02, u"tile_ritiri_riconsegne", u"btn_ritiri_riconsegne",
         QStringLiteral("Ritiri e Riconsegne"),
         QStringLiteral("Registrazione dei ritiri e delle riconsegne"), &TfrmAvvio::imgApp02Click},
        {imgApp03, btnApp03, u"tile_dizidov_izevude", u"btn_dizidov_izevude",
         QStringLiteral("Dizidov Izevude"), QStringLiteral("Storico dei noleggi per periodo"),
         &TfrmAvvio::imgApp03Click},
    };
    const QSize tileSize(330, 250);
    const QSize buttonSize(300, 54);
    const int gap = 56;
    // Left margin that centres the row of three tiles, each counted as its width plus 6, with two
    // gaps between them. For a content width of 1200: 1200 - 3 * 336 - 2 * 56 = 80, halved to 40.
    const int left = (width - 3 * (tileSize.width() + 6) - 2 * gap) / 2;
    for (int i = 0; i < 3; ++i) {
        const Tile& tile = tiles[i];
        // Each tile starts one slot of 336 + 56 = 392 pixels further right, so with the example
        // above the tiles are at 40, 432 and 824.
        const int x = left + i * (tileSize.width() + 6 + gap);
        // Two-digit index, so 1 gives "01", matching the object names imgApp01..imgApp03 and
        // btnApp01..btnApp03.
        const QString number = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        tile.picture = UiKit::pictureButton(box, QStringLiteral("imgApp") + number,
                                            kArt.arg(tile.art), tileSize, tile.name);
        tile.picture->move(x, 196);
        tile.button = UiKit::pictureButton(box, QStringLiteral("btnApp") + number,
                                           kArt.arg(tile.label), buttonSize, tile.name);
        // The label button is centred under its tile, (330 - 300) / 2 = 15 pixels in. It sits 16
        // pixels below the tile's bottom edge at 196 + 250 = 446, so its y is 462.
        tile.button->move(x + (tileSize.width() - buttonSize.width()) / 2,
                          196 + tileSize.height() + 16);
        // The picture and the label of a tile share the tooltip and the slot, so either one opens
        // the same screen.
        for (QPushButton* control : {tile.picture, tile.button}) {
            control->setToolTip(tile.tip);
            connect(control, &QPushButton::clicked, this, tile.open);
        }
    }

    const QSize corner(44, 44);
    // Creates one 44 × 44 corner icon, stores it in the given member, sets its tooltip, places it
    // at the given point and connects its click to the given slot.
    auto cornerButton = [&](QPushButton*& control, const QString& objectName, const char16_t* art,
                            const QString& name, const QString& tip, QPoint at,
                            void (TfrmAvvio::*action)()) {
        control = UiKit::pictureButton(box, objectName, kArt.arg(art), corner, name);
        control->setToolTip(tip);
        control->move(at);
        connect(control, &QPushButton::clicked, this, action);
    };
    // x of the right-hand icons and y of the bottom ones: the content size less the icon size, a
    // further 6 pixels and an 18-pixel margin.
    const int right = width - corner.width() - 6 - 18;
    const int bottom = height - corner.height() - 6 - 18;
    cornerButton(imgInfo, QStringLiteral("imgInfo"), u"icon_info", QStringLiteral("Informazioni"),
                 QStringLiteral("Informazioni su Onderia"), QPoint(18, 18),
                 &TfrmAvvio::imgInfoClick);
    cornerButton(imgGuida, QStringLiteral("imgGuida"), u"icon_guida", QStringLiteral("Guida"),
                 QStringLiteral("Uno sguardo a Onderia"), QPoint(right, 18),
                 &TfrmAvvio::imgGuidaClick);
    cornerButton(imgCopyright, QStringLiteral("imgCopyright"), u"icon_copyright",
                 QStringLiteral("Copyright"), QStringLiteral("Note di copyright"),
                 QPoint(18, bottom), &TfrmAvvio::imgCopyrightClick);
    cornerButton(imgEsci, QStringLiteral("imgEsci"), u"icon_esci", QStringLiteral("Esci"),
                 QStringLiteral("Esci dal programma"), QPoint(right, bottom),
                 &TfrmAvvio::imgEsciClick);

    imgSito = UiKit::pictureButton(box, QStringLiteral("imgSito"), kArt.arg(u"avvio_sito"),
                                   QSize(420, 46), QStringLiteral("Sito web"));
    // The tooltip shows Maker::kWebShown, while a click opens Maker::kWeb through imgSitoClick.
    imgSito->setToolTip(Maker::kWebShown);
    // Centred along the bottom edge, with a 16-pixel margin below it.
    imgSito->move((width - imgSito->width()) / 2, height - imgSito->height() - 16);
    connect(imgSito, &QPushButton::clicked, this, &TfrmAvvio::imgSitoClick);

    // The board of craft at sea, under the middle tile.
    btnMezziInMare =
        UiKit::pictureButton(box, QStringLiteral("btnMezziInMare"), kArt.arg(u"btn_mezzi_in_mare"),
                             QSize(294, 38), QStringLiteral("Mezzi in mare"));
    btnMezziInMare->setToolTip(QStringLiteral("I mezzi in mare, con i rientri previsti"));
    // Centred under the middle tile at y 532, on the same row as the copy and restore buttons.
    btnMezziInMare->move(imgApp02->x() + (imgApp02->width() - btnMezziInMare->width()) / 2, 532);
    connect(btnMezziInMare, &QPushButton::clicked, this, &TfrmAvvio::btnMezziInMareClick);

    // The safety copy under the first tile and its restore under the third, and the reminder
    // of a copy that is due between the copyright picture and the web site.
    const QSize copySize(294, 38);
    // Works like cornerButton, but centres the control under tile index tile (0 to 2) using the
    // tile loop's x formula. It also gives the control the tip as its accessible description.
    auto copyButton = [&](QPushButton*& control, const QString& objectName, const char16_t* art,
                          const QString& name, const QString& tip, int tile,
                          void (TfrmAvvio::*action)()) {
        control = UiKit::pictureButton(box, objectName, kArt.arg(art), copySize, name);
        control->setToolTip(tip);
        control->setAccessibleDescription(tip);
        const int x = left + tile * (tileSize.width() + 6 + gap);
        // Centring uses the tile slot width of 336, so a 294-wide button starts (336 - 294) / 2 =
        // 21 pixels in from the tile's x.
        control->move(x + (tileSize.width() + 6 - control->width()) / 2, 532);
        connect(control, &QPushButton::clicked, this, action);
    };
    copyButton(btnCopia, QStringLiteral("btnCopia"), u"btn_copia",
               QStringLiteral("Copia di sicurezza"),
               QStringLiteral("Copia l'intero archivio in un'altra cartella"), 0,
               &TfrmAvvio::btnCopiaClick);
    copyButton(btnRipristina, QStringLiteral("btnRipristina"), u"btn_ripristina",
               QStringLiteral("Ripristina una copia"),
               QStringLiteral("Riporta l'archivio com'era in una copia di sicurezza"), 2,
               &TfrmAvvio::btnRipristinaClick);

    // Rounded frame holding an icon and a wrapped label; refreshReminder fills the label and shows
    // the frame only when there is text.
    panPromemoria = new QFrame(box);
    panPromemoria->setObjectName(QStringLiteral("panPromemoria"));
    panPromemoria->setStyleSheet(
        QStringLiteral("QFrame#panPromemoria { background-color: #FFFBEA;"
                       " border: 1.5px solid #E3B65C; border-radius: 12px; }"
                       "QLabel { background: transparent; border: none; color: #1F3A4D; }"));
    panPromemoria->setGeometry(80, 594, 330, 48);
    icoPromemoria = UiKit::picture(panPromemoria, QStringLiteral("icoPromemoria"),
                                   kArt.arg(u"icon_promemoria"), QSize(30, 30));
    icoPromemoria->move(10, 9);
    lblPromemoria = new QLabel(panPromemoria);
    lblPromemoria->setObjectName(QStringLiteral("lblPromemoria"));
    // Rich text, because Backup::reminder returns markup with bold text and a line break.
    lblPromemoria->setTextFormat(Qt::RichText);
    lblPromemoria->setWordWrap(true);
    lblPromemoria->setGeometry(48, 3, 276, 42);
    QFont small = lblPromemoria->font();
    small.setPointSizeF(8);
    lblPromemoria->setFont(small);
    // Hidden from the start, so nothing shows before the first FormShow decides.
    panPromemoria->hide();

    // Keyboard order follows the screen from top left to bottom right; controls added later
    // come after the exit picture.
    QWidget* order[] = {imgInfo,  imgGuida,       imgApp01, btnApp01,     imgApp02,
                        btnApp02, imgApp03,       btnApp03, imgCopyright, imgSito,
                        imgEsci,  btnMezziInMare, btnCopia, btnRipristina};
    // Links each entry to the next, so Tab goes from order[i - 1] to order[i]; the 14 entries give
    // 13 links.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The container takes the focus on showing, so no picture looks selected until the
    // keyboard moves to one; it is no stop of the Tab key.
    box->setFocusPolicy(Qt::ClickFocus);
}

void TfrmAvvio::FormShow() {
    content()->setFocus(Qt::OtherFocusReason);
    refreshReminder();
}

// Takes the reminder for the current clock time. The same text with its markup stripped names both
// the label and the panel for screen readers. Empty text hides the whole panel, so no empty frame
// is left on the menu.
void TfrmAvvio::refreshReminder() {
    const QString text = Backup::reminder(Clock::now());
    lblPromemoria->setText(text);
    const QString plain = QTextDocumentFragment::fromHtml(text).toPlainText();
    lblPromemoria->setAccessibleName(plain);
    panPromemoria->setAccessibleName(plain);
    panPromemoria->setVisible(!text.isEmpty());
}

void TfrmAvvio::btnCopiaClick() {
    // makeCopy returns nothing, so the reminder is read again whether the copy was made, cancelled
    // or failed.
    Backup::makeCopy(this);
    refreshReminder();
}

void TfrmAvvio::btnRipristinaClick() {
    // The reminder is read again whatever the outcome of the restore.
    Backup::restoreCopy(this);
    refreshReminder();
}

void TfrmAvvio::imgApp01Click() {
    // Screens::showInsteadOf is given this menu as the screen being replaced.
    Screens::showInsteadOf(frmSchedario_Chiavi, this);
}

void TfrmAvvio::imgApp02Click() {
    Screens::showInsteadOf(frmMenuOperazioni, this);
}

void TfrmAvvio::imgApp03Click() {
    Screens::showInsteadOf(frmMenuRiepilogo, this);
}

void TfrmAvvio::btnMezziInMareClick() {
    TfrmMezziInMare::open(this);
}

void TfrmAvvio::imgInfoClick() {
    // Modal dialog on the stack: exec blocks until it closes, and the dialog is destroyed when the
    // slot returns.
    TfrmInfo screen(this);
    screen.exec();
}

void TfrmAvvio::imgGuidaClick() {
    Help::showPage(this, HelpPages::kOverview);
}

void TfrmAvvio::imgCopyrightClick() {
    TfrmSplash screen(this);
    screen.exec();
}

void TfrmAvvio::imgSitoClick() {
    TMisc::Open(Maker::kWeb);
}

void TfrmAvvio::imgEsciClick() {
    // The program is ended through Screens before the window itself is closed.
    Screens::endProgram();
    close();
}

void TfrmAvvio::FormClose() {
    Screens::endProgram();
}
