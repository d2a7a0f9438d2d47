#pragma once
#include "app/AppScreen.h"
#include "history/RentalStats.h"
#include "history/StatsTables.h"
#include "output/SheetFrame.h"

#include <QList>
#include <QSize>

class ChartView;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
namespace UiKit {
class StatusLine;
}

// The season at a glance: the figures of the rentals of the history summary's period, as
// totals, charts and, beside every chart, the table of its values; printed on A4 pages or
// exported to a spreadsheet.
class TfrmStatistiche : public TAuxDialog {
    Q_OBJECT
public:
    static constexpr QSize kSize = SheetFrame::kSize;

    TfrmStatistiche(QWidget* owner, RentalStats::Figures figures);

    const RentalStats::Figures& figures() const { return figures_; }
    // Every table the screen shows, in the order of the printed pages and of the spreadsheet.
    QList<StatsTable> tables() const;

    QFrame* bkgTitolo;
    QLabel* lblTitolo;
    QLabel* lblEsclusi;
    QTabWidget* tabGrafici;
    ChartView* chrGiorni;
    ChartView* chrOre;
    ChartView* chrTipiNoleggi;
    ChartView* chrTipiOre;
    ChartView* chrTipiDurata;
    ChartView* chrMezziNoleggi;
    ChartView* chrMezziOre;
    QTableView* grdGiorni;
    QTableView* grdOre;
    QTableView* grdTipi;
    QTableView* grdMezzi;
    QTableView* grdMaiNoleggiati;
    QPushButton* cmdStampa;
    QPushButton* cmdEsporta;
    QPushButton* cmdEsci;
    QLabel* panInfo;

public slots:
    void cmdStampaClick();
    void cmdEsportaClick();
    void cmdEsciClick();

private:
    QWidget* tile(int index, const QString& caption, const QString& value, const QString& below);
    QTableView* table(QWidget* parent, const StatsTable& t);
    ChartView* chart(QWidget* parent, const QString& name, const QString& accessibleName,
                     const QString& tableName);
    void buildPages();

    RentalStats::Figures figures_;
    UiKit::StatusLine* status_;
};

// The warning of a failed print.
inline const QString kStatsPrintFailed =
    QStringLiteral("Attenzione: la stampa delle statistiche non è andata a buon fine.\n\r\n\r"
                   "Si consiglia di controllare le impostazioni della stampante.");
