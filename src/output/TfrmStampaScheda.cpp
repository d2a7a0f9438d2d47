/*
 * Prints a card filled from the screen that opened the dialog. The constructor fixes the report
 * layout by kind and builds a small dialog with Annulla and Stampa. On Stampa, the layout's text
 * objects are filled from the caller's controls, found by object name. The page foot is stamped
 * with the current time, the card goes to the default printer and the dialog closes. Chiave copies
 * ten fields under the same names. Ritiro and Riconsegna share three fields and build the person,
 * date and time from controls ending in "Rit" or "Ric"; only Ritiro may add an expected-return
 * row.
 */
#include "output/TfrmStampaScheda.h"

#include "app/Clock.h"
#include "app/DateSettings.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "app/UiKit.h"
#include "output/report/CardReports.h"
#include "rentals/Dates.h"
#include "rentals/ExpectedReturn.h"
#include "store/ShortText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Riconsegna breaks out to the return below the switch, so the return module is also what any kind
// not listed gets.
Report::Layout layoutFor(TfrmStampaScheda::Kind kind) {
    switch (kind) {
    case TfrmStampaScheda::Kind::Chiave:
        return CardReports::schedaMezzo();
    case TfrmStampaScheda::Kind::Ritiro:
        return CardReports::moduloRitiro();
    case TfrmStampaScheda::Kind::Riconsegna:
        break;
    }
    return CardReports::moduloRiconsegna();
}

// The trimmed text of the caller's control of that name, whatever kind of control it is.
QString controlText(const QWidget* caller, const QString& name) {
    // With no caller, or no child of that name, control stays null and falls through to the throw;
    // a child of another widget type throws as well.
    const QWidget* control = caller ? caller->findChild<QWidget*>(name) : nullptr;
    QString text;
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        text = edit->text();
    else if (auto* combo = qobject_cast<const QComboBox*>(control))
        text = combo->currentText();
    else if (auto* label = qobject_cast<const QLabel*>(control))
        text = label->text();
    else
        throw Report::ReportError(QStringLiteral("the calling screen has no control %1").arg(name));
    // Trimming here means every field copied into the card arrives trimmed.
    return ShortText::trim(text);
}

} // namespace

TfrmStampaScheda::TfrmStampaScheda(Kind kind, QWidget* caller)
    : TAuxDialog(caller, QStringLiteral(" Stampa scheda")), kind_(kind), caller_(caller),
      repDocumento_(layoutFor(kind)) {
    setObjectName(QStringLiteral("frmStampaScheda"));
    centreOnOpener(true);
    setStyleSheet(QStringLiteral("QDialog { background-color: #FFFFFF; }"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(10);
    auto* title = UiKit::picture(this, QStringLiteral("imgTitolo"),
                                 QStringLiteral(":/art/print-title.svg"), QSize(500, 64));
    // The instructions are pictures, so their words are given as accessible names for screen
    // readers.
    title->setAccessibleName(QStringLiteral("Stampa scheda"));
    auto* first = UiKit::picture(this, QStringLiteral("imgIstruzioni01"),
                                 QStringLiteral(":/art/print-instructions-1.svg"), QSize(500, 52));
    first->setAccessibleName(QStringLiteral("Questa operazione stampa su carta la scheda corrente, "
                                            "con i dati inseriti nella finestra di lavoro."));
    auto* second = UiKit::picture(this, QStringLiteral("imgIstruzioni02"),
                                  QStringLiteral(":/art/print-instructions-2.svg"), QSize(500, 52));
    second->setAccessibleName(QStringLiteral("Premere Stampa per avviare la stampa, oppure "
                                             "Annulla per tornare indietro senza stampare."));
    column->addWidget(title);
    column->addSpacing(4);
    column->addWidget(first);
    column->addWidget(second);
    column->addSpacing(6);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setMinimumSize(110, 30);
    auto* btnStampa = new QPushButton(QStringLiteral("Stampa"), this);
    btnStampa->setObjectName(QStringLiteral("btnStampa"));
    btnStampa->setMinimumSize(110, 30);
    buttons->addWidget(btnAnnulla);
    buttons->addWidget(btnStampa);
    column->addLayout(buttons);
    // Stampa comes before Annulla in the tab order and starts with the focus.
    setTabOrder(btnStampa, btnAnnulla);
    btnStampa->setFocus();
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmStampaScheda::btnAnnullaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStampaScheda::btnStampaClick);
    // Comes after every widget is in the layout, so the fixed size fits all of them.
    setFixedSize(sizeHint());
    FormCreate();
}

void TfrmStampaScheda::FormCreate() {
    DateSettings::apply();
}

void TfrmStampaScheda::btnAnnullaClick() {
    close();
}

void TfrmStampaScheda::fillFromCaller() {
    const QWidget* caller = caller_.data();
    auto set = [&](const QString& object, const QString& text) {
        repDocumento_.setText(object, text);
    };
    auto copy = [&](const char* name) {
        const QString n = QString::fromLatin1(name);
        set(n, controlText(caller, n));
    };
    // For the key card, the caller's controls and the report's objects share the same ten names.
    if (kind_ == Kind::Chiave) {
        for (const char* name :
             {"txtCodice", "txtTipo", "txtUtilizzo", "txtStato", "txtDuplicati", "txtLuogo",
              "txtResponsabile", "txtRecapiti", "txtPersone", "txtNote"})
            copy(name);
        return;
    }
    // The suffix picks the pick-up or the return controls, and the report objects of the same
    // name, e.g. txtPersonaRit.
    const QString s = kind_ == Kind::Ritiro ? QStringLiteral("Rit") : QStringLiteral("Ric");
    auto text = [&](const QString& prefix) { return controlText(caller, prefix + s); };
    // The three shared fields are copied under unchanged names. The time below joins hours and
    // minutes with a colon, "09" and "30" giving "09:30".
    copy("txtCodice");
    copy("txtTipo");
    copy("txtUtilizzo");
    set(QStringLiteral("txtPersona") + s, text(QStringLiteral("txtPersona")));
    // The date with the month's name: "05 Luglio 2025".
    set(QStringLiteral("txtData") + s, text(QStringLiteral("txtGiorno")) + QLatin1Char(' ') +
                                           text(QStringLiteral("txtMese")) + QLatin1Char(' ') +
                                           text(QStringLiteral("lblAnno")));
    set(QStringLiteral("txtOra") + s,
        text(QStringLiteral("txtOre")) + QLatin1Char(':') + text(QStringLiteral("txtMinuti")));
    // Only the pick-up card has an expected-return row.
    if (kind_ == Kind::Ritiro)
        fillExpectedReturn(text);
}

void TfrmStampaScheda::fillExpectedReturn(const std::function<QString(const QString&)>& text) {
    // Only a pick-up that has one gets the seventh row; without it the page is as it was.
    const auto* field =
        caller_ ? caller_->findChild<QComboBox*>(QStringLiteral("txtRientroPrevisto")) : nullptr;
    const QString given = field ? ShortText::trim(field->currentText()) : QString();
    if (given.isEmpty())
        return;
    // The row is added before its text is set at the end, so txtRientroPrevisto exists in the
    // layout by then.
    CardReports::addExpectedReturn(repDocumento_);
    // The time the customer signs for; the date too when it is not the pick-up's day. A text
    // that names no moment is printed as it stands: printing checks nothing.
    const QString monthNumber = Dates::monthNumber(text(QStringLiteral("txtMese")));
    // The pick-up moment is built from the same controls as the printed date and time; reading the
    // given text needs it.
    const QDateTime pickUp = ExpectedReturn::moment(
        Dates::dateText(text(QStringLiteral("txtGiorno")), monthNumber,
                        text(QStringLiteral("lblAnno"))),
        Dates::timeText(text(QStringLiteral("txtOre")), text(QStringLiteral("txtMinuti"))));
    const ExpectedReturn::Reading reading = ExpectedReturn::read(given, pickUp);
    QString printed = given;
    // Only a readable, valid moment is reformatted. A return on 7 July after a 5 July pick-up
    // prints its time text, then " del 07 ", the month's name and " 2025". On the same day, only
    // the time is printed.
    if (reading.readable && reading.moment.isValid()) {
        printed = ExpectedReturn::timeText(reading.moment);
        if (reading.moment.date() != pickUp.date())
            printed += QStringLiteral(" del ") + reading.moment.toString(QStringLiteral("dd ")) +
                       Dates::monthName(reading.moment.date().month()) +
                       reading.moment.toString(QStringLiteral(" yyyy"));
    }
    repDocumento_.setText(QStringLiteral("txtRientroPrevisto"), printed);
}

void TfrmStampaScheda::btnStampaClick() {
    guarded(
        [&] {
            // Portrait is set again on each print.
            repDocumento_.setOrientation(QPageLayout::Portrait);
            fillFromCaller();
            // The foot is stamped with the time of printing, not of opening the dialog.
            repDocumento_.setText(QStringLiteral("txtCalce"), Report::printStamp(Clock::now()));
            repDocumento_.printToDefault(this);
        },
        [] { Msg::warning(kPrintError); });
    // Runs after guarded returns, so the dialog closes whether printing went through or the
    // warning was shown.
    close();
}
