/*
 * Builds the statistics dialog from one set of rental figures, which it keeps in figures_. The
 * constructor lays out the title, five total tiles, a line about rentals left out of the hour
 * figures, and the tab widget. It then has buildPages fill that widget, and adds the footer
 * buttons with their status hints. Each page pairs ChartView charts fed by StatsCharts with
 * read-only tables from StatsDocument::tables, chosen by position. Print and export rebuild their
 * content from figures_ through StatsDocument and never read the widgets.
 */
#include "history/TfrmStatistiche.h"

#include "app/DateSettings.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "app/UiKit.h"
#include "history/StatsCharts.h"
#include "history/StatsDocument.h"
#include "output/RecordGrid.h"
#include "output/SheetFrame.h"
#include "output/SpreadsheetWriter.h"
#include "output/chart/ChartView.h"
#include "output/report/SectionReport.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

using StatsCharts::Measure;

namespace {

const QString kNavy = QStringLiteral("#0B2E59");

// The tab pages' inner size.
constexpr int kPageWidth = 1196;
// buildPages fits every chart and table inside kPageWidth by kPageHeight and derives its splits
// from them. For example, a table under a 212-high chart row starts at 218 and gets 360 - 218 =
// 142 pixels.
constexpr int kPageHeight = 360;

// Returns the label so a caller can adjust it further, as the craft page does with word wrap and a
// tooltip.
QLabel* caption(QWidget* parent, const QString& name, const QString& text, const QRect& at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(at);
    label->setStyleSheet(QStringLiteral("color: #0B2E59; font-weight: bold;"));
    return label;
}

} // namespace

// The initializer moves figures into figures_ before the body runs, because the title and the
// tiles read it.
TfrmStatistiche::TfrmStatistiche(QWidget* owner, RentalStats::Figures figures)
    : TAuxDialog(owner, QStringLiteral(" Onderia - Statistiche dei noleggi")),
      figures_(std::move(figures)) {
    DateSettings::apply();
    QFrame* shpSfondo = SheetFrame::sheet(this, QStringLiteral("frmStatistiche"));
    lblTitolo =
        SheetFrame::titleBand(this, QStringLiteral("bkgTitolo"), QStringLiteral("lblTitolo"),
                              StatsTables::title(figures_), &bkgTitolo);

    // The totals at a glance.
    const RentalStats::Figures& f = figures_;
    // A count of 1 gives the singular phrase; any other count, zero included, gives
    // StatsTables::count followed by the plural.
    auto rentals = [](qint64 n) {
        return n == 1 ? QStringLiteral("1 noleggio")
                      : StatsTables::count(n) + QStringLiteral(" noleggi");
    };
    // Each tile's index fixes its left-to-right place. With an invalid busiestDay, or a negative
    // busiestHour, the value shows "-" and the line below stays empty. Otherwise the day tile's
    // lower line is the first word of StatsTables::busiestDay, then the rental phrase.
    QList<QWidget*> tiles = {
        tile(0, QStringLiteral("Noleggi"), StatsTables::count(f.rentals),
             QStringLiteral("%1 mezzi diversi").arg(StatsTables::count(qint64(f.craft.size())))),
        tile(1, QStringLiteral("Ore in mare"), StatsTables::hours(f.minutes),
             QStringLiteral("ore e decimi di ora")),
        tile(2, QStringLiteral("Durata media"), StatsTables::average(f.minutes, f.timed),
             QStringLiteral("di un noleggio")),
        tile(3, QStringLiteral("Giorno di punta"),
             f.busiestDay.isValid() ? f.busiestDay.toString(QStringLiteral("dd/MM/yyyy"))
                                    : QStringLiteral("-"),
             f.busiestDay.isValid() ? StatsTables::busiestDay(f).section(QLatin1Char(' '), 0, 0) +
                                          QStringLiteral(", ") + rentals(f.busiestDayRentals)
                                    : QString()),
        tile(4, QStringLiteral("Ora di punta del ritiro"),
             f.busiestHour >= 0 ? StatsTables::busiestHour(f) : QStringLiteral("-"),
             f.busiestHour >= 0 ? rentals(f.busiestHourRentals) : QString()),
    };

    // An empty leftOut means no rental was left out. The label then says so in the plain colour;
    // otherwise it shows leftOut in bold in the warning colour.
    const QString leftOut = StatsTables::leftOut(f);
    lblEsclusi = new QLabel(leftOut.isEmpty() ? QStringLiteral("Tutti i noleggi del periodo "
                                                               "entrano nel calcolo delle ore "
                                                               "e delle durate medie.")
                                              : leftOut,
                            this);
    lblEsclusi->setObjectName(QStringLiteral("lblEsclusi"));
    // The label runs across the dialog with 22-pixel margins, between the tiles (76 to 142) and
    // the tab widget at 172.
    lblEsclusi->setGeometry(22, 148, kSize.width() - 44, 20);
    lblEsclusi->setStyleSheet(leftOut.isEmpty() ? QStringLiteral("color: #1F3A4D;")
                                                : QStringLiteral("color: #A23B00;"
                                                                 " font-weight: bold;"));

    tabGrafici = new QTabWidget(this);
    tabGrafici->setObjectName(QStringLiteral("tabGrafici"));
    tabGrafici->setGeometry(16, 172, kSize.width() - 32, 398);
    tabGrafici->setDocumentMode(false);
    UiKit::name(tabGrafici, QStringLiteral("Grafici e tabelle"));
    // This call must come after tabGrafici exists, because it adds the four pages in tab order:
    // days, hours, types, craft.
    buildPages();

    // handHint returns the hand's widgets so they can be registered as backgrounds of the status
    // line below.
    const QList<QWidget*> hand = SheetFrame::handHint(
        this, QStringLiteral("Ogni grafico ha accanto la tabella dei suoi valori. Ctrl+Tab passa "
                             "da una scheda all'altra; Stampa ed Esporta riportano tutte le "
                             "tabelle."));
    cmdStampa =
        SheetFrame::footButton(this, QStringLiteral("cmdStampa"),
                               QStringLiteral("stats-stampa.svg"), QStringLiteral("Stampa"), 3);
    cmdEsporta = SheetFrame::footButton(this, QStringLiteral("cmdEsporta"),
                                        QStringLiteral("export-excel.svg"),
                                        QStringLiteral("Esporta in Excel"), 2);
    cmdEsci = SheetFrame::footButton(this, QStringLiteral("cmdEsci"),
                                     QStringLiteral("export-esci.svg"), QStringLiteral("Esci"), 1);
    QFrame* shpInfo = nullptr;
    panInfo = SheetFrame::statusBand(
        this, QStringLiteral("Statistiche e grafici dei noleggi del periodo."), &shpInfo);

    status_ = new UiKit::StatusLine(panInfo);
    status_->hint(cmdStampa, QStringLiteral("Stampa le statistiche del periodo, con grafici e "
                                            "tabelle."));
    status_->hint(cmdEsporta, QStringLiteral("Esporta le tabelle delle statistiche in formato "
                                             "Microsoft Excel."));
    status_->hint(cmdEsci, QStringLiteral("Esci da questo ambiente di lavoro."));
    // Pointing at these plain parts, or at the tiles, empties the status line; only the three
    // buttons carry hints.
    for (QWidget* w :
         QList<QWidget*>{this, shpSfondo, bkgTitolo, lblTitolo, shpInfo, lblEsclusi} + hand)
        status_->background(w);
    for (QWidget* t : tiles)
        status_->background(t);

    connect(cmdStampa, &QPushButton::clicked, this, &TfrmStatistiche::cmdStampaClick);
    connect(cmdEsporta, &QPushButton::clicked, this, &TfrmStatistiche::cmdEsportaClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmStatistiche::cmdEsciClick);

    // The order of creation is the tab order: the tabs, the tables of the page shown (those
    // of hidden pages are passed over), the buttons.
    tabGrafici->tabBar()->setFocus();
}

// Five equal tiles sit across the dialog. Each has a caption on top, a value in large bold text
// and an optional line below. The accessible name joins the three and drops the trailing part when
// below is empty.
QWidget* TfrmStatistiche::tile(int index, const QString& captionText, const QString& value,
                               const QString& below) {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("pnlTotale%1").arg(index + 1));
    // The dialog width, less two 20-pixel margins and four 10-pixel gaps, is split five ways. Tile
    // i then starts at 20 + i * (width + 10); for example, index 2 starts at 2 * width + 40.
    const int width = (kSize.width() - 40 - 4 * 10) / 5;
    frame->setGeometry(20 + index * (width + 10), 76, width, 66);
    // The selector names only this frame, so the border and background do not spread to the labels
    // inside it.
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: #EAF4FA; border: 1px solid "
                                        "#B8D3E3; border-radius: 6px; }")
                             .arg(frame->objectName()));
    auto* top = new QLabel(captionText, frame);
    top->setGeometry(12, 4, width - 24, 16);
    top->setStyleSheet(QStringLiteral("color: #1F3A4D; background: transparent;"));
    auto* middle = new QLabel(value, frame);
    middle->setObjectName(QStringLiteral("lblTotale%1").arg(index + 1));
    middle->setGeometry(12, 20, width - 24, 26);
    middle->setStyleSheet(QStringLiteral("color: #0B2E59; font-size: 14pt; font-weight: bold;"
                                         " background: transparent;"));
    auto* bottom = new QLabel(below, frame);
    bottom->setGeometry(12, 46, width - 24, 16);
    bottom->setStyleSheet(QStringLiteral("color: #5A6B78; background: transparent;"));
    UiKit::name(frame, captionText + QStringLiteral(": ") + value +
                           (below.isEmpty() ? QString() : QStringLiteral(", ") + below));
    return frame;
}

// The view owns its StatsTableModel. Widths apply only to the first t.widths.size() columns, and
// the table's title becomes its accessible name.
QTableView* TfrmStatistiche::table(QWidget* parent, const StatsTable& t) {
    auto* view = new QTableView(parent);
    view->setObjectName(t.name);
    view->setModel(new StatsTableModel(t, view));
    RecordGrid::applyLook(view);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrows move among the cells.
    view->setTabKeyNavigation(false);
    for (int c = 0; c < t.widths.size(); ++c)
        view->setColumnWidth(c, t.widths.at(c));
    // A last column of text takes the rest of the width; numbers stay by their neighbours.
    view->horizontalHeader()->setStretchLastSection(!t.numeric.value(t.headers.size() - 1));
    UiKit::name(view, t.title);
    return view;
}

// Creates an empty chart whose accessible description names the table holding the same values. The
// caller sets its content and geometry.
ChartView* TfrmStatistiche::chart(QWidget* parent, const QString& name,
                                  const QString& accessibleName, const QString& tableName) {
    auto* view = new ChartView(parent);
    view->setObjectName(name);
    UiKit::name(view, accessibleName);
    view->setAccessibleDescription(QStringLiteral("I valori del grafico sono nella tabella \"") +
                                   tableName + QStringLiteral("\"."));
    return view;
}

// All four pages come from one StatsDocument::tables list, used by position: t[1] days, t[2]
// hours, t[3] types, t[4] craft, t[5] craft never rented. Pages start with no parent, and addTab
// reparents each one into tabGrafici.
void TfrmStatistiche::buildPages() {
    const RentalStats::Figures& f = figures_;
    const QList<StatsTable> t = StatsDocument::tables(f);
    auto page = [&](const QString& name) {
        auto* w = new QWidget;
        w->setObjectName(name);
        w->setAutoFillBackground(true);
        return w;
    };

    // Days (or weeks): the stacked columns across the page, their table under them.
    QWidget* giorni = page(QStringLiteral("pagGiorni"));
    chrGiorni = chart(giorni, QStringLiteral("chrGiorni"), t[1].title, t[1].title);
    chrGiorni->setContent(StatsCharts::perDay(f));
    chrGiorni->setGeometry(0, 0, kPageWidth, 212);
    grdGiorni = table(giorni, t[1]);
    grdGiorni->setGeometry(0, 218, kPageWidth, kPageHeight - 218);
    tabGrafici->addTab(giorni, t[1].title);

    // Hours of pick-up: the columns on the left, the table on the right.
    QWidget* ore = page(QStringLiteral("pagOre"));
    chrOre = chart(ore, QStringLiteral("chrOre"), t[2].title, t[2].title);
    chrOre->setContent(StatsCharts::perHour(f));
    // The chart takes 840 pixels; the table starts 12 further on, at 852, and gets the remaining
    // 1196 - 852 = 344.
    chrOre->setGeometry(0, 0, 840, kPageHeight);
    grdOre = table(ore, t[2]);
    grdOre->setGeometry(852, 0, kPageWidth - 852, kPageHeight);
    tabGrafici->addTab(ore, QStringLiteral("Noleggi per ora"));

    // Types: rentals, hours and average side by side, the table under them.
    QWidget* tipi = page(QStringLiteral("pagTipi"));
    // 1196 / 3 = 398 for each of the first two charts. The last chart takes 1196 - 796 = 400, so
    // the row ends exactly at kPageWidth.
    const int third = kPageWidth / 3;
    chrTipiNoleggi = chart(tipi, QStringLiteral("chrTipiNoleggi"),
                           QStringLiteral("Noleggi per tipo di mezzo"), t[3].title);
    chrTipiNoleggi->setContent(StatsCharts::perType(f, Measure::Rentals));
    chrTipiOre = chart(tipi, QStringLiteral("chrTipiOre"),
                       QStringLiteral("Ore in mare per tipo di mezzo"), t[3].title);
    chrTipiOre->setContent(StatsCharts::perType(f, Measure::Hours));
    chrTipiDurata = chart(tipi, QStringLiteral("chrTipiDurata"),
                          QStringLiteral("Durata media per tipo di mezzo"), t[3].title);
    chrTipiDurata->setContent(StatsCharts::perType(f, Measure::Average));
    chrTipiNoleggi->setGeometry(0, 0, third, 212);
    chrTipiOre->setGeometry(third, 0, third, 212);
    chrTipiDurata->setGeometry(2 * third, 0, kPageWidth - 2 * third, 212);
    grdTipi = table(tipi, t[3]);
    grdTipi->setGeometry(0, 218, kPageWidth, kPageHeight - 218);
    tabGrafici->addTab(tipi, QStringLiteral("Tipi di mezzo"));

    // Craft: the most rented on the left; every craft, and those never rented, on the right.
    QWidget* mezzi = page(QStringLiteral("pagMezzi"));
    auto* heading = caption(mezzi, QStringLiteral("lblMezziGrafico"), StatsCharts::craftHeading(f),
                            QRect(4, 0, 700, 20));
    heading->setWordWrap(false);
    chrMezziNoleggi = chart(mezzi, QStringLiteral("chrMezziNoleggi"),
                            QStringLiteral("Noleggi dei mezzi più noleggiati"), t[4].title);
    chrMezziNoleggi->setContent(StatsCharts::perCraft(f, Measure::Rentals));
    chrMezziOre = chart(mezzi, QStringLiteral("chrMezziOre"),
                        QStringLiteral("Ore in mare dei mezzi più noleggiati"), t[4].title);
    chrMezziOre->setContent(StatsCharts::perCraft(f, Measure::Hours));
    // The two charts share the left 700 pixels under the heading; both tables on the right start
    // at 716 and are 480 wide.
    chrMezziNoleggi->setGeometry(0, 22, 350, kPageHeight - 22);
    chrMezziOre->setGeometry(350, 22, 350, kPageHeight - 22);
    caption(mezzi, QStringLiteral("lblMezzi"), t[4].title, QRect(716, 0, 480, 20));
    grdMezzi = table(mezzi, t[4]);
    grdMezzi->setGeometry(716, 22, kPageWidth - 716, 214);
    // Picks one of three captions. The fleet-unavailable text is used when the fleet could not be
    // read, and the all-rented text when no craft is missing. Otherwise it is t[5]'s title, ": "
    // and the count.
    const QString never =
        !f.fleetRead ? StatsDocument::kFleetUnavailable
        : f.neverRented.empty()
            ? StatsDocument::kAllRented
            : t[5].title + QStringLiteral(": ") + StatsTables::count(qint64(f.neverRented.size()));
    auto* lblMai =
        caption(mezzi, QStringLiteral("lblMaiNoleggiati"), never, QRect(716, 244, 480, 20));
    // The tooltip repeats the caption, so a text wider than the 480-pixel label can still be read
    // whole.
    lblMai->setToolTip(never);
    grdMaiNoleggiati = table(mezzi, t[5]);
    // The table fills from 266 down to the page foot, 360 - 266 = 94 pixels, under its caption at
    // 244.
    grdMaiNoleggiati->setGeometry(716, 266, kPageWidth - 716, kPageHeight - 266);
    UiKit::name(grdMaiNoleggiati, t[5].title);
    tabGrafici->addTab(mezzi, QStringLiteral("Mezzi"));
}

// Rebuilds the list from figures_ with the same call buildPages uses, so it matches the tables on
// screen.
QList<StatsTable> TfrmStatistiche::tables() const {
    return StatsDocument::tables(figures_);
}

void TfrmStatistiche::cmdStampaClick() {
    Report::Layout report =
        SectionReport::layout(QStringLiteral("Statistiche noleggi"), StatsTables::title(figures_),
                              StatsDocument::sections(figures_));
    // The report comes from StatsDocument::sections, not from the widgets. guarded receives, as
    // its second callable, the warning kStatsPrintFailed.
    guarded([&] { SectionReport::print(report, this); }, [] { Msg::warning(kStatsPrintFailed); });
}

// Exports StatsDocument::sheet(figures_) under the dialog's title; nothing on screen is read.
void TfrmStatistiche::cmdEsportaClick() {
    SpreadsheetWriter::exportTables(StatsDocument::kFileName, StatsDocument::kSheetName,
                                    StatsTables::title(figures_), StatsDocument::sheet(figures_));
}

void TfrmStatistiche::cmdEsciClick() {
    close();
}
