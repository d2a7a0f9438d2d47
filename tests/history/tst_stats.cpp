// The season's statistics: the figures of a small history worked out by hand, the periods from
// one day to a year, the craft never rented, the screen opened from the summary, its export
// read back cell by cell and its printed pages read back as text.
#include "FleetFixtures.h"
#include "HistoryFixtures.h"
#include "ModalHelpers.h"
#include "PrintFixtures.h"
#include "TestSupport.h"

#include "app/Clock.h"
#include "app/Messages.h"
#include "app/OpenURL.h"
#include "app/Screens.h"
#include "history/StatsCharts.h"
#include "history/StatsDocument.h"
#include "history/StatsSource.h"
#include "history/TfrmMenuRiepilogo.h"
#include "history/TfrmRiepilogo.h"
#include "history/TfrmStatistiche.h"
#include "output/RecordGrid.h"
#include "output/SpreadsheetWriter.h"
#include "output/chart/ChartView.h"
#include "output/report/Printing.h"
#include "store/ShortText.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using HistoryFixtures::rental;

namespace {

TNoleggio timed(const char* codice, const char* tipo, const char* dataRit, const char* oraRit,
                const char* dataRic, const char* oraRic) {
    TNoleggio r = rental(QString::fromUtf8(codice), QString::fromUtf8(tipo),
                         QString::fromUtf8(dataRit), QString::fromUtf8(dataRic));
    r.OraRit = QString::fromUtf8(oraRit);
    r.OraRic = QString::fromUtf8(oraRic);
    return r;
}

// Eight rentals, in no date order, around a period of three days (1 to 3 August 2025, a
// Friday to a Sunday). By hand, for that period:
//   canoa (Canoa, canoa, CANOA: one type, shown as Canoa, met first): 3 rentals, 91 + 36 + 124
//     = 251 minutes (4,2 hours, 1 h 24 min on average);
//   Pedalò (Pedalò, pedalò): 2 rentals, both left out of the hours: "ieri" is no date, and the
//     other came back an hour before it left;
//   Kayak: 1 rental from 23:30 to 00:50 of the next day, 80 minutes (1,3 hours).
//   Together 6 rentals, 331 minutes on the water (5,5 hours), 82,75 minutes on average
//   (1 h 23 min); busiest day Friday 01/08 (3), busiest hour 10:00 (3).
//   Per craft: CA-07 2 (215 min, 3,6 h), PD-11 2 (0 h), KY-03 1 (1,3 h), CA-08 1 (0,6 h).
// SU-05 on 31/07 and the second kayak on 04/08 lie outside the period.
void writeSmallHistory() {
    HistoryFixtures::write({
        timed("CA-07", "Canoa", "01/08/2025", "09:30", "01/08/2025", "11:01"),
        timed("PD-11", "Pedalò", "02/08/2025", "10:00", "ieri", "11:00"),
        timed("SU-05", "SUP", "31/07/2025", "10:00", "31/07/2025", "11:00"),
        timed("CA-08", "canoa", "01/08/2025", "10:15", "01/08/2025", "10:51"),
        timed("CA-07", "CANOA", "03/08/2025", "10:40", "03/08/2025", "12:44"),
        timed("KY-03", "Kayak", "01/08/2025", "23:30", "02/08/2025", "00:50"),
        timed("KY-03", "Kayak", "04/08/2025", "09:00", "04/08/2025", "10:00"),
        timed("PD-11", "pedalò", "02/08/2025", "16:00", "02/08/2025", "15:00"),
    });
}

// The fleet: two craft never rented (SU-05 rents outside the period only), one card whose code
// repeats, and three that cannot be rented ("Sì", an empty flag, "no" in the wrong case).
void writeSmallFleet() {
    writeFleet({
        fleetCard("CA-07", "Canoa", "€ 15"),
        fleetCard("PD-11", "Pedalò", "€ 20"),
        fleetCard("SU-05", "SUP", "€ 12"),
        fleetCard("MJ-01", "Moto d'acqua", "€ 90", QStringLiteral("Sì")),
        fleetCard("GO-02", "Gommone", "€ 150"),
        fleetCard("GO-02", "Gommone", "€ 150"),
        fleetCard("MJ-02", "Moto d'acqua", "€ 90", QString()),
        fleetCard("MJ-03", "Moto d'acqua", "€ 90", QStringLiteral("no")),
        fleetCard("KY-03", "Kayak", "€ 18"),
        fleetCard("CA-08", "canoa", "€ 15"),
    });
}

RentalStats::Figures figuresOf(TfrmRiepilogo& summary, const QString& start, const QString& end) {
    summary.load(start, end);
    return StatsSource::figures(*summary.model(), start, end);
}

QStringList joined(const QList<QStringList>& rows) {
    QStringList out;
    for (const QStringList& r : rows)
        out << r.join(QLatin1Char('|'));
    return out;
}

// The rows of an exported file: each <tr>'s cells, decoded, joined by "|".
QStringList sheetRows(const QByteArray& file) {
    const QString text = ShortText::fromWindows1252(file);
    QStringList rows;
    static const QRegularExpression tr(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression td(QStringLiteral("<td[^>]*>(.*?)</td>"));
    for (auto r = tr.globalMatch(text); r.hasNext();) {
        QStringList cells;
        const QString row = r.next().captured(1);
        for (auto c = td.globalMatch(row); c.hasNext();)
            cells << c.next().captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

class TestStats : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Screens::createAll(); }
    void cleanupTestCase() { Screens::destroyAll(); }

    // Every figure of the small history, as the screen's tables show it.
    void figuresOfASmallHistory() {
        TestSandbox box;
        writeSmallHistory();
        writeSmallFleet();
        TfrmRiepilogo summary(nullptr);
        const RentalStats::Figures f =
            figuresOf(summary, QStringLiteral("01/08/2025"), QStringLiteral("03/08/2025"));
        const QList<StatsTable> t = StatsDocument::tables(f);
        QCOMPARE(t.size(), 6);

        QCOMPARE(StatsTables::title(f),
                 QStringLiteral("Statistiche dei noleggi dal 01/08/2025 al 03/08/2025"));
        QCOMPARE(
            joined(t[0].rows),
            (QStringList{"Noleggi|6", "Ore in mare|5,5", "Durata media di un noleggio|1 h 23 min",
                         "Giorno di punta|venerdì 01/08/2025 (3 noleggi)",
                         "Ora di punta (ritiro)|10:00 - 11:00 (3 noleggi)",
                         "Noleggi esclusi da ore e medie|2", "Mezzi noleggiati|4",
                         "Mezzi noleggiabili mai noleggiati|2"}));
        QCOMPARE(StatsTables::leftOut(f),
                 QStringLiteral("2 noleggi esclusi dal calcolo delle ore e delle durate medie "
                                "(data di riconsegna non valida: 1; riconsegna anteriore al "
                                "ritiro: 1)."));

        // Three days, a column each, stacked by type in the order of their rentals.
        QCOMPARE(t[1].title, QStringLiteral("Noleggi per giorno"));
        QCOMPARE(t[1].headers, (QStringList{"Giorno", "Canoa", "Pedalò", "Kayak", "Totale"}));
        QCOMPARE(joined(t[1].rows), (QStringList{"ven 01/08/2025|2|0|1|3", "sab 02/08/2025|0|2|0|2",
                                                 "dom 03/08/2025|1|0|0|1"}));

        // From the first hour with a pick-up to the last, the empty ones between included.
        QCOMPARE(t[2].rows.size(), 15);
        QCOMPARE(t[2].rows.first(), (QStringList{"09:00 - 10:00", "1"}));
        QCOMPARE(t[2].rows.at(1), (QStringList{"10:00 - 11:00", "3"}));
        QCOMPARE(t[2].rows.at(2), (QStringList{"11:00 - 12:00", "0"}));
        QCOMPARE(t[2].rows.at(7), (QStringList{"16:00 - 17:00", "1"}));
        QCOMPARE(t[2].rows.last(), (QStringList{"23:00 - 24:00", "1"}));

        QCOMPARE(joined(t[3].rows), (QStringList{"Canoa|3|4,2|1 h 24 min", "Pedalò|2|0,0|n.d.",
                                                 "Kayak|1|1,3|1 h 20 min"}));
        QCOMPARE(joined(t[4].rows), (QStringList{"CA-07|Canoa|2|3,6", "PD-11|Pedalò|2|0,0",
                                                 "KY-03|Kayak|1|1,3", "CA-08|Canoa|1|0,6"}));
        // Rentable and no rental in the period; a repeated code once.
        QCOMPARE(joined(t[5].rows),
                 (QStringList{"GO-02|Gommone|Pontile nord", "SU-05|SUP|Pontile nord"}));
    }

    // From one day to a year: a column a day up to 62 days, a week (Monday to Sunday, cut at
    // the period's ends) beyond; every rental of the period in exactly one column.
    void periodLengths_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("rentals");
        QTest::newRow("one day") << "01/08/2025"
                                 << "01/08/2025" << 1 << "ven 01/08/2025|2|1|3"
                                 << "ven 01/08/2025|2|1|3" << 3;
        QTest::newRow("62 days, by day") << "01/06/2025"
                                         << "01/08/2025" << 62 << "dom 01/06/2025|0|0|0|0"
                                         << "ven 01/08/2025|2|1|0|3" << 4;
        QTest::newRow("63 days, by week") << "01/06/2025"
                                          << "02/08/2025" << 10 << "dal 01/06 al 01/06|0|0|0|0|0"
                                          << "dal 28/07 al 02/08|2|2|1|1|6" << 6;
        QTest::newRow("a year") << "01/01/2025"
                                << "31/12/2025" << 53 << "dal 01/01 al 05/01|0|0|0|0|0"
                                << "dal 29/12 al 31/12|0|0|0|0|0" << 8;
    }
    void periodLengths() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, columns);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, rentals);
        TestSandbox box;
        writeSmallHistory();
        TfrmRiepilogo summary(nullptr);
        const RentalStats::Figures f = figuresOf(summary, start, end);
        QCOMPARE(f.rentals, rentals);
        QCOMPARE(f.weekly, columns != 1 && columns != 62);
        const StatsTable days = StatsTables::perDay(f);
        QCOMPARE(days.rows.size(), columns);
        QCOMPARE(days.rows.first().join(QLatin1Char('|')), first);
        QCOMPARE(days.rows.last().join(QLatin1Char('|')), last);
        qint64 sum = 0;
        for (const RentalStats::Bucket& b : f.buckets)
            sum += b.total;
        QCOMPARE(sum, qint64(rentals));
        QCOMPARE(StatsCharts::perDay(f).categories.size(), columns);
    }

    // A year's week of the small history: the week from Monday 28 July holds the six rentals
    // of the three days and the SUP of the 31st.
    void aYearByWeek() {
        TestSandbox box;
        writeSmallHistory();
        TfrmRiepilogo summary(nullptr);
        const RentalStats::Figures f =
            figuresOf(summary, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
        const StatsTable weeks = StatsTables::perDay(f);
        QCOMPARE(weeks.title, QStringLiteral("Noleggi per settimana"));
        QCOMPARE(weeks.headers,
                 (QStringList{"Settimana", "Canoa", "Kayak", "Pedalò", "SUP", "Totale"}));
        QStringList busy;
        for (const QStringList& row : weeks.rows)
            if (row.last() != QStringLiteral("0"))
                busy << row.join(QLatin1Char('|'));
        QCOMPARE(busy,
                 (QStringList{"dal 28/07 al 03/08|3|1|2|1|7", "dal 04/08 al 10/08|0|1|0|0|1"}));
    }

    // A type is named by the spelling most of its rentals carry, not by the first one met.
    void mostFrequentSpellingNamesTheType() {
        TestSandbox box;
        HistoryFixtures::write({rental("SU-05", "SUP", "01/08/2025"),
                                rental("SU-06", "sup", "01/08/2025"),
                                rental("SU-05", "sup", "02/08/2025")});
        TfrmRiepilogo summary(nullptr);
        const RentalStats::Figures f =
            figuresOf(summary, QStringLiteral("01/08/2025"), QStringLiteral("02/08/2025"));
        QCOMPARE(joined(StatsTables::perType(f).rows), QStringList{"sup|3|3,0|1 h"});
        QCOMPARE(joined(StatsTables::perCraft(f).rows),
                 (QStringList{"SU-05|sup|2|2,0", "SU-06|sup|1|1,0"}));
    }

    // A craft takes the type most of its rentals carry, its spellings counted together: two
    // kayak rentals in two spellings outweigh one canoe.
    void aCraftTakesTheTypeOfMostOfItsRentals() {
        TestSandbox box;
        HistoryFixtures::write(
            {rental("KY-01", "Kayak", "01/08/2025"), rental("KY-01", "kayak", "02/08/2025"),
             rental("KY-01", "Canoa", "03/08/2025"), rental("KY-02", "Kayak", "03/08/2025")});
        TfrmRiepilogo summary(nullptr);
        const RentalStats::Figures f =
            figuresOf(summary, QStringLiteral("01/08/2025"), QStringLiteral("03/08/2025"));
        QCOMPARE(joined(StatsTables::perCraft(f).rows),
                 (QStringList{"KY-01|Kayak|3|3,0", "KY-02|Kayak|1|1,0"}));
    }

    // More than five types: the five most rented keep their own part, the others share
    // "Altri"; each type keeps its colour in every chart.
    void typesBeyondFiveShareAltri() {
        TestSandbox box;
        QList<TNoleggio> rentals;
        const char* types[] = {"Pedalò",       "Kayak",   "Canoa",       "SUP",
                               "Moto d'acqua", "Gommone", "Barca a vela"};
        for (int t = 0; t < 7; ++t)
            for (int n = 0; n < 7 - t; ++n)
                rentals.append(rental(QStringLiteral("MZ-%1").arg(t), QString::fromUtf8(types[t]),
                                      QStringLiteral("0%1/08/2025").arg(n + 1)));
        HistoryFixtures::write(rentals);
        TfrmRiepilogo summary(nullptr);
        const RentalStats::Figures f =
            figuresOf(summary, QStringLiteral("01/08/2025"), QStringLiteral("09/08/2025"));
        const StatsTable days = StatsTables::perDay(f);
        QCOMPARE(days.headers, (QStringList{"Giorno", "Pedalò", "Kayak", "Canoa", "SUP",
                                            "Moto d'acqua", "Altri", "Totale"}));
        // The first day: one of each type, two of them in "Altri".
        QCOMPARE(days.rows.first().join(QLatin1Char('|')),
                 QStringLiteral("ven 01/08/2025|1|1|1|1|1|2|7"));
        const Chart::Content perDay = StatsCharts::perDay(f);
        const Chart::Content perType = StatsCharts::perType(f, StatsCharts::Measure::Rentals);
        QCOMPARE(perType.categories.size(), 7);
        for (int t = 0; t < 7; ++t) {
            const int part = std::min(t, 5);
            QCOMPARE(perType.categoryColours.at(t), perDay.series.at(part).colour);
        }
        QCOMPARE(perType.categoryColours.at(5), perType.categoryColours.at(6));
        QSet<QRgb> distinct;
        for (const Chart::Series& s : perDay.series)
            distinct.insert(s.colour.rgb());
        QCOMPARE(distinct.size(), 6);
    }

    // The statistics count the grid as it holds it: a return date corrected there counts.
    void returnDateCorrectedInTheGridCounts() {
        TestSandbox box;
        writeSmallHistory();
        TfrmRiepilogo summary(nullptr);
        summary.load(QStringLiteral("01/08/2025"), QStringLiteral("03/08/2025"));
        QAbstractItemModel* m = summary.grdRecords->model();
        int row = -1;
        for (int r = 0; r < m->rowCount(); ++r)
            if (summary.model()->text(r, 10) == QStringLiteral("ieri"))
                row = r;
        QVERIFY(row >= 0);
        QVERIFY(m->setData(m->index(row, 10), QStringLiteral(" 02/08/2025 ")));
        const RentalStats::Figures f = StatsSource::figures(
            *summary.model(), QStringLiteral("01/08/2025"), QStringLiteral("03/08/2025"));
        QCOMPARE(f.leftOut(), 1);
        QCOMPARE(f.badReturnDate, 0);
        QCOMPARE(f.minutes, 331 + 60);
    }

    // No rental at all: empty tables, dashes on the screen, and every rentable craft listed.
    void emptyPeriod() {
        TestSandbox box;
        writeSmallFleet();
        TfrmRiepilogo summary(nullptr);
        TfrmStatistiche screen(&summary, figuresOf(summary, QStringLiteral("01/08/2025"),
                                                   QStringLiteral("31/08/2025")));
        const RentalStats::Figures& f = screen.figures();
        QCOMPARE(f.rentals, 0);
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("lblTotale3"))->text(),
                 QStringLiteral("n.d."));
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("lblTotale4"))->text(),
                 QStringLiteral("-"));
        for (QTableView* grid : {screen.grdGiorni, screen.grdTipi, screen.grdMezzi})
            QCOMPARE(grid->model()->rowCount(), grid == screen.grdGiorni ? 31 : 0);
        QCOMPARE(screen.grdOre->model()->rowCount(), 0);
        QCOMPARE(screen.grdMaiNoleggiati->model()->rowCount(), 6);
        QCOMPARE(screen.chrTipiNoleggi->content().emptyText,
                 QStringLiteral("Nessun noleggio nel periodo"));
        QVERIFY(Msg::Test::shown().isEmpty());
    }

    // A fleet file that cannot be read: the figures stand, the list of craft never rented says
    // it is not available, on the screen and in the export.
    void unreadableFleet() {
        TestSandbox box;
        writeSmallHistory();
        QVERIFY(QDir(box.folder()).mkdir(QStringLiteral("Vuvedi_Duvav.pro")));
        TfrmRiepilogo summary(nullptr);
        TfrmStatistiche screen(&summary, figuresOf(summary, QStringLiteral("01/08/2025"),
                                                   QStringLiteral("03/08/2025")));
        QCOMPARE(screen.figures().rentals, 6);
        QVERIFY(!screen.figures().fleetRead);
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("lblMaiNoleggiati"))->text(),
                 StatsDocument::kFleetUnavailable);
        const QList<SpreadsheetWriter::Table> sheet = StatsDocument::sheet(screen.figures());
        QCOMPARE(sheet.last().rows, (QList<QStringList>{{StatsDocument::kFleetUnavailable}}));
        QCOMPARE(StatsDocument::tables(screen.figures()).first().rows.size(), 7);
    }

    // "Statistiche" on the summary: after the export, its hint on the status line, last in the
    // tab order, and the screen it opens counts the rows the summary loaded.
    void openedFromTheSummary() {
        TestSandbox box;
        writeSmallHistory();
        writeSmallFleet();
        // As the period selection opens the summary: the period in its labels, loaded on show.
        frmMenuRiepilogo->lblDataInizio->setText(QStringLiteral("01/08/2025"));
        frmMenuRiepilogo->lblDataFine->setText(QStringLiteral("03/08/2025"));
        TfrmRiepilogo summary(frmMenuRiepilogo);
        QPushButton* button = summary.cmdStatistiche;
        QCOMPARE(button->accessibleName(), QStringLiteral("Statistiche"));
        QCOMPARE(button->accessibleDescription(),
                 QStringLiteral("Visualizza statistiche e grafici dei noleggi dell'intervallo."));
        QVERIFY(button->geometry().right() < summary.cmdEsporta->geometry().left());
        const QLabel* explanation = summary.findChild<QLabel*>(QStringLiteral("lblSpiegazione"));
        QVERIFY(!explanation->geometry().intersects(button->geometry()));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(button, &enter);
        QCOMPARE(summary.panInfo->text(), button->accessibleDescription());
        summary.show();
        QVERIFY(QTest::qWaitForWindowExposed(&summary));
        QCOMPARE(summary.model()->rowCount(), 6);
        summary.activateWindow();
        summary.cmdEsci->setFocus();
        QTRY_VERIFY(summary.cmdEsci->hasFocus());
        QTest::keyClick(summary.cmdEsci, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button));

        bool seen = false;
        whenModal<TfrmStatistiche>([&](TfrmStatistiche* screen) {
            seen = true;
            QCOMPARE(screen->windowTitle(), QStringLiteral(" Onderia - Statistiche dei noleggi"));
            QCOMPARE(screen->lblTitolo->text(),
                     QStringLiteral("Statistiche dei noleggi dal 01/08/2025 al 03/08/2025"));
            QCOMPARE(screen->figures().rentals, qint64(summary.model()->rowCount()));
            QCOMPARE(screen->size(), TfrmStatistiche::kSize);
            QTest::keyClick(screen->cmdEsci, Qt::Key_Return);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Keyboard and screen reader: the tab bar, the tables of the page shown, the buttons; every
    // control named; Ctrl+Tab turns the pages; a chart says where its numbers are.
    void keyboardAndNames() {
        TestSandbox box;
        writeSmallHistory();
        writeSmallFleet();
        TfrmRiepilogo summary(nullptr);
        TfrmStatistiche screen(&summary, figuresOf(summary, QStringLiteral("01/08/2025"),
                                                   QStringLiteral("03/08/2025")));
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.activateWindow();
        screen.tabGrafici->tabBar()->setFocus();
        QTRY_VERIFY(screen.tabGrafici->tabBar()->hasFocus());
        QStringList order;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"grdGiorni", "cmdStampa", "cmdEsporta", "cmdEsci",
                                     "qt_tabwidget_tabbar", "grdGiorni"}));
        QTest::keyClick(screen.grdGiorni, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(screen.tabGrafici->currentIndex(), 1);
        QTest::keyClick(screen.grdOre, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClick(screen.grdTipi, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(screen.tabGrafici->currentIndex(), 3);

        const QList<QWidget*> named = {
            screen.tabGrafici,  screen.grdGiorni,     screen.grdOre,
            screen.grdTipi,     screen.grdMezzi,      screen.grdMaiNoleggiati,
            screen.chrGiorni,   screen.chrOre,        screen.chrTipiNoleggi,
            screen.chrTipiOre,  screen.chrTipiDurata, screen.chrMezziNoleggi,
            screen.chrMezziOre, screen.cmdStampa,     screen.cmdEsporta,
            screen.cmdEsci};
        for (QWidget* w : named)
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        QCOMPARE(screen.chrGiorni->accessibleDescription(),
                 QStringLiteral("I valori del grafico sono nella tabella \"Noleggi per giorno\"."));
        QCOMPARE(screen.grdTipi->model()
                     ->headerData(0, Qt::Horizontal, Qt::AccessibleTextRole)
                     .toString(),
                 QStringLiteral("Tipo mezzo"));
        const struct {
            QWidget* control;
            const char* hint;
        } hints[] = {
            {screen.cmdStampa, "Stampa le statistiche del periodo, con grafici e tabelle."},
            {screen.cmdEsporta, "Esporta le tabelle delle statistiche in formato Microsoft Excel."},
            {screen.cmdEsci, "Esci da questo ambiente di lavoro."},
        };
        QCOMPARE(screen.panInfo->text(),
                 QStringLiteral("Statistiche e grafici dei noleggi del periodo."));
        for (const auto& h : hints) {
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(h.control, &enter);
            QCOMPARE(screen.panInfo->text(), QString::fromUtf8(h.hint));
            QCOMPARE(h.control->accessibleDescription(), QString::fromUtf8(h.hint));
            QCoreApplication::sendEvent(screen.lblTitolo, &enter);
            QCOMPARE(screen.panInfo->text(), QString());
        }
        screen.close();
    }

    // The export: the same questions as the other exports, then every table read back cell by
    // cell; No leaves the file alone; a failed write says so and asks nothing more.
    void exportReadBack() {
        TestSandbox box;
        writeSmallHistory();
        writeSmallFleet();
        TfrmRiepilogo summary(nullptr);
        TfrmStatistiche screen(&summary, figuresOf(summary, QStringLiteral("01/08/2025"),
                                                   QStringLiteral("03/08/2025")));
        Msg::Test::answer(false);
        QTest::mouseClick(screen.cmdEsporta, Qt::LeftButton);
        QVERIFY(!QFile::exists(box.file(StatsDocument::kFileName)));
        QCOMPARE(Msg::Test::last().text, SpreadsheetWriter::kAskExport);

        Msg::Test::answer(true);
        Msg::Test::answer(true);
        QTest::mouseClick(screen.cmdEsporta, Qt::LeftButton);
        QCOMPARE(Msg::Test::last().text, SpreadsheetWriter::kAskOpen);
        QCOMPARE(TMisc::recorded(),
                 QStringList{QLatin1Char('"') + QDir::toNativeSeparators(box.folder()) +
                             QDir::separator() + QStringLiteral("Statistiche_noleggi.xls\"")});
        const QByteArray file = box.readBytes(QStringLiteral("Statistiche_noleggi.xls"));
        QVERIFY(file.startsWith("<html xmlns:o="));
        QVERIFY(file.contains("<x:Name>Statistiche noleggi</x:Name>"));
        QVERIFY(!file.contains('\n') && !file.contains('\r'));
        const QStringList rows = sheetRows(file);
        QStringList expected{
            QStringLiteral("Statistiche dei noleggi dal 01/08/2025 al 03/08/2025")};
        for (const StatsTable& t : screen.tables()) {
            expected << QString() << t.title << t.headers.join(QLatin1Char('|'));
            expected << joined(t.rows);
        }
        QCOMPARE(rows, expected);
        QVERIFY(rows.contains(QStringLiteral("Canoa|3|4,2|1 h 24 min")));
        QVERIFY(rows.contains(QStringLiteral("GO-02|Gommone|Pontile nord")));

        // A failed write leaves the earlier file and says why.
        SpreadsheetWriter::Test::failWrites(true);
        Msg::Test::clear();
        Msg::Test::answer(true);
        QTest::mouseClick(screen.cmdEsporta, Qt::LeftButton);
        SpreadsheetWriter::Test::failWrites(false);
        QCOMPARE(Msg::Test::last().text, SpreadsheetWriter::kExportFailed);
        QCOMPARE(Msg::Test::last().form, Msg::Form::Plain);
        QCOMPARE(box.readBytes(QStringLiteral("Statistiche_noleggi.xls")), file);
    }

    // The printed statistics read back: the period in the title, every heading, the figures,
    // the footer stamp and the page numbers on every page; a long table's header on each page
    // it reaches.
    void printedPagesReadBack() {
        TestSandbox box;
        Clock::setFixed(QDateTime(QDate(2025, 8, 4), QTime(18, 5, 7)));
        writeSmallHistory();
        QList<TScheda> fleet;
        for (int i = 0; i < 90; ++i)
            fleet.append(fleetCard(QStringLiteral("MZ-%1").arg(i, 3, 10, QLatin1Char('0')),
                                   QStringLiteral("Kayak"), QStringLiteral("€ 18")));
        writeFleet(fleet);
        TfrmRiepilogo summary(nullptr);
        TfrmStatistiche screen(&summary, figuresOf(summary, QStringLiteral("01/08/2025"),
                                                   QStringLiteral("03/08/2025")));
        QTest::mouseClick(screen.cmdStampa, Qt::LeftButton);
        QCOMPARE(Printing::Test::files().size(), 1);
        QCOMPARE(Printing::Test::dialogs(), 1);
        const QStringList pages = pdfPages(Printing::Test::files().first());
        QVERIFY(pages.size() >= 3);
        const QString all = pages.join(QLatin1Char('\n'));
        QVERIFY(pages[0].contains(
            QStringLiteral("STATISTICHE DEI NOLEGGI DAL 01/08/2025 AL 03/08/2025")));
        for (const char* heading :
             {"Totali del periodo", "Noleggi per giorno", "Noleggi per ora di ritiro",
              "Noleggi per tipo di mezzo", "Noleggi per mezzo",
              "Mezzi noleggiabili mai noleggiati nel periodo"})
            QVERIFY2(all.contains(QString::fromUtf8(heading)), heading);
        const QRegularExpression figures[] = {
            QRegularExpression(
                QStringLiteral("Giorno di punta\\s+venerdì 01/08/2025 \\(3 noleggi\\)")),
            QRegularExpression(QStringLiteral("ven 01/08/2025\\s+2\\s+0\\s+1\\s+3")),
            QRegularExpression(QStringLiteral("Canoa\\s+3\\s+4,2\\s+1 h 24 min")),
            QRegularExpression(QStringLiteral("CA-07\\s+Canoa\\s+2\\s+3,6")),
            QRegularExpression(QStringLiteral("2 noleggi esclusi dal calcolo")),
        };
        for (const QRegularExpression& re : figures)
            QVERIFY2(all.contains(re), qPrintable(re.pattern()));
        // The 90 craft never rented run over pages; each page they reach starts with the
        // header row again.
        int withHeader = 0;
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY2(pages[p].contains(QStringLiteral("Stampa eseguita in data 04/08/2025 alle "
                                                      "ore 18:05:07")),
                     qPrintable(QString::number(p)));
            QVERIFY(
                pages[p].contains(QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(pages.size())));
            if (pages[p].contains(QStringLiteral("MZ-0")))
                withHeader += pages[p].contains(QRegularExpression(
                    QStringLiteral("Codice identificativo\\s+Tipo mezzo\\s+Ubicazione")));
        }
        QVERIFY(withHeader >= 2);
        for (int i = 0; i < 90; ++i)
            QVERIFY(all.contains(QStringLiteral("MZ-%1").arg(i, 3, 10, QLatin1Char('0'))));
        Clock::setFixed(QDateTime());
    }

    // A printer that cannot be opened: the warning, and the screen stays.
    void printFailureWarns() {
        TestSandbox box;
        writeSmallHistory();
        TfrmRiepilogo summary(nullptr);
        TfrmStatistiche screen(&summary, figuresOf(summary, QStringLiteral("01/08/2025"),
                                                   QStringLiteral("03/08/2025")));
        Printing::Test::failNextPrinter();
        screen.cmdStampaClick();
        QCOMPARE(Msg::Test::last().text, kStatsPrintFailed);
        QCOMPARE(Msg::Test::last().icon, Msg::Icon::Warning);
    }
};

QTEST_MAIN(TestStats)
#include "tst_stats.moc"
