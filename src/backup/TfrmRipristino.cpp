/*
 * Builds and fills the confirmation dialog shown before a backup copy replaces the current
 * archive. The constructor lays out a fixed-width column with a title picture, the copy's folder,
 * and a grid comparing the chosen copy with the current archive by date, card count and rental
 * count. Below the grid come a warning hidden by default, the closing question and two buttons.
 * fill must run before the dialog is shown: it sets every variable text, shows the warning only
 * when the copy holds fewer records, and then fixes the height. "Ripristina" accepts the dialog
 * and "Annulla" rejects it, and focus starts on "Annulla".
 */
#include "backup/TfrmRipristino.h"

#include "app/UiKit.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Creates a label owned by parent with the given object name; the text defaults to empty for the
// labels that fill() writes later.
QLabel* label(QWidget* parent, const QString& objectName, const QString& text = QString()) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(objectName);
    return l;
}

// A number as the desk reads it: 1.234.
QString count(qint64 n) {
    // The locale is fixed to Italian rather than taken from the system, so 1234567 reads
    // "1.234.567" on every workstation.
    return QLocale(QLocale::Italian, QLocale::Italy).toString(n);
}

} // namespace

TfrmRipristino::TfrmRipristino(QWidget* owner)
    : TAuxDialog(owner, QStringLiteral(" Ripristina una copia")) {
    setObjectName(QStringLiteral("frmRipristino"));
    // Labels are styled by their dynamic "cell" property: "true" gives the boxed value cells and
    // "head" gives the bold column headings; the loops below set those properties.
    setStyleSheet(QStringLiteral(
        "QDialog { background-color: #FFFFFF; }"
        "QLabel[cell=\"true\"] { background-color: #F0F8FF; border: 1px solid #87CEEB;"
        " padding: 3px 8px; color: #1F3A4D; }"
        "QLabel[cell=\"head\"] { color: #0B5F8A; font-weight: bold; padding: 0 8px; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);

    auto* logo = UiKit::picture(this, QStringLiteral("icoTitolo"),
                                QStringLiteral(":/art/backup_ripristino_logo.svg"), QSize(520, 50));
    logo->setAccessibleName(QStringLiteral("Ripristina una copia"));
    layout->addWidget(logo);

    auto* intro = label(this, QStringLiteral("lblDomanda"),
                        QStringLiteral("Si sta per sostituire l'archivio attuale con la copia di "
                                       "sicurezza della cartella:"));
    intro->setWordWrap(true);
    layout->addWidget(intro);
    // Starts empty until fill() sets the path; it is selectable so the user can copy the folder
    // path.
    lblCartella_ = label(this, QStringLiteral("lblCartella"));
    lblCartella_->setWordWrap(true);
    lblCartella_->setProperty("role", QStringLiteral("caption"));
    lblCartella_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblCartella_);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    auto* headCopy = label(this, QStringLiteral("lblColCopia"), QStringLiteral("Copia scelta"));
    auto* headNow =
        label(this, QStringLiteral("lblColAttuale"), QStringLiteral("Archivio attuale"));
    for (QLabel* head : {headCopy, headNow}) {
        head->setProperty("cell", QStringLiteral("head"));
        head->setAlignment(Qt::AlignCenter);
    }
    // Column 0 is left for the row captions; the headings sit over column 1 (the copy) and column
    // 2 (the current archive).
    grid->addWidget(headCopy, 0, 1);
    grid->addWidget(headNow, 0, 2);
    const QString captions[] = {QStringLiteral("Data della copia:"),
                                QStringLiteral("Schede dei mezzi:"),
                                QStringLiteral("Noleggi nello storico:")};
    lblDataCopia_ = label(this, QStringLiteral("lblDataCopia"));
    lblSchedeCopia_ = label(this, QStringLiteral("lblSchedeCopia"));
    lblSchedeAttuali_ = label(this, QStringLiteral("lblSchedeAttuali"));
    lblNoleggiCopia_ = label(this, QStringLiteral("lblNoleggiCopia"));
    lblNoleggiAttuali_ = label(this, QStringLiteral("lblNoleggiAttuali"));
    auto* dateNow = label(this, QStringLiteral("lblDataAttuale"), QStringLiteral("in uso ora"));
    // Each grid row pairs a copy value with a current value. The current archive has no copy date,
    // so its date cell is the fixed text "in uso ora" and needs no member.
    QLabel* cells[3][2] = {{lblDataCopia_, dateNow},
                           {lblSchedeCopia_, lblSchedeAttuali_},
                           {lblNoleggiCopia_, lblNoleggiAttuali_}};
    for (int row = 0; row < 3; ++row) {
        auto* caption = label(this, QStringLiteral("lblCampo%1").arg(row + 1), captions[row]);
        caption->setProperty("role", QStringLiteral("caption"));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(caption, row + 1, 0);
        for (int col = 0; col < 2; ++col) {
            QLabel* cell = cells[row][col];
            cell->setProperty("cell", QStringLiteral("true"));
            cell->setAlignment(Qt::AlignCenter);
            cell->setMinimumWidth(170);
            // The accessible name joins the caption, without its trailing colon, to the lowered
            // heading: "Schede dei mezzi:" with "Copia scelta" gives "Schede dei mezzi copia
            // scelta".
            cell->setAccessibleName(caption->text().chopped(1) + QLatin1Char(' ') +
                                    (col == 0 ? headCopy->text() : headNow->text()).toLower());
            grid->addWidget(cell, row + 1, col + 1);
        }
    }
    // Only the caption column stretches, so extra width goes to the captions, which are
    // right-aligned against the value cells.
    grid->setColumnStretch(0, 1);
    layout->addLayout(grid);

    lblMeno_ = label(this, QStringLiteral("lblMeno"));
    lblMeno_->setWordWrap(true);
    lblMeno_->setStyleSheet(QStringLiteral("color: #B35900; font-weight: bold;"));
    // Hidden until fill() finds that the copy has fewer cards or rentals than the current archive.
    lblMeno_->hide();
    layout->addWidget(lblMeno_);
    lblPrima_ = label(this, QStringLiteral("lblPrima"));
    lblPrima_->setWordWrap(true);
    layout->addWidget(lblPrima_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnRipristina_ = new QPushButton(QStringLiteral("Ripristina"), this);
    btnRipristina_->setObjectName(QStringLiteral("btnRipristina"));
    btnRipristina_->setProperty("primary", true);
    btnAnnulla_ = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla_->setObjectName(QStringLiteral("btnAnnulla"));
    for (QPushButton* b : {btnRipristina_, btnAnnulla_}) {
        b->setMinimumSize(120, 30);
        UiKit::name(b, b->text());
        UiKit::enterPresses(b);
        buttons->addWidget(b);
    }
    btnRipristina_->setAccessibleDescription(
        QStringLiteral("Sostituisce l'archivio attuale con la copia scelta"));
    btnAnnulla_->setAccessibleDescription(QStringLiteral("Lascia l'archivio com'è"));
    layout->addLayout(buttons);
    UiKit::noDefaultButtons(this);
    // Puts "Annulla" before "Ripristina" in the tab order, matching the initial focus set in
    // showEvent.
    setTabOrder(btnAnnulla_, btnRipristina_);
    connect(btnRipristina_, &QPushButton::clicked, this, &TfrmRipristino::btnRipristinaClick);
    connect(btnAnnulla_, &QPushButton::clicked, this, &TfrmRipristino::btnAnnullaClick);
    // Only the width is fixed here; the height is fixed in fill() once the wrapped texts are
    // known.
    setFixedWidth(560);
}

void TfrmRipristino::fill(const Restore::Copy& copy, const Restore::Counts& current,
                          const QString& aside) {
    // A long path breaks after its separators, never out of the screen.
    const QString path = QDir::toNativeSeparators(copy.folder);
    // The visible text gets a zero-width space after each separator so word wrap can break there.
    // The accessible name keeps the plain path so assistive tools do not meet the invisible
    // characters.
    QString shown = path;
    shown.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
    lblCartella_->setText(shown);
    lblCartella_->setAccessibleName(path);
    lblDataCopia_->setText(copy.index.made.toString(QStringLiteral("dd/MM/yyyy 'alle' hh:mm")));
    lblSchedeCopia_->setText(count(copy.cards));
    lblSchedeAttuali_->setText(count(current.cards));
    lblNoleggiCopia_->setText(count(copy.rentals));
    lblNoleggiAttuali_->setText(count(current.rentals));
    // Either smaller count triggers the warning. For example, a copy with 120 cards and 900
    // rentals against a current archive with 118 and 950 shows it because of the rentals. Equal
    // counts never show it.
    const bool fewer = copy.cards < current.cards || copy.rentals < current.rentals;
    // The text is set every time and only its visibility depends on the comparison.
    lblMeno_->setText(QStringLiteral("Attenzione: la copia contiene meno schede o noleggi "
                                     "dell'archivio attuale; quelli in più andranno persi "
                                     "dall'archivio, ma resteranno nella copia dell'archivio "
                                     "attuale."));
    lblMeno_->setVisible(fewer);
    // aside, the folder where the current archive will be saved, fills %1.
    lblPrima_->setText(QStringLiteral("Prima del ripristino l'archivio attuale sarà salvato nella "
                                      "cartella del programma, in %1. La password di accesso "
                                      "tornerà quella in uso al momento della copia.\n\nSi vuole "
                                      "ripristinare la copia?")
                           .arg(aside));
    // The height is recomputed after every text and the warning's visibility are set, because
    // wrapped lines and a hidden or shown warning change the size the layout needs. Calling fill
    // again resizes the dialog to match.
    setFixedHeight(sizeHint().height());
}

void TfrmRipristino::showEvent(QShowEvent* event) {
    TAuxDialog::showEvent(event);
    btnAnnulla_->setFocus(); // a restore is not the answer Enter gives by chance
}

// Ends the dialog with QDialog::Accepted, the only path that reports a go-ahead to the caller.
void TfrmRipristino::btnRipristinaClick() {
    accept();
}

// Ends the dialog with QDialog::Rejected, the same result Esc gives.
void TfrmRipristino::btnAnnullaClick() {
    reject();
}
