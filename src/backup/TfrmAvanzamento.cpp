/*
 * Shows the modal progress window for a copy or a restore and turns the storage library's reports
 * into its display. The caller builds the window with a Kind, calls begin to show it without a
 * nested event loop, passes progress() to the work and ends it with done. Each report moves the
 * bar and updates the phase text. It lets the event loop run about every 30 ms so Annulla can be
 * heard, and it returns false once the user has cancelled. Reaching the Replace phase switches
 * cancellation off for good.
 */
#include "backup/TfrmAvanzamento.h"

#include "app/UiKit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kAnnullaHint = QStringLiteral("Interrompe l'operazione senza lasciare file a metà.");
}

TfrmAvanzamento::TfrmAvanzamento(QWidget* owner, Kind kind)
    : TAuxDialog(owner, kind == Kind::Copia ? QStringLiteral(" Copia di sicurezza")
                                            : QStringLiteral(" Ripristina una copia")) {
    setObjectName(QStringLiteral("frmAvanzamento"));
    setStyleSheet(QStringLiteral("QDialog { background-color: #FFFFFF; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 16, 20, 16);
    body->setSpacing(12);

    const bool copy = kind == Kind::Copia;
    auto* logo = UiKit::picture(this, QStringLiteral("icoTitolo"),
                                copy ? QStringLiteral(":/art/backup_copia_logo.svg")
                                     : QStringLiteral(":/art/backup_ripristino_logo.svg"),
                                QSize(520, 50));
    logo->setAccessibleName(copy ? QStringLiteral("Copia di sicurezza")
                                 : QStringLiteral("Ripristina una copia"));
    body->addWidget(logo);

    // A copy starts with the archive and a restore with reading the chosen copy, so the label
    // shows that phase before the first report.
    lblFase_ =
        new QLabel(copy ? phaseText(CopyPhase::Archive) : phaseText(CopyPhase::Reading), this);
    lblFase_->setObjectName(QStringLiteral("lblFase"));
    lblFase_->setProperty("role", QStringLiteral("caption"));
    body->addWidget(lblFase_);

    prgAvanzamento_ = new QProgressBar(this);
    prgAvanzamento_->setObjectName(QStringLiteral("prgAvanzamento"));
    // A range of 1000 gives tenths of a percent of movement, while the format shows whole
    // percentages.
    prgAvanzamento_->setRange(0, 1000);
    prgAvanzamento_->setValue(0);
    prgAvanzamento_->setFormat(QStringLiteral("%p%"));
    prgAvanzamento_->setFixedHeight(24);
    prgAvanzamento_->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #8FB8CF; border-radius: 4px; background-color: #F0F8FF;"
        " text-align: center; color: #0B2E59; font-weight: bold; }"
        "QProgressBar::chunk { border-radius: 3px; background-color: qlineargradient(x1:0, y1:0,"
        " x2:0, y2:1, stop:0 #A9DBF2, stop:1 #5DB0DC); }"));
    UiKit::name(prgAvanzamento_, QStringLiteral("Avanzamento"));
    body->addWidget(prgAvanzamento_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnAnnulla_ = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla_->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla_->setMinimumSize(120, 30);
    UiKit::name(btnAnnulla_, QStringLiteral("Annulla"));
    buttons->addWidget(btnAnnulla_);
    body->addLayout(buttons);
    layout->addLayout(body);

    panInfo_ = new QLabel(this);
    panInfo_->setObjectName(QStringLiteral("panInfo"));
    panInfo_->setFixedHeight(24);
    layout->addWidget(panInfo_);
    auto* status = new UiKit::StatusLine(panInfo_);
    status->hint(btnAnnulla_, kAnnullaHint);
    status->background(this);

    UiKit::noDefaultButtons(this);
    UiKit::enterPresses(btnAnnulla_);
    connect(btnAnnulla_, &QPushButton::clicked, this, &TfrmAvanzamento::btnAnnullaClick);
    // Width fixed at 560, and height taken from the layout once all widgets are in.
    setFixedSize(560, sizeHint().height());
}

QString TfrmAvanzamento::phaseText(CopyPhase phase) {
    switch (phase) {
    case CopyPhase::Archive:
        return QStringLiteral("Copia dell'archivio in corso...");
    case CopyPhase::Attachments:
        return QStringLiteral("Copia dei documenti allegati in corso...");
    case CopyPhase::Verify:
        return QStringLiteral("Verifica dei file copiati in corso...");
    case CopyPhase::Reading:
        return QStringLiteral("Lettura e verifica della copia scelta in corso...");
    case CopyPhase::Aside:
        return QStringLiteral("Salvataggio dell'archivio attuale in corso...");
    case CopyPhase::Replace:
        return QStringLiteral("Sostituzione dell'archivio in corso...");
    }
    return QString();
}

void TfrmAvanzamento::begin() {
    // Application-modal and shown without exec, so the caller runs the work on this same thread
    // while other windows get no input.
    setWindowModality(Qt::ApplicationModal);
    show();
    btnAnnulla_->setFocus();
    sinceEvents_.start();
    // Paints the window once before the work starts, since the work does not return to the event
    // loop.
    QCoreApplication::processEvents();
}

CopyProgress TfrmAvanzamento::progress() {
    // Captures this, so the callback may be used only while the window exists, inside the caller's
    // scope.
    return
        [this](CopyPhase phase, qint64 done, qint64 total) { return report(phase, done, total); };
}

bool TfrmAvanzamento::report(CopyPhase phase, qint64 done, qint64 total) {
    // The flag never turns true again, so this block runs at most once.
    if (phase == CopyPhase::Replace && cancellable_) {
        // From here on the restore goes to its end: nothing is left to cancel.
        cancellable_ = false;
        btnAnnulla_->setEnabled(false);
        panInfo_->setText(QStringLiteral(
            "L'archivio viene sostituito: l'operazione non può più essere annullata."));
    }
    // Once cancelled, the label keeps "Annullamento in corso..." instead of showing the phase.
    if (!cancelled_)
        lblFase_->setText(phaseText(phase));
    // Computed in qint64 before narrowing, so large byte counts do not overflow: 512 done of 2048
    // gives 250, shown as 25%. A total of 0 leaves the bar empty.
    prgAvanzamento_->setValue(total > 0 ? int(done * 1000 / total) : 0);
    // The screen is painted and "Annulla" heard a few dozen times a second, not at every block.
    if (sinceEvents_.elapsed() >= 30) {
        QCoreApplication::processEvents();
        sinceEvents_.restart();
    }
    // False asks the work to stop at its next block.
    return !cancelled_;
}

void TfrmAvanzamento::btnAnnullaClick() {
    // Ignored once the Replace phase has begun, or when a cancellation is already pending.
    if (!cancellable_ || cancelled_)
        return;
    cancelled_ = true;
    btnAnnulla_->setEnabled(false);
    lblFase_->setText(QStringLiteral("Annullamento in corso..."));
}

void TfrmAvanzamento::reject() {
    // Esc or a close request cancels as Annulla does instead of closing the window; the window
    // closes only when the caller calls done.
    btnAnnullaClick();
}
