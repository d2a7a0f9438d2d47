/*
 * Builds and runs one side of the rental screen, either pick-up or return. The constructor lays
 * out a read-only card, the date and time group, this side's customer field and, on pick-up only,
 * the expected-return field, and places the start panel over all of them. The side's selection
 * list is opened from the panel, and putCard loads the chosen craft: it fills the screen, records
 * the card's position and stored bytes, and lifts the panel. The apply checks the entries, and
 * writeCard rewrites the card only while the fleet file still holds shownBytes_; a return also
 * runs a journal and a confirmation. State shared between these steps is held in loaded_,
 * shownBytes_, pending_, expected_ and notKept_.
 */
#include "rentals/TfrmOperazione.h"

#include "app/Clock.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "app/Screens.h"
#include "app/Theme.h"
#include "app/UiKit.h"
#include "fleet/FleetLists.h"
#include "output/TfrmStampaScheda.h"
#include "rentals/ExpectedReturn.h"
#include "rentals/TfrmRiepilogo_Operazione.h"
#include "store/FleetFile.h"
#include "store/PendingReturn.h"
#include "store/ShortText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Initial text of the bottom status line (panInfo), set before any hint replaces it.
const QString kStartStatus = QStringLiteral("Pronto per archiviare una nuova scheda...");

// Every emptiness check, the position parse and the pick-up status text go through
// ShortText::trim, so text that is only spaces counts as empty.
QString trimmed(const QString& text) {
    return ShortText::trim(text);
}

} // namespace

TfrmOperazione::TfrmOperazione(Side side)
    : TAppScreen(QStringLiteral(" Onderia - Ritiri e Riconsegne")), side_(side) {
    const bool ritiro = side == Side::Ritiro;
    QFrame* box = content();

    auto* title = UiKit::picture(box, QStringLiteral("icoTitolo"),
                                 ritiro ? QStringLiteral(":/art/rental-title-ritiro.svg")
                                        : QStringLiteral(":/art/rental-title-riconsegna.svg"),
                                 QSize(1240, 56));
    title->move(20, 18);
    title->setAccessibleName(ritiro ? QStringLiteral("Registrazione ritiro mezzi")
                                    : QStringLiteral("Registrazione riconsegna mezzi"));

    // The craft's card, read-only.
    auto* cardBox = new QGroupBox(QStringLiteral(" Dati del mezzo: "), box);
    cardBox->setObjectName(QStringLiteral("grpScheda"));
    cardBox->setGeometry(20, 96, 700, 440);
    auto* cardGrid = new QGridLayout(cardBox);
    cardGrid->setContentsMargins(18, 24, 18, 18);
    cardGrid->setVerticalSpacing(14);
    cardGrid->setHorizontalSpacing(14);
    // Builds one caption and read-only edit pair in the card grid and returns the edit so the
    // constructor can keep it in its member.
    auto cardField = [&](int row, const QString& name, const QString& caption) {
        auto* label = new QLabel(caption, cardBox);
        // Caption names come from the edit's name without its three-letter prefix, for example
        // "txtCodice" becomes "lblCaptionCodice".
        label->setObjectName(QStringLiteral("lblCaption") + name.mid(3));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* edit = new QLineEdit(cardBox);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        edit->setFixedHeight(30);
        edit->setStyleSheet(QStringLiteral("QLineEdit { background-color: #F3F8FB;"
                                           " border: 1px solid #B8D3E3; padding: 1px 6px; }"));
        // The accessible name is the caption without its trailing colon, so "Tipo mezzo:" gives
        // "Tipo mezzo".
        UiKit::name(edit, caption.chopped(1));
        label->setBuddy(edit);
        cardGrid->addWidget(label, row, 0);
        cardGrid->addWidget(edit, row, 1);
        return edit;
    };
    txtCodice_ =
        cardField(0, QStringLiteral("txtCodice"), QStringLiteral("Codice identificativo:"));
    txtTipo_ = cardField(1, QStringLiteral("txtTipo"), QStringLiteral("Tipo mezzo:"));
    txtUtilizzo_ = cardField(2, QStringLiteral("txtUtilizzo"), QStringLiteral("Tariffa noleggio:"));
    txtLuogo_ = cardField(3, QStringLiteral("txtLuogo"), QStringLiteral("Ubicazione:"));
    txtResponsabile_ =
        cardField(4, QStringLiteral("txtResponsabile"), QStringLiteral("Accessori in dotazione:"));
    txtRecapiti_ =
        cardField(5, QStringLiteral("txtRecapiti"), QStringLiteral("Requisiti per noleggio:"));
    txtPersone_ =
        cardField(6, QStringLiteral("txtPersone"), QStringLiteral("Documenti richiesti:"));
    // Column 1 takes all spare width, and the seven rows share the box's height equally.
    cardGrid->setColumnStretch(1, 1);
    for (int row = 0; row < 7; ++row)
        cardGrid->setRowStretch(row, 1);

    // Date, time and customer of this side.
    dateTime_ = new TDateTimeGroup(side, box);
    // Both group boxes are reparented to the content frame so the geometries below place them in
    // its coordinates.
    dateTime_->dateBox()->setParent(box);
    dateTime_->timeBox()->setParent(box);
    dateTime_->dateBox()->setGeometry(744, 96, 516, 104);
    dateTime_->timeBox()->setGeometry(744, 214, 516, 104);

    auto* customerCaption = new QLabel(ritiro ? QStringLiteral("Cliente che ritira il mezzo:")
                                              : QStringLiteral("Cliente che riconsegna il mezzo:"),
                                       box);
    customerCaption->setObjectName(QStringLiteral("lblCliente"));
    customerCaption->setGeometry(748, 338, 500, 22);
    customerCaption->setStyleSheet(QStringLiteral("font-weight: bold; color: #0B5F8A;"));
    txtPersonaRit_ = new QLineEdit(box);
    txtPersonaRit_->setObjectName(QStringLiteral("txtPersonaRit"));
    txtPersonaRic_ = new QLineEdit(box);
    txtPersonaRic_->setObjectName(QStringLiteral("txtPersonaRic"));
    // Both customer edits exist on both sides because cardFromScreen writes PersonaRit and
    // PersonaRic. Only this side's edit is shown; the other carries the card's value hidden.
    QLineEdit* customer = ritiro ? txtPersonaRit_ : txtPersonaRic_;
    QLineEdit* otherCustomer = ritiro ? txtPersonaRic_ : txtPersonaRit_;
    otherCustomer->hide();
    // The customer is limited to 50 characters.
    customer->setMaxLength(50);
    customer->setGeometry(748, 364, 512, 32);
    customerCaption->setBuddy(customer);
    UiKit::name(customer, customerCaption->text().chopped(1));
    UiKit::colourOnFocus(customer);
    dateTime_->setCustomerField(customer);

    auto* btnStampa = UiKit::pictureButton(box, QStringLiteral("btnStampa"),
                                           QStringLiteral(":/art/rental-print.svg"), QSize(230, 48),
                                           QStringLiteral("Stampa modulo"));
    btnStampa->move(770, 485);
    auto* btnApplica = UiKit::pictureButton(box, QStringLiteral("btnApplica"),
                                            QStringLiteral(":/art/rental-apply.svg"),
                                            QSize(230, 48), QStringLiteral("Applica e chiudi"));
    btnApplica->move(1024, 485);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmOperazione::btnStampaClick);
    connect(btnApplica, &QPushButton::clicked, this, &TfrmOperazione::btnApplicaClick);

    // The pick-up's expected return, after every other control in the tab order and outside
    // the Enter ring.
    QLabel* expectedCaption = nullptr;
    QLabel* expectedHint = nullptr;
    if (ritiro) {
        expectedCaption = new QLabel(QStringLiteral("Rientro previsto:"), box);
        expectedCaption->setObjectName(QStringLiteral("lblRientroPrevisto"));
        expectedCaption->setGeometry(748, 404, 200, 22);
        expectedCaption->setStyleSheet(QStringLiteral("font-weight: bold; color: #0B5F8A;"));
        txtRientroPrevisto_ = ExpectedReturn::makeField(box);
        txtRientroPrevisto_->setGeometry(748, 428, 180, 30);
        expectedCaption->setBuddy(txtRientroPrevisto_);
        expectedHint = new QLabel(ExpectedReturn::kHint, box);
        expectedHint->setObjectName(QStringLiteral("lblRientroSuggerimento"));
        expectedHint->setGeometry(942, 422, 318, 42);
        expectedHint->setWordWrap(true);
        expectedHint->setStyleSheet(QStringLiteral("color: #4A6578; font-size: 8pt;"));
    }

    // The rest of the card rides along, hidden.
    txtScheda_ = UiKit::hiddenLabel(box, QStringLiteral("txtScheda"));
    txtStato_ = UiKit::hiddenEdit(box, QStringLiteral("txtStato"));
    txtDuplicati_ = UiKit::hiddenEdit(box, QStringLiteral("txtDuplicati"));
    txtNote_ = UiKit::hiddenEdit(box, QStringLiteral("txtNote"));
    chkSmarrita_ = new QCheckBox(box);
    chkSmarrita_->setObjectName(QStringLiteral("chkSmarrita"));
    chkSmarrita_->hide();
    for (int i = 0; i < 3; ++i) {
        // Hidden labels are named lblFile01 to lblFile03 and lblDesc01 to lblDesc03, and they
        // carry the card's three file and description fields unchanged.
        lblFile_[i] = UiKit::hiddenLabel(box, QStringLiteral("lblFile0%1").arg(i + 1));
        lblDesc_[i] = UiKit::hiddenLabel(box, QStringLiteral("lblDesc0%1").arg(i + 1));
    }
    // The position starts as "0" and is replaced by putCard with the chosen card's position.
    lblPosizione_ = UiKit::hiddenLabel(box, QStringLiteral("lblPosizione"), QStringLiteral("0"));

    // The start panel covers the work area until a craft is chosen.
    panAvvio_ = new QFrame(box);
    panAvvio_->setObjectName(QStringLiteral("panAvvio"));
    panAvvio_->setGeometry(12, 84, 1256, 540);
    panAvvio_->setStyleSheet(QStringLiteral("QFrame#panAvvio { background-color: #F3F8FB;"
                                            " border: 1px solid #D5E6F0; border-radius: 8px; }"));
    auto* btnSeleziona = UiKit::pictureButton(panAvvio_, QStringLiteral("btnSeleziona"),
                                              QStringLiteral(":/art/rental-select-photo.svg"),
                                              QSize(420, 260), QStringLiteral("Seleziona mezzo"));
    // The panel button is kept in cmdSeleziona_ so that FormShow can give it the focus.
    auto* cmdSeleziona = cmdSeleziona_ = UiKit::pictureButton(
        panAvvio_, QStringLiteral("cmdSeleziona"), QStringLiteral(":/art/rental-select.svg"),
        QSize(300, 54), QStringLiteral("Seleziona mezzo"));
    auto* panelHint =
        new QLabel(ritiro ? QStringLiteral("Scegliere il mezzo da consegnare al cliente.")
                          : QStringLiteral("Scegliere il mezzo che il cliente riconsegna."),
                   panAvvio_);
    panelHint->setObjectName(QStringLiteral("lblAvvio"));
    panelHint->setStyleSheet(QStringLiteral("color: #1F3A4D; font-size: 13pt;"));
    auto* panelLayout = new QVBoxLayout(panAvvio_);
    panelLayout->addStretch(1);
    panelLayout->addWidget(btnSeleziona, 0, Qt::AlignHCenter);
    panelLayout->addSpacing(18);
    panelLayout->addWidget(cmdSeleziona, 0, Qt::AlignHCenter);
    panelLayout->addSpacing(8);
    panelLayout->addWidget(panelHint, 0, Qt::AlignHCenter);
    panelLayout->addStretch(1);
    connect(btnSeleziona, &QPushButton::clicked, this, &TfrmOperazione::btnSelezionaClick);
    connect(cmdSeleziona, &QPushButton::clicked, this, &TfrmOperazione::btnSelezionaClick);

    auto* panInfo = new QLabel(kStartStatus, box);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    panInfo->setGeometry(0, Theme::kContentSize.height() - 30, Theme::kContentSize.width(), 30);
    status_ = new UiKit::StatusLine(panInfo);
    const QString selectHint = ritiro ? QStringLiteral("Seleziona il mezzo da ritirare.")
                                      : QStringLiteral("Seleziona il mezzo da riconsegnare.");
    status_->hint(btnSeleziona, selectHint);
    status_->hint(cmdSeleziona, selectHint);
    status_->hint(btnStampa,
                  ritiro
                      ? QStringLiteral("Stampa il modulo da firmare per il ritiro del mezzo.")
                      : QStringLiteral("Stampa il modulo da firmare per la riconsegna del mezzo."));
    status_->hint(btnApplica,
                  QStringLiteral("Salva la scheda e chiudi questa finestra di lavoro."));
    status_->hint(dateTime_->nowButton(), QStringLiteral("Inserisci la data e l'ora corrente."));
    // These widgets are registered with the status line as background, the ones that show no hint
    // of their own.
    for (QWidget* background :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(box), static_cast<QWidget*>(title),
          static_cast<QWidget*>(panAvvio_), static_cast<QWidget*>(cardBox),
          static_cast<QWidget*>(dateTime_->dateBox()), static_cast<QWidget*>(dateTime_->timeBox())})
        status_->background(background);

    // These are the controls the start panel must disable. The expected-return controls are added
    // only on pick-up, because on the return side they are null.
    covered_ = {
        cardBox,   dateTime_->dateBox(), dateTime_->timeBox(), customerCaption, customer, btnStampa,
        btnApplica};
    if (txtRientroPrevisto_)
        covered_ << expectedCaption << txtRientroPrevisto_ << expectedHint;
    // The screen starts covered, and loaded_ is false until a craft is put in.
    cover(true);
}

// Opening the cover enables the controls again and sets loaded_; closing it clears loaded_, which
// makes the print and apply buttons do nothing.
void TfrmOperazione::cover(bool on) {
    // Disabled, the covered controls leave the tab chain and ignore keys and clicks; the panel
    // hides their look.
    for (QWidget* w : covered_)
        w->setEnabled(!on);
    panAvvio_->setVisible(on);
    // Raising the panel keeps it above siblings created after it, such as panInfo.
    if (on)
        panAvvio_->raise();
    loaded_ = !on;
}

void TfrmOperazione::FormShow() {
    // Each showing closes the cover again. An apply after the screen is shown again therefore does
    // nothing until a new craft is chosen, even if the controls still hold the last card.
    cover(true);
    // The customer field is the screen's first field, but it is covered until a craft is loaded:
    // the focus waits on the panel's button and moves to the customer once the work area shows.
    cmdSeleziona_->setFocus();
}

void TfrmOperazione::FormClose() {
    // backTo_ is cleared before the board is shown, so the return to it happens for this close
    // only. Because backTo_ is a QPointer, it is null if the board was destroyed, and the usual
    // close runs.
    if (backTo_) {
        TAppScreen* board = backTo_;
        backTo_ = nullptr;
        board->showScreen();
        return;
    }
    TAppScreen::FormClose();
}

void TfrmOperazione::btnSelezionaClick() {
    // The selection list is opened with this screen for the side in use, pick-up or return.
    if (side_ == Side::Ritiro)
        FleetLists::openChiaviRitiro(this);
    else
        FleetLists::openChiaviRiconsegna(this);
}

void TfrmOperazione::btnStampaClick() {
    // Printing does nothing until a craft is loaded.
    if (!loaded_)
        return;
    if (side_ == Side::Ritiro)
        TfrmStampaScheda_Ritiro::open(this);
    else
        TfrmStampaScheda_Riconsegna::open(this);
}

TfrmOperazione::~TfrmOperazione() = default;

void TfrmOperazione::putCard(const TScheda& card, qint64 position, const QByteArray& stored) {
    const bool ritiro = side_ == Side::Ritiro;
    txtScheda_->setText(card.Scheda);
    txtCodice_->setText(card.Codice);
    txtTipo_->setText(card.Tipo);
    txtUtilizzo_->setText(card.Utilizzo);
    txtStato_->setText(card.Stato);
    txtDuplicati_->setText(card.Duplicati);
    txtLuogo_->setText(card.Luogo);
    txtResponsabile_->setText(card.Responsabile);
    txtRecapiti_->setText(card.Recapiti);
    txtPersone_->setText(card.Persone);
    txtNote_->setText(card.Note);
    // The checkbox changes only on exactly "Sì" or "No"; any other stored value leaves it as it
    // was.
    if (card.Smarrita == QStringLiteral("Sì"))
        chkSmarrita_->setChecked(true);
    else if (card.Smarrita == QStringLiteral("No"))
        chkSmarrita_->setChecked(false);

    const TDateTimeGroup::Controls& rit = dateTime_->ritiro();
    const TDateTimeGroup::Controls& ric = dateTime_->riconsegna();
    // The current year is taken from the application Clock. On pick-up it goes to the pick-up
    // year; on return it goes to the return year, whatever the card holds.
    const QString year = Clock::now().toString(QStringLiteral("yyyy"));
    if (ritiro) {
        // A new pick-up starts from nothing: the last rental's data are cleared.
        txtPersonaRit_->clear();
        txtPersonaRic_->clear();
        // On pick-up, the return-side fields are emptied as well as the pick-up fields, so the
        // written card keeps no trace of the previous rental.
        for (QComboBox* c :
             {rit.giorno, rit.mese, rit.ore, rit.minuti, ric.giorno, ric.mese, ric.ore, ric.minuti})
            UiKit::setDropDownText(c, QString());
        for (QLabel* l : {rit.data, rit.ora, ric.anno, ric.data, ric.ora})
            l->clear();
        rit.anno->setText(year);
        UiKit::setDropDownText(txtRientroPrevisto_, QString());
    } else {
        // A return keeps who took the craft out and when.
        txtPersonaRit_->setText(card.PersonaRit);
        txtPersonaRic_->setText(card.PersonaRic);
        UiKit::setDropDownText(rit.giorno, card.GiornoRit);
        UiKit::setDropDownText(rit.mese, card.MeseRit);
        rit.anno->setText(card.AnnoRit);
        rit.data->setText(card.DataRit);
        UiKit::setDropDownText(rit.ore, card.OreRit);
        UiKit::setDropDownText(rit.minuti, card.MinutiRit);
        rit.ora->setText(card.OraRit);
        UiKit::setDropDownText(ric.giorno, card.GiornoRic);
        UiKit::setDropDownText(ric.mese, card.MeseRic);
        ric.data->setText(card.DataRic);
        UiKit::setDropDownText(ric.ore, card.OreRic);
        UiKit::setDropDownText(ric.minuti, card.MinutiRic);
        ric.ora->setText(card.OraRic);
        ric.anno->setText(year);
    }
    const QString files[3] = {card.File01, card.File02, card.File03};
    const QString descs[3] = {card.Desc01, card.Desc02, card.Desc03};
    for (int i = 0; i < 3; ++i) {
        lblFile_[i]->setText(files[i]);
        lblDesc_[i]->setText(descs[i]);
    }
    lblPosizione_->setText(QString::number(position));
    // When the list passes no stored bytes, the card serialised again by toBytes becomes the basis
    // that writeCard compares with the file.
    shownBytes_ = stored.isEmpty() ? card.toBytes() : stored;
    // The cover must open before setFocus, because a disabled edit cannot take the focus.
    cover(false);
    (ritiro ? txtPersonaRit_ : txtPersonaRic_)->setFocus();
    dateTime_->nowAction();
}

TScheda TfrmOperazione::cardFromScreen() const {
    const TDateTimeGroup::Controls& rit = dateTime_->ritiro();
    const TDateTimeGroup::Controls& ric = dateTime_->riconsegna();
    TScheda c;
    c.Scheda = txtScheda_->text();
    c.Codice = txtCodice_->text();
    c.Tipo = txtTipo_->text();
    c.Utilizzo = txtUtilizzo_->text();
    // The pick-up status reads "Ritirato da <customer> in data <date> alle ore <time>" with each
    // part trimmed, cut to 250 characters. With a 240-character customer, the tail with the time
    // is lost. A return always sets "Disponibile".
    if (side_ == Side::Ritiro)
        c.Stato = (QStringLiteral("Ritirato da ") + trimmed(txtPersonaRit_->text()) +
                   QStringLiteral(" in data ") + trimmed(rit.data->text()) +
                   QStringLiteral(" alle ore ") + trimmed(rit.ora->text()))
                      .left(250);
    else
        c.Stato = QStringLiteral("Disponibile");
    c.Duplicati = txtDuplicati_->text();
    c.Luogo = txtLuogo_->text();
    c.Responsabile = txtResponsabile_->text();
    c.Recapiti = txtRecapiti_->text();
    c.Persone = txtPersone_->text();
    c.Note = txtNote_->text();
    // The values written here are the same two strings putCard recognises, so a card loaded and
    // written back keeps the checkbox state.
    c.Smarrita = chkSmarrita_->isChecked() ? QStringLiteral("Sì") : QStringLiteral("No");
    c.PersonaRit = txtPersonaRit_->text();
    c.PersonaRic = txtPersonaRic_->text();
    c.GiornoRit = rit.giorno->currentText();
    c.MeseRit = rit.mese->currentText();
    c.AnnoRit = rit.anno->text();
    c.DataRit = rit.data->text();
    c.OreRit = rit.ore->currentText();
    c.MinutiRit = rit.minuti->currentText();
    c.OraRit = rit.ora->text();
    c.GiornoRic = ric.giorno->currentText();
    c.MeseRic = ric.mese->currentText();
    c.AnnoRic = ric.anno->text();
    c.DataRic = ric.data->text();
    c.OreRic = ric.ore->currentText();
    c.MinutiRic = ric.minuti->currentText();
    c.OraRic = ric.ora->text();
    c.File01 = lblFile_[0]->text();
    c.File02 = lblFile_[1]->text();
    c.File03 = lblFile_[2]->text();
    c.Desc01 = lblDesc_[0]->text();
    c.Desc02 = lblDesc_[1]->text();
    c.Desc03 = lblDesc_[2]->text();
    return c;
}

// Returns 11 values in a fixed order: code, type, rate, location, documents, pick-up customer,
// date and time, then return customer, date and time. fill and rentalFrom both receive this list,
// so its order is the row order they read.
QStringList TfrmOperazione::rentalValues() const {
    const TDateTimeGroup::Controls& rit = dateTime_->ritiro();
    const TDateTimeGroup::Controls& ric = dateTime_->riconsegna();
    return {txtCodice_->text(),     txtTipo_->text(),       txtUtilizzo_->text(), txtLuogo_->text(),
            txtPersone_->text(),    txtPersonaRit_->text(), rit.data->text(),     rit.ora->text(),
            txtPersonaRic_->text(), ric.data->text(),       ric.ora->text()};
}

void TfrmOperazione::writeCard() {
    // Locked from the check to the write: the card is rewritten only while it is still the
    // one loaded, never over a change made meanwhile on another workstation.
    FleetFile fleet;
    // The lock is taken before the check and held to the end, so the compare and the rewrite see
    // the same file.
    fleet.openForWriting();
    bool ok = false;
    // A position that does not parse as an integer throws FileError, for example an empty label.
    // Nothing has been written at that point.
    const qint64 p = trimmed(lblPosizione_->text()).toLongLong(&ok);
    if (!ok)
        throw FileError(QStringLiteral("no card position"));
    const QByteArray before = fleet.readBytesAt(p);
    // The card on disk must equal the bytes loaded or last written by this screen. Any difference,
    // even in a field this screen does not show, throws CardChanged and leaves the file alone.
    if (before != shownBytes_)
        throw CardChanged(QStringLiteral("card %1 changed").arg(p));
    const QByteArray after = cardFromScreen().toBytes();
    // historyLater_ is reset on every apply, so only the write just made can send the return
    // message down the later path.
    historyLater_ = false;
    // Only a return starts a journal. It holds the position, the old and new bytes and the rental
    // built from rentalValues.
    if (side_ == Side::Riconsegna)
        pending_ = PendingReturn::begin(p, before, after,
                                        TfrmRiepilogo_Operazione::rentalFrom(rentalValues()));
    bool decided = false;
    try {
        if (pending_)
            fleet.rewriteBytesAt(p, after, pending_->name(), [&] {
                decided = true;
                pending_->cardWritten();
            });
        else
            fleet.rewriteBytesAt(p, after);
    } catch (...) {
        // If the failure came before the card was written, the journal is abandoned, dropped, and
        // the error passed on, and the card on disk is unchanged.
        if (!decided) {
            if (pending_)
                pending_->abandon();
            pending_.reset();
            throw;
        }
        // The card is rewritten but its journal has no mark: the redo file left beside the
        // fleet file names the journal, and whoever finishes it marks it; the next start-up
        // then puts the rental in the history.
        pending_->release();
        pending_.reset();
        historyLater_ = true;
    }
    // The written bytes become the new basis, so a further write from this screen compares against
    // what the file now holds.
    shownBytes_ = after;
    lblPosizione_->setText(QString::number(p));
    // The expected return is stored only for a pick-up with a valid moment, and before
    // fleet.close(), while the lock is still held.
    if (side_ == Side::Ritiro && expected_.isValid())
        keepExpectedReturn(p, TScheda::fromBytes(after));
    fleet.close();
}

void TfrmOperazione::keepExpectedReturn(qint64 position, const TScheda& written) {
    // Under the fleet file's lock still, so no desk returns the craft meanwhile. The pick-up
    // stands whatever happens here: the user is told what was not kept.
    try {
        // Failures here are caught and turned into notKept_, so they never undo the pick-up
        // already written. BadFile's message names the file; any other std::exception gives the
        // general text.
        ExpectedReturn::keep(position, written.DataRit, written.OraRit, written.PersonaRit,
                             expected_);
    } catch (const BadFile& bad) {
        notKept_ = ExpectedReturn::kNotKeptBadFile.arg(bad.fileName());
    } catch (const std::exception&) {
        notKept_ = ExpectedReturn::kNotKept;
    }
}

// The checks run in this order: loaded, date and time, expected return on pick-up, customer,
// position. Each check that fails returns with the screen still open.
void TfrmOperazione::btnApplicaClick() {
    if (!loaded_)
        return; // nothing loaded since the screen was shown: the last craft is not applied again
    if (!dateTime_->checkBeforeSaving())
        return;
    const bool ritiro = side_ == Side::Ritiro;
    if (ritiro && !readExpectedReturn())
        return;
    QLineEdit* customer = ritiro ? txtPersonaRit_ : txtPersonaRic_;
    if (trimmed(customer->text()).isEmpty()) {
        Msg::warning(ritiro ? QStringLiteral("Attenzione: per salvare la scheda è necessario "
                                             "indicare il cliente che ritira il mezzo.")
                            : QStringLiteral("Attenzione: per salvare la scheda è necessario "
                                             "indicare il cliente che riconsegna il mezzo."));
        customer->setFocus();
        return;
    }
    if (trimmed(lblPosizione_->text()).isEmpty())
        return; // no craft loaded: the start panel keeps the apply out of reach
    // A false result from guarded means writeCard did not complete; kArchiveAccessError is shown
    // and the screen stays open with its entries.
    const bool written = guarded([this] { writeCard(); }, [] { Msg::error(kArchiveAccessError); });
    if (!written)
        return;
    // On pick-up, the warning about a lost expected return takes the place of the success message.
    // On a return, confirmReturn runs only when the journal was not left for later, and a
    // confirmation that reports nothing written also gets kRentalLater. After any completed write,
    // the screen closes.
    if (ritiro && !notKept_.isEmpty()) {
        Msg::warning(notKept_);
    } else if (ritiro) {
        Msg::information(QStringLiteral("Il ritiro del mezzo è stato registrato con successo."));
    } else if (!historyLater_ && confirmReturn()) {
        Msg::information(
            QStringLiteral("La riconsegna del mezzo è stata registrata con successo."));
    } else {
        Msg::warning(kRentalLater);
    }
    close();
}

bool TfrmOperazione::readExpectedReturn() {
    const TDateTimeGroup::Controls& rit = dateTime_->ritiro();
    // The expected return is read relative to the pick-up moment built from the date and time
    // labels, so a text that is relative to the pick-up has a moment to count from.
    const QDateTime pickUp =
        ExpectedReturn::moment(trimmed(rit.data->text()), trimmed(rit.ora->text()));
    const ExpectedReturn::Reading reading =
        ExpectedReturn::read(txtRientroPrevisto_->currentText(), pickUp);
    // notKept_ is cleared on every pick-up apply, so a warning from an earlier write is not shown
    // again.
    notKept_.clear();
    if (!reading.readable) {
        Msg::warning(ExpectedReturn::kUnreadable);
        txtRientroPrevisto_->setFocus();
        return false;
    }
    // The moment may be invalid, for example when the reading gives no moment. writeCard then
    // skips keepExpectedReturn.
    expected_ = reading.moment;
    return true;
}

bool TfrmOperazione::confirmReturn() {
    // The confirmation is modal and receives the raw journal pointer. That pointer is valid only
    // until pending_ is reset once exec returns.
    TfrmRiepilogo_Operazione confirmation(this);
    confirmation.fill(rentalValues());
    confirmation.setPending(pending_.get());
    confirmation.exec();
    // A journal left behind (the history could not be written) is completed at the next start.
    pending_.reset();
    return confirmation.written();
}
