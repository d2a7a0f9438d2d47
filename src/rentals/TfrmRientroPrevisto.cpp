/*
 * Shows a dialog that sets or changes the expected return of one craft out at sea. It shows the
 * code, type, customer and pick-up from the given BoardRows::Craft, and fills the field from
 * craft.expected. Salva, or Enter in the field, reads the text against the craft's pick-up moment
 * and stores it with ExpectedReturn::keepWhileOut. An unreadable text or an access error keeps the
 * dialog open for another try. When the store reports false, a warning is shown and the dialog
 * still closes with accept.
 */
#include "rentals/TfrmRientroPrevisto.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "app/UiKit.h"
#include "rentals/ExpectedReturn.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The craft is kept in craft_ because btnSalvaClick needs its position, pick-up and customer after
// construction.
TfrmRientroPrevisto::TfrmRientroPrevisto(QWidget* owner, const BoardRows::Craft& craft)
    : TAuxDialog(owner, QStringLiteral(" Rientro previsto")), craft_(craft) {
    setObjectName(QStringLiteral("frmRientroPrevisto"));
    setStyleSheet(QStringLiteral("QDialog { background-color: #FFFFFF; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 18, 22, 18);
    column->setSpacing(10);

    auto* title = new QLabel(QStringLiteral("Rientro previsto del mezzo"), this);
    title->setObjectName(QStringLiteral("lblTitolo"));
    title->setStyleSheet(QStringLiteral("color: #0B5F8A; font-size: 14pt; font-weight: bold;"));
    column->addWidget(title);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    auto row = [&](int at, const QString& caption, const QString& value, const QString& name) {
        auto* c = new QLabel(caption, this);
        c->setStyleSheet(QStringLiteral("color: #1F3A4D; font-weight: bold;"));
        auto* v = new QLabel(value, this);
        v->setObjectName(name);
        grid->addWidget(c, at, 0, Qt::AlignRight);
        grid->addWidget(v, at, 1);
    };
    row(0, QStringLiteral("Mezzo:"), craft.code + QStringLiteral(" - ") + craft.type,
        QStringLiteral("lblMezzo"));
    row(1, QStringLiteral("Cliente:"), craft.customer, QStringLiteral("lblCliente"));
    row(2, QStringLiteral("Ritiro:"),
        craft.pickUpDate + QStringLiteral(" alle ore ") + craft.pickUpTime,
        QStringLiteral("lblRitiro"));
    auto* caption = new QLabel(QStringLiteral("Rientro previsto:"), this);
    caption->setStyleSheet(QStringLiteral("color: #1F3A4D; font-weight: bold;"));
    txtRientroPrevisto_ = ExpectedReturn::makeField(this);
    txtRientroPrevisto_->setMinimumWidth(180);
    // The field starts with the current expected return as fieldText renders it, so the user edits
    // the value that is already set.
    UiKit::setDropDownText(txtRientroPrevisto_, ExpectedReturn::fieldText(craft.expected));
    caption->setBuddy(txtRientroPrevisto_);
    grid->addWidget(caption, 3, 0, Qt::AlignRight);
    grid->addWidget(txtRientroPrevisto_, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    auto* hint = new QLabel(ExpectedReturn::kHint, this);
    hint->setObjectName(QStringLiteral("lblSuggerimento"));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #4A6578;"));
    column->addWidget(hint);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* btnSalva = new QPushButton(QStringLiteral("Salva"), this);
    btnSalva->setObjectName(QStringLiteral("btnSalva"));
    btnSalva->setProperty("primary", true);
    btnSalva->setMinimumSize(110, 30);
    auto* btnAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setMinimumSize(110, 30);
    buttons->addWidget(btnSalva);
    buttons->addWidget(btnAnnulla);
    column->addSpacing(4);
    column->addLayout(buttons);
    connect(btnSalva, &QPushButton::clicked, this, &TfrmRientroPrevisto::btnSalvaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmRientroPrevisto::btnAnnullaClick);
    setTabOrder(txtRientroPrevisto_, btnSalva);
    setTabOrder(btnSalva, btnAnnulla);
    // Enter in the field saves, as the desk expects of a one-field dialog.
    txtRientroPrevisto_->installEventFilter(this);
    txtRientroPrevisto_->lineEdit()->installEventFilter(this);
    // The width is fixed at 520, and the height is whatever the laid-out rows need.
    setFixedSize(520, sizeHint().height());
    txtRientroPrevisto_->setFocus();
}

bool TfrmRientroPrevisto::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter on either watched widget run the save and are consumed, so the dialog
        // gets no second handling of the same key.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnSalvaClick();
            return true;
        }
    }
    return TAuxDialog::eventFilter(watched, event);
}

void TfrmRientroPrevisto::btnSalvaClick() {
    const ExpectedReturn::Reading reading =
        ExpectedReturn::read(txtRientroPrevisto_->currentText(), craft_.pickUp);
    if (!reading.readable) {
        Msg::warning(ExpectedReturn::kUnreadable);
        txtRientroPrevisto_->setFocus();
        return;
    }
    bool kept = false;
    const bool ran = guarded(
        [&] {
            // keepWhileOut receives the pick-up date, time and customer along with the position. A
            // false result means it did not store the moment.
            kept = ExpectedReturn::keepWhileOut(craft_.position, craft_.pickUpDate,
                                                craft_.pickUpTime, craft_.customer, reading.moment);
        },
        [] { Msg::error(kArchiveAccessError); });
    if (!ran)
        return; // the user was told; the dialog stays for another try
    if (!kept)
        Msg::warning(ExpectedReturn::kNoLongerOut);
    accept();
}
