/*
 * Builds the day, month, hour and minute drop-downs for one operation inside a date box and a time
 * box. It also makes a hidden duplicate set for the other operation and two hidden labels that
 * receive the composed date and time. An event filter makes each drop-down pick-only: typing is
 * swallowed, Backspace and Delete clear it, and Enter steps through the fields to the customer
 * field. Leaving with text that is not an item clears it, and the now button fills all four from
 * the clock. checkBeforeSaving validates in a fixed order, warns and focuses the faulty control,
 * and on success leaves the date and time in the hidden labels.
 */
#include "rentals/DateTimeGroup.h"

#include "app/Clock.h"
#include "app/Messages.h"
#include "app/UiKit.h"
#include "rentals/Dates.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Object-name suffix that keeps the two sets apart, such as txtGiornoRit and txtGiornoRic.
QString suffix(Side side) {
    return side == Side::Ritiro ? QStringLiteral("Rit") : QStringLiteral("Ric");
}

// Creates one operation's set of controls; the hidden set gets no behaviour.
TDateTimeGroup::Controls makeControls(Side side, QWidget* parent) {
    const QString s = suffix(side);
    TDateTimeGroup::Controls c{};
    c.giorno = UiKit::listDropDown(parent, QStringLiteral("txtGiorno") + s, Dates::dayItems());
    c.mese = UiKit::listDropDown(parent, QStringLiteral("txtMese") + s, Dates::monthNames());
    c.ore = UiKit::listDropDown(parent, QStringLiteral("txtOre") + s, Dates::hourItems());
    c.minuti = UiKit::listDropDown(parent, QStringLiteral("txtMinuti") + s, Dates::minuteItems());
    // Hours and minutes start at 00; the day and month keep whatever listDropDown gives them.
    UiKit::setDropDownText(c.ore, QStringLiteral("00"));
    UiKit::setDropDownText(c.minuti, QStringLiteral("00"));
    // The year is a plain label reading ANNO, and checkBeforeSaving takes whatever text it holds
    // as the year.
    c.anno = new QLabel(QStringLiteral("ANNO"), parent);
    c.anno->setObjectName(QStringLiteral("lblAnno") + s);
    c.data = new QLabel(parent);
    c.data->setObjectName(QStringLiteral("lblData") + s);
    // The date and time labels stay hidden; they only carry the composed values.
    c.data->hide();
    c.ora = new QLabel(parent);
    c.ora->setObjectName(QStringLiteral("lblOra") + s);
    c.ora->hide();
    return c;
}

} // namespace

TDateTimeGroup::TDateTimeGroup(Side side, QWidget* owner) : QObject(owner), side_(side) {
    const bool ritiro = side == Side::Ritiro;
    dateBox_ = new QGroupBox(
        ritiro ? QStringLiteral(" Data ritiro: ") : QStringLiteral(" Data riconsegna: "), owner);
    dateBox_->setObjectName(QStringLiteral("grpDataRit"));
    timeBox_ = new QGroupBox(
        ritiro ? QStringLiteral(" Ora ritiro: ") : QStringLiteral(" Ora riconsegna: "), owner);
    timeBox_->setObjectName(QStringLiteral("grpOraRit"));

    mine_ = makeControls(side, dateBox_);
    // The other side's set sits under the owner, hidden, with no layout and no event filter;
    // checkBeforeSaving still resets its texts.
    other_ = makeControls(ritiro ? Side::Riconsegna : Side::Ritiro, owner);
    for (QWidget* w : {static_cast<QWidget*>(other_.giorno), static_cast<QWidget*>(other_.mese),
                       static_cast<QWidget*>(other_.ore), static_cast<QWidget*>(other_.minuti),
                       static_cast<QWidget*>(other_.anno)})
        w->hide();
    // Hour and minute are created under the date box like the rest, then moved into the time box
    // before the layouts place them.
    mine_.ore->setParent(timeBox_);
    mine_.minuti->setParent(timeBox_);

    now_ = UiKit::pictureButton(
        dateBox_, ritiro ? QStringLiteral("impRitiro") : QStringLiteral("impRiconsegna"),
        QStringLiteral(":/art/rental-now.svg"), QSize(26, 26),
        QStringLiteral("Data e ora correnti"));
    connect(now_, &QPushButton::clicked, this, &TDateTimeGroup::nowAction);

    auto caption = [](const QString& text, QWidget* parent) {
        auto* label = new QLabel(text, parent);
        label->setObjectName(QStringLiteral("caption"));
        return label;
    };
    auto* dateGrid = new QGridLayout(dateBox_);
    dateGrid->setContentsMargins(14, 18, 14, 12);
    dateGrid->setHorizontalSpacing(12);
    auto* lblGiorno = caption(QStringLiteral("Giorno:"), dateBox_);
    auto* lblMese = caption(QStringLiteral("Mese:"), dateBox_);
    dateGrid->addWidget(lblGiorno, 0, 0);
    dateGrid->addWidget(lblMese, 0, 1);
    // The now button shares the caption row, at the top right of the date box.
    dateGrid->addWidget(now_, 0, 2, Qt::AlignRight | Qt::AlignTop);
    dateGrid->addWidget(mine_.giorno, 1, 0);
    dateGrid->addWidget(mine_.mese, 1, 1);
    dateGrid->addWidget(mine_.anno, 1, 2);
    // The month column takes the spare width.
    dateGrid->setColumnStretch(1, 1);
    mine_.giorno->setFixedWidth(70);
    mine_.mese->setMinimumWidth(150);
    mine_.anno->setMinimumWidth(60);

    auto* timeGrid = new QGridLayout(timeBox_);
    timeGrid->setContentsMargins(14, 18, 14, 12);
    timeGrid->setHorizontalSpacing(8);
    auto* lblOre = caption(QStringLiteral("Ore:"), timeBox_);
    auto* lblMinuti = caption(QStringLiteral("Minuti:"), timeBox_);
    timeGrid->addWidget(lblOre, 0, 0);
    timeGrid->addWidget(lblMinuti, 0, 2);
    timeGrid->addWidget(mine_.ore, 1, 0);
    timeGrid->addWidget(new QLabel(QStringLiteral(":"), timeBox_), 1, 1);
    timeGrid->addWidget(mine_.minuti, 1, 2);
    timeGrid->setColumnStretch(3, 1);
    mine_.ore->setFixedWidth(70);
    mine_.minuti->setFixedWidth(70);

    UiKit::name(mine_.giorno, QStringLiteral("Giorno"));
    UiKit::name(mine_.mese, QStringLiteral("Mese"));
    UiKit::name(mine_.ore, QStringLiteral("Ore"));
    UiKit::name(mine_.minuti, QStringLiteral("Minuti"));
    UiKit::name(mine_.anno, QStringLiteral("Anno"));

    for (QComboBox* combo : {mine_.giorno, mine_.mese, mine_.ore, mine_.minuti}) {
        // Focus and key events can reach either the drop-down or its line edit, so both are
        // watched; this relies on lineEdit() existing, meaning editable drop-downs.
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }
}

void TDateTimeGroup::setCustomerField(QWidget* customer) {
    customer_ = customer;
    customer_->installEventFilter(this);
}

QComboBox* TDateTimeGroup::comboFor(QObject* watched) const {
    for (QComboBox* combo : {mine_.giorno, mine_.mese, mine_.ore, mine_.minuti})
        if (watched == combo || watched == combo->lineEdit())
            return combo;
    return nullptr;
}

bool TDateTimeGroup::eventFilter(QObject* watched, QEvent* event) {
    // The ring is rebuilt on every event so it holds the current customer field.
    const QList<QWidget*> ring = {mine_.giorno, mine_.mese, mine_.ore, mine_.minuti, customer_};
    // In the customer field, Enter is eaten and sends the focus back to the day; every other event
    // passes through.
    if (watched == customer_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                mine_.giorno->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        return false;
    }
    QComboBox* combo = comboFor(watched);
    if (!combo)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        // Entering the edit, by the keyboard or the mouse, forgets the selected item; the text
        // stays. The edit's line takes the focus from the drop-down by a direct call, which no
        // filter sees, so this is the drop-down's own focus; its list closing hands the focus
        // back without the edit ever having been left.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            UiKit::setDropDownText(combo, combo->currentText());
        return false;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The drop-down list taking the focus is not leaving the edit.
        if (reason != Qt::PopupFocusReason && !combo->hasFocus())
            leave(combo);
        return false;
    }
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (event->type() == QEvent::ShortcutOverride) {
            // Keep editing shortcuts (paste, undo) from reaching the text through the back door.
            event->accept();
            return true;
        }
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Enter on the month moves to the hour, and Enter on the minutes moves to the customer
            // field.
            const qsizetype at = ring.indexOf(combo);
            // value() gives a null pointer past the ring's end, and a null next moves the focus
            // nowhere.
            if (QWidget* next = ring.value(at + 1))
                next->setFocus(Qt::TabFocusReason);
            return true;
        }
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            // Clears the whole value rather than one character.
            UiKit::setDropDownText(combo, QString());
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        // Arrows and Tab reach the control, so the cursor can move and the focus can leave as
        // usual.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            return true; // typing is impossible: values come from the list
        }
    }
    default:
        return false;
    }
}

void TDateTimeGroup::leave(QComboBox* combo) {
    // The trimmed text must equal an item exactly, case included; on a match the untrimmed text is
    // kept, otherwise the field is cleared.
    const QString text = combo->currentText().trimmed();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text)
            return; // an exact item: the text stays as it is
    UiKit::setDropDownText(combo, QString());
}

void TDateTimeGroup::nowAction() {
    // One clock reading feeds all four fields so they agree; at 09:05 on day 3 of month 7 they get
    // 03, month 7's name, 09 and 05.
    const QDateTime now = Clock::now();
    const auto put = UiKit::setDropDownText;
    put(mine_.giorno, now.toString(QStringLiteral("dd")));
    put(mine_.mese, Dates::monthName(now.date().month()));
    put(mine_.ore, now.toString(QStringLiteral("HH")));
    put(mine_.minuti, now.toString(QStringLiteral("mm")));
}

QString TDateTimeGroup::message(QChar letter) const {
    const bool r = side_ == Side::Ritiro;
    const QString del = r ? QStringLiteral("del ritiro") : QStringLiteral("della riconsegna");
    QString tail;
    // Letters A to G name the failed check; for example, C for the return ends "il mese della
    // riconsegna del mezzo."; any other letter leaves the tail empty.
    switch (letter.unicode()) {
    case 'A':
        tail = QStringLiteral("il giorno %1 del mezzo.").arg(del);
        break;
    case 'B':
        tail = QStringLiteral("il giorno %1 del mezzo usando due cifre.").arg(del);
        break;
    case 'C':
        tail = QStringLiteral("il mese %1 del mezzo.").arg(del);
        break;
    case 'D':
        tail = QStringLiteral("l'ora %1 del mezzo.").arg(del);
        break;
    case 'E':
        tail = QStringLiteral("i minuti dell'ora %1 del mezzo.").arg(del);
        break;
    case 'F':
        tail = QStringLiteral("l'ora %1 del mezzo usando due cifre.").arg(del);
        break;
    case 'G':
        tail = QStringLiteral("i minuti dell'ora %1 del mezzo usando due cifre.").arg(del);
        break;
    }
    return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ") + tail;
}

bool TDateTimeGroup::checkBeforeSaving() {
    for (QComboBox* combo : {mine_.giorno, mine_.mese, mine_.ore, mine_.minuti, other_.giorno,
                             other_.mese, other_.ore, other_.minuti}) {
        // Resets every drop-down, the hidden set included, to its own text, so the values read
        // below are plain texts with no stale selected item.
        UiKit::setDropDownText(combo, combo->currentText());
    }
    const QString day = mine_.giorno->currentText().trimmed();
    const QString month = mine_.mese->currentText().trimmed();
    const QString hour = mine_.ore->currentText().trimmed();
    const QString minutes = mine_.minuti->currentText().trimmed();
    auto fail = [this](QChar letter, QWidget* focus) {
        Msg::warning(message(letter));
        focus->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // The checks run in order: day present and two digits, then month, hour and minutes present,
    // then two-digit hour and minutes; the first failure warns and focuses its control.
    if (day.isEmpty())
        return fail(QLatin1Char('A'), mine_.giorno);
    // Only the length is checked here: 5 fails and 05 passes; whether the day exists is left to
    // DataValida.
    if (day.size() < 2)
        return fail(QLatin1Char('B'), mine_.giorno);
    if (month.isEmpty())
        return fail(QLatin1Char('C'), mine_.mese);
    if (hour.isEmpty())
        return fail(QLatin1Char('D'), mine_.ore);
    if (minutes.isEmpty())
        return fail(QLatin1Char('E'), mine_.minuti);
    if (hour.size() < 2)
        return fail(QLatin1Char('F'), mine_.ore);
    if (minutes.size() < 2)
        return fail(QLatin1Char('G'), mine_.minuti);
    // The time label is written before the month and date checks, so a later failure leaves it
    // already set.
    mine_.ora->setText(Dates::timeText(hour, minutes));

    QString number;
    const QString lower = month.toLower();
    // Case-insensitive match on the month name; with no match, number stays empty.
    for (const QString& name : Dates::monthNames())
        if (name.toLower() == lower)
            number = Dates::monthNumber(name);
    if (number.isEmpty()) {
        Msg::warning(QStringLiteral("Attenzione: selezionare il mese dal menu a cascata.\n\r\n\r"
                                    "Per poter salvare la scheda è necessario indicare una data "
                                    "valida."));
        mine_.mese->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString date = Dates::dateText(day, number, mine_.anno->text().trimmed());
    // The date label is set even when the date then fails, and the failing date is quoted in the
    // message, such as day 31 in a 30-day month.
    mine_.data->setText(date);
    if (!Dates::DataValida(date)) {
        Msg::plain(QStringLiteral("Attenzione: la data ") + date +
                   QStringLiteral(" non esiste.\n\r\n\rPer poter salvare la scheda è necessario "
                                  "indicare una data valida."));
        mine_.giorno->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}
