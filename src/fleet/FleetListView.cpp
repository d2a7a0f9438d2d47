/*
 * Implements the panel shared by the fleet list dialogs and the dialog that hosts it.
 * FleetListPanel places its widgets by absolute geometry on a fixed 1320x630 frame, and its
 * FleetListKind decides the logo, filter, row format, printed title and double-click target. load
 * scans the fleet file's raw records, keeps those the filter passes, then formats and sorts them.
 * "Trova" searches the rows cyclically; a double-click rescans the file for the card whose row
 * matches the chosen one, hands it to the target and asks to close. TfrmFleetList reloads the
 * panel on every non-spontaneous show and empties it in done; search texts are remembered per kind
 * key in one process-wide table.
 */
#include "fleet/FleetListView.h"

#include "app/DateSettings.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "app/UiKit.h"
#include "output/report/ListReport.h"
#include "store/FleetFile.h"
#include "store/ShortText.h"

#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStringListModel>
#include <QStyledItemDelegate>

namespace {

// Wider than the list's 1264-pixel geometry, so every row runs past the viewport and the always-on
// horizontal bar can scroll long rows.
constexpr int kItemWidth = 1600;
const QString& kListPrintError = ListReport::kPrintError;
const QSize kPanelSize(1320, 630); // fits a 1366x768 desktop

// A function-local static: one table per process, created at first use and keyed by
// FleetListKind::key. It holds the last text searched in each list kind, which is how "Trova"
// tells a new search from a repeated one.
QHash<QString, QString>& rememberedTexts() {
    static QHash<QString, QString> texts;
    return texts;
}

// Every row as wide as the list's item width, so long rows scroll sideways.
class WideRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(kItemWidth, QStyledItemDelegate::sizeHint(option, index).height());
    }
};

// The object-name selector makes the style match this frame only.
QFrame* shape(QWidget* parent, const QString& name, const QRect& geometry, const QString& style) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(name, style));
    return frame;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QRect& geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setCursor(Qt::PointingHandCursor);
    UiKit::name(b, caption);
    return b;
}

} // namespace

FleetListPanel::FleetListPanel(const FleetListKind& k, Look look, QWidget* parent)
    : QFrame(parent), kind(k), frxReport(ListReport::layout()) {
    setObjectName(QStringLiteral("panContainer"));
    setFixedSize(kPanelSize);
    // Set on the panel, these button rules cascade to every QPushButton child.
    setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #0B5F8A; color: #FFFFFF; border: none;"
        " border-radius: 6px; font-family: Verdana; font-size: 10pt; font-weight: bold; }"
        "QPushButton:hover { background-color: #2E8BC0; }"
        "QPushButton:focus { border: 2px solid #F4E3B5; }"));

    shpSfondo = shape(this, QStringLiteral("shpSfondo"), QRect(0, 0, 1320, 630),
                      QStringLiteral("background-color: #E6F1F7;"));
    // The search-result look drops the focus frame, renames the instructions picture, adds the
    // count label and moves the hint label.
    const bool search = look == Look::SearchResult;

    imgLogo = UiKit::picture(this, QStringLiteral("imgLogo"), kind.logo, QSize(1280, 64));
    imgLogo->move(20, 14);
    UiKit::name(imgLogo, kind.printedTitle);

    shpLente = shape(this, QStringLiteral("shpLente"), QRect(20, 90, 706, 58),
                     QStringLiteral("background-color: #FFFFFF; border: 1px solid #B8D3E3;"
                                    " border-radius: 8px;"));
    imgLente = UiKit::picture(this, QStringLiteral("imgLente"),
                              QStringLiteral(":/art/list-lente.svg"), QSize(40, 40));
    imgLente->move(34, 99);
    txtTrova = new QLineEdit(this);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setGeometry(88, 103, 490, 32);
    QFont bold(QStringLiteral("Verdana"), 12);
    bold.setBold(true);
    txtTrova->setFont(bold);
    UiKit::name(txtTrova, QStringLiteral("Testo da trovare"));
    if (!search)
        effTrova = UiKit::frameOnFocus(txtTrova, QStringLiteral("effTrova"));
    btnTrova =
        button(this, QStringLiteral("btnTrova"), QStringLiteral("Trova"), QRect(594, 102, 116, 34));

    const QString instructions =
        search ? QStringLiteral("icoIstruzioni") : QStringLiteral("icoIstruzioni01");
    icoIstruzioni01 = UiKit::picture(this, instructions,
                                     QStringLiteral(":/art/list-istruzioni.svg"), QSize(560, 58));
    icoIstruzioni01->move(740, 90);
    UiKit::name(icoIstruzioni01,
                QStringLiteral("Digitare una o più parole consecutive contenute nella voce "
                               "cercata e premere Trova; premere ancora Trova per passare alla "
                               "voce successiva con le stesse parole."));

    shpLista = shape(this, QStringLiteral("shpLista"), QRect(20, 160, 1280, 384),
                     QStringLiteral("background-color: #FFFFFF; border: 1px solid #B8D3E3;"
                                    " border-radius: 8px;"));
    lstRecords = new QListView(this);
    lstRecords->setObjectName(QStringLiteral("lstRecords"));
    lstRecords->setGeometry(28, 168, 1264, 368);
    lstRecords->setFont(QFont(QStringLiteral("Courier New"), 12));
    lstRecords->setStyleSheet(QStringLiteral("QListView { color: #000000; background: #FFFFFF;"
                                             " border: none; }"));
    lstRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstRecords->setSelectionMode(QAbstractItemView::SingleSelection);
    lstRecords->setUniformItemSizes(true);
    lstRecords->setItemDelegate(new WideRows(lstRecords));
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The filter goes on the viewport because the list's mouse events are delivered to the
    // viewport, not to the view.
    lstRecords->viewport()->installEventFilter(this);
    UiKit::name(lstRecords, kind.printedTitle);
    model_ = new QStringListModel(this);
    lstRecords->setModel(model_);

    // The hint label exists only when a double-click leads somewhere; its pointer is checked again
    // below before use.
    if (kind.target) {
        lblRigo03 = new QLabel(
            search
                ? QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda")
                : QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"),
            this);
        lblRigo03->setObjectName(QStringLiteral("lblRigo03"));
        lblRigo03->setStyleSheet(QStringLiteral("color: #DC143C; font-weight: bold;"));
        lblRigo03->setFont(QFont(QStringLiteral("Verdana"), 10));
    }
    // In the search look the count sits on the left and the hint right-aligned on the same line;
    // in the list look the hint is centred across the full width.
    if (search) {
        lblTrovate = new QLabel(QStringLiteral("Il presente riepilogo contiene 0 schede"), this);
        lblTrovate->setObjectName(QStringLiteral("lblTrovate"));
        lblTrovate->setGeometry(20, 552, 520, 24);
        lblTrovate->setStyleSheet(QStringLiteral("color: #0B5F8A; font-weight: bold;"));
        lblTrovate->setFont(QFont(QStringLiteral("Verdana"), 10));
        if (lblRigo03) {
            lblRigo03->setGeometry(680, 552, 620, 24);
            lblRigo03->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    } else if (lblRigo03) {
        lblRigo03->setGeometry(20, 552, 1280, 24);
        lblRigo03->setAlignment(Qt::AlignCenter);
    }

    btnStampa = button(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"),
                       QRect(1024, 584, 130, 34));
    btnChiudi = button(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                       QRect(1170, 584, 130, 34));

    connect(btnTrova, &QPushButton::clicked, this, &FleetListPanel::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &FleetListPanel::btnStampaClick);
    txtTrova->installEventFilter(this);

    setTabOrder(txtTrova, btnTrova);
    setTabOrder(btnTrova, lstRecords);
    setTabOrder(lstRecords, btnStampa);
    setTabOrder(btnStampa, btnChiudi);
}

bool FleetListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTrova && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true consumes the key, so neither the line edit nor the dialog acts on it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnTrova->setFocus(Qt::TabFocusReason); // Enter leads to "Trova", it does not press it
            return true;
        }
    }
    // Returning true keeps QListView's own double-click handling from running. A double-click
    // below the last row still goes on with whatever row was current, or none.
    if (watched == lstRecords->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The row double-clicked is the current one; below the rows the current row stays.
        const QModelIndex at =
            lstRecords->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (at.isValid())
            lstRecords->setCurrentIndex(at);
        lstRecordsDblClick();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// Unknown keys give an empty string, QHash::value's default.
QString FleetListPanel::remembered(const QString& key) {
    return rememberedTexts().value(key);
}

void FleetListPanel::reset() {
    // Clears this kind's memory so the first "Trova" after a reset counts as a new search and
    // starts from row 0.
    rememberedTexts()[kind.key] = QString();
    lstRecords->setCurrentIndex(QModelIndex());
    txtTrova->clear();
}

// Any exception ends the scan early, but the rows collected up to that point are still sorted and
// shown. A busy file and a bad file are reported to the user; other failures show nothing.
void FleetListPanel::load() {
    QStringList rows;
    try {
        FleetFile file;
        file.openForReading();
        // Filter and rows work on the record's bytes; nothing else is decoded.
        file.scanRaw([&](qint64, const char* bytes) {
            if (kind.filter(bytes))
                rows.append(FleetRows::row(kind.row, bytes));
            // Returning true asks the scan to go on to the next record.
            return true;
        });
        file.close();
    } catch (const ArchiveBusy& busy) {
        // Another workstation kept the file: the user should know why the list is empty.
        reportSharedFolderConflict(busy);
    } catch (const BadFile& bad) {
        reportBadFile(bad);
    } catch (const std::exception&) {
        // The list shows what could be read; no message.
    }
    setRows(std::move(rows));
}

// Replacing the rows invalidates the lowered cache and clears the current row, so the next search
// starts from row 0.
void FleetListPanel::setRows(QStringList rows) {
    FleetRows::sort(rows);
    lowered_.clear(); // made at the first search of the rows
    model_->setStringList(rows);
    lstRecords->setCurrentIndex(QModelIndex());
}

QStringList FleetListPanel::rows() const {
    return model_->stringList();
}

// Called on show before loading and in done, so a closed dialog keeps no rows and the search cache
// never outlives them.
void FleetListPanel::clearRows() {
    model_->setStringList({});
    lowered_.clear();
}

// An example with rows 0-4 and a new text: if row 0 matches it is chosen, otherwise rows 1, 2, 3,
// 4 and 0 are tried. Pressing again with the same text starts after the current row, say 2, and
// tries 3, 4, 0, 1 and 2. If only row 2 matches, the selection stays on 2. Because an empty text
// never matches, the selection does not move for it.
void FleetListPanel::btnTrovaClick() {
    const int count = model_->rowCount();
    if (count == 0) {
        Msg::plain(QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    // Without a current row a repeated search would have no start, so row 0 becomes current.
    if (!lstRecords->currentIndex().isValid())
        lstRecords->setCurrentIndex(model_->index(0));
    // lowered_ is emptied whenever the rows change, so its size differs from the row count only
    // before the first search of the current rows.
    if (lowered_.size() != count) {
        const QStringList shown = model_->stringList();
        lowered_.reserve(count);
        for (const QString& r : shown)
            lowered_.append(FleetRows::lowerAZ(r));
    }
    // lowerAZ folds only A-Z, so accented letters must match exactly.
    const QString needle = FleetRows::lowerAZ(txtTrova->text());
    QString& memory = rememberedTexts()[kind.key];
    auto matches = [&](int row) { return !needle.isEmpty() && lowered_.at(row).contains(needle); };

    // The search is new when the text differs from the one last searched in this kind of list.
    const bool fresh = needle != memory;
    const int start = fresh ? 0 : lstRecords->currentIndex().row();
    int found = -1;
    if (fresh && matches(start)) {
        found = start;
    } else {
        int row = start;
        do {
            row = (row + 1) % count;
            if (matches(row)) {
                found = row;
                break;
            }
        } while (row != start);
    }
    // When nothing matches, the current row and the scroll position are left as they were.
    if (found >= 0) {
        const QModelIndex index = model_->index(found);
        lstRecords->setCurrentIndex(index);
        lstRecords->scrollTo(index);
    }
    // The text is remembered even when nothing matched, so pressing again with the same text
    // continues from the current row.
    memory = needle;
}

void FleetListPanel::btnStampaClick() {
    // A failing printer must not take the program down: the staff are told instead.
    guarded([&] { ListReport::print(frxReport, kind.printedTitle, rows(), window()); },
            [] { Msg::warning(kListPrintError); });
}

// With no target, nothing happens and the dialog stays open. With an empty list and warnWhenEmpty
// set, the user is warned and the dialog closes. Otherwise the file is scanned and the dialog
// closes in every case, including when no card is loaded.
void FleetListPanel::lstRecordsDblClick() {
    if (!kind.target)
        return;
    if (kind.warnWhenEmpty && model_->rowCount() == 0) {
        Msg::warning(
            QStringLiteral("Operazione non applicabile: l'elenco non contiene nessun articolo."));
        emit closeRequested();
        return;
    }
    guarded(
        [&] {
            const QModelIndex current = lstRecords->currentIndex();
            if (!current.isValid())
                throw FileError(QStringLiteral("no current row"));
            const QString chosen = ShortText::trim(current.data().toString());
            FleetFile file;
            file.openForReading();
            // Every card, not only those the filter lets through; the last twin in file order
            // is the one that stays loaded.
            file.scanRaw([&](qint64 position, const char* bytes) {
                // The row is rebuilt from the raw bytes in the list's own format and compared
                // after trimming both sides, so a card is found by what the user saw.
                if (ShortText::trim(FleetRows::row(kind.row, bytes)) == chosen)
                    kind.target(TScheda::fromBytes(bytes), position,
                                QByteArray(bytes, TScheda::kSize));
                return true;
            });
            file.close();
            // Runs only when the scan finished without an exception.
            if (kind.afterDoubleClick)
                kind.afterDoubleClick();
        },
        [] {});
    emit closeRequested();
}

TfrmFleetList::TfrmFleetList(QWidget* owner, const FleetListKind& kind)
    : TAuxDialog(owner, kind.caption) {
    DateSettings::apply();
    panContainer = new FleetListPanel(kind, FleetListPanel::Look::List, this);
    setFixedSize(panContainer->size());
    // A close request from the panel ends the dialog as rejected, which also empties the rows in
    // done().
    connect(panContainer, &FleetListPanel::closeRequested, this, [this] { done(Rejected); });
    connect(panContainer->btnChiudi, &QPushButton::clicked, this, &TfrmFleetList::btnChiudiClick);
}

void TfrmFleetList::showEvent(QShowEvent* event) {
    TAuxDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window.
    // Only shows the program asks for reload the list, so restoring keeps the rows and the search
    // position.
    if (!event->spontaneous())
        FormShow();
}

// The order matters: forget the last search and the current row, empty the list, read the file
// again, then put focus in the search box.
void TfrmFleetList::FormShow() {
    panContainer->reset();
    panContainer->clearRows();
    panContainer->load();
    panContainer->txtTrova->setFocus(Qt::OtherFocusReason);
}

// Emptying the rows here means a closed dialog holds no list and the next show starts from a fresh
// load.
void TfrmFleetList::done(int result) {
    panContainer->clearRows();
    TAuxDialog::done(result);
}

void TfrmFleetList::keyPressEvent(QKeyEvent* event) {
    // Left only through "Chiudi" or a double-click.
    if (event->key() == Qt::Key_Escape) {
        // QDialog treats Escape as reject; accepting the event here, without passing it on, keeps
        // the dialog open.
        event->accept();
        return;
    }
    TAuxDialog::keyPressEvent(event);
}
