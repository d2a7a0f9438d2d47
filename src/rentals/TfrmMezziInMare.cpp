/*
 * Shows the board of craft at sea: a table of crafts that are out, with their expected returns,
 * from which a return or an expected return can be started. refresh only starts the BoardReader.
 * When the reader's finished signal fires, readingEnded takes its last outcome, keeps the craft
 * list in craft_ and calls showRows, which rebuilds the model's rows for the current moment
 * through BoardRows::rowsAt. Two timers run only while the screen is shown: one calls refresh
 * every kRefreshMs, and the other checks each second whether the wall-clock minute has changed.
 * open creates the single screen on first use and records which screen to go back to on closing.
 */
#include "rentals/TfrmMezziInMare.h"

#include "app/Clock.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "app/Screens.h"
#include "app/Theme.h"
#include "app/UiKit.h"
#include "fleet/FleetLists.h"
#include "output/report/ListReport.h"
#include "rentals/BoardModel.h"
#include "rentals/BoardReader.h"
#include "rentals/TfrmRiconsegne.h"
#include "rentals/TfrmRientroPrevisto.h"
#include "store/FleetFile.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

// Created by open on first use.
TfrmMezziInMare* frmMezziInMare = nullptr;

namespace {

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& geometry, bool primary = false) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    b->setProperty("primary", primary);
    UiKit::name(b, caption);
    return b;
}

QString hhmm(const QDateTime& moment) {
    return moment.toString(QStringLiteral("HH:mm"));
}

} // namespace

TfrmMezziInMare::TfrmMezziInMare()
    : TAppScreen(QStringLiteral(" Onderia - Mezzi in mare")), frxReport_(ListReport::layout()) {
    setObjectName(QStringLiteral("frmMezziInMare"));
    QFrame* box = content();
    auto* title = UiKit::picture(box, QStringLiteral("icoTitolo"),
                                 QStringLiteral(":/art/board-title.svg"), QSize(1240, 56));
    title->move(20, 18);
    title->setAccessibleName(QStringLiteral("Mezzi in mare"));

    lblRiepilogo_ = new QLabel(box);
    lblRiepilogo_->setObjectName(QStringLiteral("lblRiepilogo"));
    lblRiepilogo_->setGeometry(24, 84, 700, 34);
    lblRiepilogo_->setStyleSheet(
        QStringLiteral("color: #0B5F8A; font-size: 15pt; font-weight: bold;"));
    lblAggiornamento_ = new QLabel(box);
    lblAggiornamento_->setObjectName(QStringLiteral("lblAggiornamento"));
    lblAggiornamento_->setGeometry(740, 84, 516, 34);
    lblAggiornamento_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAggiornamento_->setStyleSheet(QStringLiteral("color: #4A6578;"));

    // The screen owns the model, which holds the rows. The view only shows them, with no editing
    // and one whole row selected at a time.
    model_ = new BoardModel(this);
    grdMezzi_ = new QTableView(box);
    grdMezzi_->setObjectName(QStringLiteral("grdMezzi"));
    grdMezzi_->setGeometry(20, 122, 1240, 414);
    grdMezzi_->setModel(model_);
    grdMezzi_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMezzi_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMezzi_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons instead of moving between cells.
    grdMezzi_->setTabKeyNavigation(false);
    grdMezzi_->setWordWrap(false);
    grdMezzi_->verticalHeader()->hide();
    grdMezzi_->verticalHeader()->setDefaultSectionSize(28);
    grdMezzi_->horizontalHeader()->setHighlightSections(false);
    grdMezzi_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdMezzi_->setFont(QFont(Theme::kUiFont, 10));
    grdMezzi_->setStyleSheet(QStringLiteral(
        "QTableView { background: #FFFFFF; border: 1px solid #B8D3E3; gridline-color: #DCE9F1;"
        " selection-background-color: #2E8BC0; selection-color: #FFFFFF; }"
        "QHeaderView::section { background-color: #E6F1F7; color: #0B5F8A; font-weight: bold;"
        " border: none; border-right: 1px solid #C9DCE8; border-bottom: 1px solid #B8D3E3;"
        " padding: 5px 6px; }"));
    // These are the widths of the first six columns in model order. They add up to 1040, and the
    // last column stretches to take up the rest of the table's width.
    const int widths[] = {150, 220, 250, 160, 100, 160};
    for (int c = 0; c < int(std::size(widths)); ++c)
        grdMezzi_->setColumnWidth(c, widths[c]);
    grdMezzi_->horizontalHeader()->setStretchLastSection(true);
    UiKit::name(grdMezzi_, QStringLiteral("Mezzi in mare"));
    // The filter catches Enter on the table (see eventFilter), and a double click runs the same
    // return action.
    grdMezzi_->installEventFilter(this);
    connect(grdMezzi_, &QTableView::doubleClicked, this, &TfrmMezziInMare::btnRiconsegnaClick);

    lblRientri_ = new QLabel(box);
    lblRientri_->setObjectName(QStringLiteral("lblRientri"));
    lblRientri_->setGeometry(20, 540, 1240, 24);
    lblRientri_->setStyleSheet(QStringLiteral("color: #8B1010;"));

    btnRiconsegna_ = button(box, QStringLiteral("btnRiconsegna"), QStringLiteral("Riconsegna"),
                            QRect(20, 574, 170, 38), true);
    btnRientro_ = button(box, QStringLiteral("btnRientro"), QStringLiteral("Rientro previsto"),
                         QRect(204, 574, 190, 38));
    auto* btnAggiorna = button(box, QStringLiteral("btnAggiorna"), QStringLiteral("Aggiorna"),
                               QRect(840, 574, 130, 38));
    auto* btnStampa = button(box, QStringLiteral("btnStampa"), QStringLiteral("Stampa"),
                             QRect(984, 574, 130, 38));
    auto* btnChiudi = button(box, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                             QRect(1128, 574, 130, 38));
    connect(btnRiconsegna_, &QPushButton::clicked, this, &TfrmMezziInMare::btnRiconsegnaClick);
    connect(btnRientro_, &QPushButton::clicked, this, &TfrmMezziInMare::btnRientroClick);
    connect(btnAggiorna, &QPushButton::clicked, this, &TfrmMezziInMare::refresh);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmMezziInMare::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmMezziInMare::btnChiudiClick);

    auto* panInfo = new QLabel(box);
    panInfo->setObjectName(QStringLiteral("panInfo"));
    // A 30-pixel strip along the bottom edge of the content area holds the status line and the
    // hints for the table and buttons.
    panInfo->setGeometry(0, Theme::kContentSize.height() - 30, Theme::kContentSize.width(), 30);
    status_ = new UiKit::StatusLine(panInfo);
    const QString gridHint =
        QStringLiteral("Doppio clic o Invio su un mezzo per registrarne la riconsegna.");
    panInfo->setText(gridHint);
    status_->hint(grdMezzi_, gridHint);
    status_->hint(btnRiconsegna_, QStringLiteral("Registra la riconsegna del mezzo selezionato."));
    status_->hint(btnRientro_,
                  QStringLiteral("Indica o cambia il rientro previsto del mezzo selezionato."));
    status_->hint(btnAggiorna, QStringLiteral("Rilegge subito l'archivio dei mezzi."));
    status_->hint(btnStampa, QStringLiteral("Stampa l'elenco dei mezzi in mare."));
    status_->hint(btnChiudi, QStringLiteral("Chiude il quadro dei mezzi in mare."));
    for (QWidget* background :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(box), static_cast<QWidget*>(title)})
        status_->background(background);

    setTabOrder(grdMezzi_, btnRiconsegna_);
    setTabOrder(btnRiconsegna_, btnRientro_);
    setTabOrder(btnRientro_, btnAggiorna);
    setTabOrder(btnAggiorna, btnStampa);
    setTabOrder(btnStampa, btnChiudi);

    reader_ = new BoardReader(this);
    // The reader reports only through finished, and in this screen readingEnded is the only place
    // its outcome is taken.
    connect(reader_, &BoardReader::finished, this, &TfrmMezziInMare::readingEnded);
    refreshTimer_ = new QTimer(this);
    // The timer is set up here but started only in FormShow and stopped in hideEvent, so a hidden
    // board reads nothing on its own.
    refreshTimer_->setInterval(kRefreshMs);
    connect(refreshTimer_, &QTimer::timeout, this, &TfrmMezziInMare::refresh);
    tickTimer_ = new QTimer(this);
    // Ticking once a second notices a new minute within a second of it, and tick rebuilds the rows
    // only then.
    tickTimer_->setInterval(1000);
    connect(tickTimer_, &QTimer::timeout, this, &TfrmMezziInMare::tick);
    // Fills the table from craft_ before any reading has finished.
    showRows();
}

TfrmMezziInMare::~TfrmMezziInMare() = default;

void TfrmMezziInMare::open(TAppScreen* from) {
    // There is one board for the whole program. Each call records the calling screen again, so
    // closing goes back to the most recent caller.
    if (!frmMezziInMare)
        frmMezziInMare = new TfrmMezziInMare();
    frmMezziInMare->from_ = from;
    Screens::showInsteadOf(frmMezziInMare, from);
}

const std::vector<BoardRows::Row>& TfrmMezziInMare::rows() const {
    return model_->rows();
}

void TfrmMezziInMare::FormShow() {
    // Reads at once on showing instead of waiting a whole timer period.
    refresh();
    refreshTimer_->start();
    tickTimer_->start();
    grdMezzi_->setFocus(Qt::OtherFocusReason);
}

void TfrmMezziInMare::hideEvent(QHideEvent* event) {
    refreshTimer_->stop();
    tickTimer_->stop();
    TAppScreen::hideEvent(event);
}

void TfrmMezziInMare::changeEvent(QEvent* event) {
    // Back at the desk after working elsewhere: what the other desks did shows at once.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        refresh();
    TAppScreen::changeEvent(event);
}

bool TfrmMezziInMare::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdMezzi_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both Return and the keypad's Enter start the return. Returning true keeps the table from
        // handling the key as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnRiconsegnaClick();
            return true;
        }
    }
    return TAppScreen::eventFilter(watched, event);
}

void TfrmMezziInMare::FormClose() {
    // from_ is set by open; when it is null, the start menu follows instead.
    if (from_)
        from_->showScreen();
    else
        Screens::showStartMenu();
}

void TfrmMezziInMare::btnChiudiClick() {
    close();
}

bool TfrmMezziInMare::reading() const {
    return reader_->running();
}

void TfrmMezziInMare::refresh() {
    // Only starts a reading; the rows change later, in readingEnded, and reading() reports whether
    // one is under way.
    reader_->start();
}

void TfrmMezziInMare::readingEnded() {
    const BoardReader::Outcome& outcome = reader_->last();
    const QDateTime now = Clock::now();
    if (!outcome.ok) {
        // The rows read last stay; a line says so, without a box every 15 seconds.
        QString line = QStringLiteral("Aggiornamento non riuscito alle ") + hhmm(now);
        if (!outcome.badFleet.isEmpty())
            line += QStringLiteral(": il file %1 è danneggiato o non è nel formato previsto")
                        .arg(outcome.badFleet);
        lblAggiornamento_->setText(line);
        lblAggiornamento_->setStyleSheet(QStringLiteral("color: #8B1010; font-weight: bold;"));
        // readings_ counts finished readings, failed ones included.
        ++readings_;
        return;
    }
    // Only a successful reading replaces craft_, and it also clears the line about expected
    // returns when the snapshot names no bad file.
    craft_ = outcome.snapshot.craft;
    lblAggiornamento_->setText(QStringLiteral("Aggiornato alle ") +
                               now.toString(QStringLiteral("HH:mm:ss")));
    lblAggiornamento_->setStyleSheet(QStringLiteral("color: #4A6578;"));
    lblRientri_->setText(
        outcome.snapshot.badFile.isEmpty()
            ? QString()
            : QStringLiteral("Rientri previsti non mostrati: il file %1 è danneggiato o non è nel "
                             "formato previsto, e non è stato modificato.")
                  .arg(outcome.snapshot.badFile));
    showRows();
    ++readings_;
}

void TfrmMezziInMare::showRows() {
    const BoardRows::Row* current = chosen();
    // The selection is kept by the craft's position, not by row number, since a new reading can
    // add or remove rows. Position 0 stands for no selection, so rowOf is only asked about a real
    // position.
    const qint64 keep = current ? current->craft.position : 0;
    shownAt_ = Clock::now();
    model_->setRows(BoardRows::rowsAt(craft_, shownAt_));
    lblRiepilogo_->setText(BoardRows::summary(model_->rows()));
    const int row = keep ? model_->rowOf(keep) : -1;
    if (row >= 0) {
        grdMezzi_->selectRow(row);
        grdMezzi_->scrollTo(model_->index(row, 0));
    } else if (model_->rowCount() > 0) {
        grdMezzi_->setCurrentIndex(model_->index(0, 0));
        grdMezzi_->selectRow(0);
    }
}

void TfrmMezziInMare::tick() {
    const QDateTime now = Clock::now();
    // Rows are rebuilt only when the date or wall-clock minute differs from shownAt_, the same
    // minute grain wallMinute uses. For example, if the rows were shown at 10:04:10, ticks up to
    // 10:04:59 change nothing and the tick at 10:05:00 rebuilds.
    if (now.date() != shownAt_.date() || now.time().hour() != shownAt_.time().hour() ||
        now.time().minute() != shownAt_.time().minute())
        showRows();
}

const BoardRows::Row* TfrmMezziInMare::chosen() const {
    const QModelIndex current = grdMezzi_->currentIndex();
    // An index pointing past the rows counts as no choice. The returned pointer points into
    // model_->rows(), so callers copy what they need before the rows can be set again.
    if (!current.isValid() || current.row() >= int(model_->rows().size()))
        return nullptr;
    return &model_->rows()[size_t(current.row())];
}

void TfrmMezziInMare::btnRiconsegnaClick() {
    const BoardRows::Row* row = chosen();
    if (!row) {
        Msg::warning(QStringLiteral("Operazione non applicabile: l'elenco non contiene nessun "
                                    "articolo."));
        return;
    }
    // The craft is copied before the archive work, so the check below does not read through a
    // pointer into the model's rows.
    const BoardRows::Craft craft = row->craft;
    guarded(
        [&] {
            FleetFile file;
            file.openForReading();
            // Raw bytes are read so the same record can be handed to the return screen. A position
            // past the file's count gives no bytes, which counts as no longer out.
            const QByteArray bytes =
                craft.position <= file.count() ? file.readBytesAt(craft.position) : QByteArray();
            // The fleet file is closed before any message box or screen change.
            file.close();
            const TScheda card = bytes.isEmpty() ? TScheda() : TScheda::fromBytes(bytes);
            // Still out with the same pick-up: another desk may have taken it back meanwhile.
            if (bytes.isEmpty() || card.Smarrita != QStringLiteral("No") ||
                card.Stato == QStringLiteral("Disponibile") || card.DataRit != craft.pickUpDate ||
                card.OraRit != craft.pickUpTime || card.PersonaRit != craft.customer) {
                Msg::warning(ExpectedReturn::kNoLongerOut);
                // After the warning the board rereads, so it shows the archive as it now stands.
                refresh();
                return;
            }
            // As the return list's choice: the card into the return screen, then "now".
            frmRiconsegne->comeBackTo(this);
            Screens::showInsteadOf(frmRiconsegne, this);
            FleetLists::toReturn(card, craft.position, bytes);
            FleetLists::nowOnReturn();
        },
        [] { Msg::error(kArchiveAccessError); });
}

void TfrmMezziInMare::btnRientroClick() {
    const BoardRows::Row* row = chosen();
    if (!row) {
        Msg::warning(QStringLiteral("Operazione non applicabile: l'elenco non contiene nessun "
                                    "articolo."));
        return;
    }
    // An expected return is read against the pick-up moment, so an unreadable pick-up leaves
    // nothing to count from.
    if (!row->craft.pickUp.isValid()) {
        Msg::warning(QStringLiteral("Attenzione: la data e l'ora del ritiro di questo mezzo non "
                                    "sono leggibili, quindi non è possibile indicarne il rientro "
                                    "previsto."));
        return;
    }
    TfrmRientroPrevisto dialog(this, row->craft);
    // exec returns only when the dialog closes; the board then rereads so that a changed expected
    // return appears.
    dialog.exec();
    refresh();
}

void TfrmMezziInMare::btnStampaClick() {
    // The rows are rebuilt first, so the printed lines, the summary and the time in the title all
    // belong to the same moment, shownAt_.
    showRows();
    const QString title = QStringLiteral("Mezzi in mare alle %1 - %2")
                              .arg(hhmm(shownAt_), BoardRows::summary(model_->rows()));
    guarded(
        [&] {
            ListReport::print(frxReport_, title, BoardRows::printedLines(model_->rows()), this);
        },
        [] { Msg::warning(ListReport::kPrintError); });
}
