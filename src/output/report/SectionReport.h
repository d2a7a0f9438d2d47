#pragma once
#include "output/chart/Chart.h"
#include "output/report/Report.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

// A printed document of sections on A4 portrait pages: a title band, then for each section a
// heading, its charts side by side and its table, row after row (a table's header row printed
// again at the top of every page it goes on to); the footer stamp and the page number at the
// foot of every page.
namespace SectionReport {

struct Table {
    QStringList headers;
    QList<double> widths; // relative, over the table's span
    double span = 0;      // mm; 0 for the page's width
    QList<bool> numeric;  // right-aligned columns
    QList<QStringList> rows;
    QString emptyText; // printed in place of the rows when there is none
};

struct Section {
    QString heading;
    QString note; // a line under the heading, when given
    std::vector<Chart::Content> charts;
    double chartHeight = 0; // mm
    bool hasTable = false;
    Table table;
};

// Text objects of every page: the footer stamp and the page number.
inline const QString kCalce = QStringLiteral("txtCalce");
inline const QString kPagina = QStringLiteral("txtPagina");

Report::Layout layout(const QString& name, const QString& title,
                      const std::vector<Section>& sections);

// Sets the footer stamp of now, prepares the pages and prints them after the printer dialog;
// false when the dialog is cancelled. Engine failures are raised.
bool print(Report::Layout& report, QWidget* parent);

} // namespace SectionReport
