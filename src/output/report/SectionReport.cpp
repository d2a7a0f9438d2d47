/*
 * Builds a multi-page A4 report of titled sections and prints it with a time stamp. layout() makes
 * a page whose footer (gold strip, print stamp, page number) lies in the bottom margin of every
 * page. It then appends a title band and, per section, a heading band, an optional note, an
 * optional band of charts side by side and an optional table made of a header band followed by one
 * band per row or a line for an empty table. Headings, notes and table headers are marked
 * keepWithNext and each row and empty-table line names the table header, so the engine moves a
 * heading with what follows it and repeats the header on a continued page. print() expects a
 * layout from layout(), since it fills the stamp object by name.
 */
#include "output/report/SectionReport.h"

#include "app/Clock.h"
#include "output/report/CardReports.h"

#include <QPainter>

#include <algorithm>

#include <memory>
#include <numeric>

using Report::Band;
using Report::Object;

namespace {

// The page: A4 portrait; the foot of every page keeps 18 mm for the footer band.
constexpr double kWidth = 188;     // mm, from 1 to 189 as on the other printed pages
constexpr double kPrintable = 269; // mm of bands on a page
const QColor kNavy(0x0B, 0x2E, 0x59);
const QColor kRowShade(0xEA, 0xF4, 0xFA);

// Text helper: the font family stays the Object default, and alignment defaults to left and
// vertically centred.
Object text(const QString& name, const QRectF& at, const QString& value, double points,
            bool bold = false, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    Object o;
    o.name = name;
    o.geometry = at;
    o.text = value;
    o.fontSize = points;
    o.bold = bold;
    o.alignment = alignment;
    return o;
}

// Rectangle helper; an invalid frame colour leaves it without an outline.
Object rect(const QString& name, const QRectF& at, const QColor& fill,
            const QColor& frame = QColor()) {
    Object o;
    o.kind = Object::Kind::Rect;
    o.name = name;
    o.geometry = at;
    o.fill = fill;
    o.frame = frame;
    return o;
}

// One table row: a text per column, each cut at its column's edge.
Band row(const QString& name, const QStringList& cells, const std::vector<double>& lefts,
         const std::vector<double>& widths, const QList<bool>& numeric, double height, bool bold) {
    // Aggregate order is name, kind, height, allowSplit, objects, so a row never splits across
    // pages.
    Band b{name, Band::Kind::Plain, height, false, {}};
    for (size_t c = 0; c < widths.size(); ++c) {
        // A missing numeric flag gives false (left-aligned) and a missing cell gives an empty
        // text, so short rows still get every column.
        const bool right = numeric.value(qsizetype(c));
        // Cells are named after the band, '_' and the column index from 0, e.g. s1Riga3_2, and
        // inset 1 mm on both sides of their column.
        b.objects.push_back(text(QStringLiteral("%1_%2").arg(name).arg(c),
                                 QRectF(lefts[c] + 1, 0, widths[c] - 2, height),
                                 cells.value(qsizetype(c)), 8, bold,
                                 (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    return b;
}

} // namespace

Report::Layout SectionReport::layout(const QString& name, const QString& title,
                                     const std::vector<Section>& sections) {
    Report::Page page;
    page.size = QSizeF(210, 297);
    page.orientation = QPageLayout::Portrait;
    // Bottom margin of 297 − 10 − 269 = 18 mm, where the footer objects lie.
    page.margins = QMarginsF(10, 10, 10, 297 - 10 - kPrintable);

    // The footer of every page, in its bottom margin: the stamp as on the other printed pages,
    // and the page's number.
    page.objects.push_back(rect(QStringLiteral("shpCalce"), QRectF(1, kPrintable + 3, kWidth, 5.8),
                                CardReports::kGold));
    // Placeholder; print() replaces it with the stamp before each print.
    page.objects.push_back(text(kCalce, QRectF(2, kPrintable + 3.8, 140, 4.2),
                                QStringLiteral("Data e ora stampa"), 8));
    Object number =
        text(kPagina, QRectF(140, kPrintable + 3.8, 47.8, 4.2), QStringLiteral("Pagina %1 di %2"),
             8, false, Qt::AlignRight | Qt::AlignVCenter);
    // render() replaces %1 and %2 with this page's number and the page count.
    number.numbered = true;
    page.objects.push_back(number);

    // Title band of 10 mm, printed once at the top of the first page.
    Band head{QStringLiteral("ReportTitle"), Band::Kind::ReportTitle, 10, false, {}};
    head.objects.push_back(
        rect(QStringLiteral("shpTitolo"), QRectF(1, 1, kWidth, 6.6), CardReports::kLightSteelBlue));
    head.objects.push_back(text(QStringLiteral("txtTitolo"), QRectF(2, 1, kWidth - 2, 6.6),
                                title.toUpper(), 12, true, Qt::AlignCenter));
    page.bands.push_back(head);

    int k = 0;
    for (const Section& s : sections) {
        ++k;
        // Sections are numbered from 1 into the prefix s1, s2, …, so band and object names stay
        // distinct between sections.
        const QString id = QStringLiteral("s%1").arg(k);
        // The space between sections lies above each heading, so no page ends on a gap.
        Band heading{id + QStringLiteral("Titolo"), Band::Kind::Plain, 13, false, {}, true};
        Object label =
            text(id + QStringLiteral("Titolo"), QRectF(1, 6, kWidth, 5.5), s.heading, 10.5, true);
        label.color = kNavy;
        heading.objects.push_back(label);
        Object rule;
        rule.kind = Object::Kind::Line;
        rule.name = id + QStringLiteral("Riga");
        rule.geometry = QRectF(1, 12, kWidth, 0);
        rule.frame = kNavy;
        heading.objects.push_back(rule);
        page.bands.push_back(heading);

        if (!s.note.isEmpty()) {
            // Also keepWithNext: the note moves with its heading and what follows.
            Band note{id + QStringLiteral("Nota"), Band::Kind::Plain, 5.5, false, {}, true};
            note.objects.push_back(
                text(id + QStringLiteral("Nota"), QRectF(1, 0.5, kWidth, 4.5), s.note, 8));
            page.bands.push_back(note);
        }

        if (!s.charts.empty()) {
            Band charts{
                id + QStringLiteral("Grafici"), Band::Kind::Plain, s.chartHeight + 3, false, {}};
            // Charts share the width equally: two charts are 94 mm wide each, at 1 and 95 mm.
            const double each = kWidth / double(s.charts.size());
            for (size_t c = 0; c < s.charts.size(); ++c) {
                Object drawing;
                drawing.kind = Object::Kind::Drawing;
                drawing.name = QStringLiteral("%1Grafico%2").arg(id).arg(c + 1);
                drawing.geometry = QRectF(1 + each * double(c), 1, each, s.chartHeight);
                // The content is held by a shared pointer, so copying the Object into each
                // prepared page copies only the pointer.
                auto content = std::make_shared<const Chart::Content>(s.charts[c]);
                drawing.draw = [content](QPainter& painter, const QRectF& pixels) {
                    Chart::Style style;
                    style.fontFamily = QStringLiteral("Arial");
                    style.fontPoints = 7.5;
                    Chart::paint(painter, *content, pixels, style);
                };
                charts.objects.push_back(drawing);
            }
            page.bands.push_back(charts);
        }

        if (s.hasTable) {
            const Table& t = s.table;
            const double sum = std::accumulate(t.widths.begin(), t.widths.end(), 0.0);
            std::vector<double> lefts, widths;
            double x = 1;
            // A span of zero or less takes the full width, and a larger one is capped at 188 mm.
            const double span = t.span > 0 ? std::min(t.span, kWidth) : kWidth;
            for (qsizetype c = 0; c < t.headers.size(); ++c) {
                // Columns take the span in proportion to their weights: span 188 with weights 1
                // and 3 gives 47 and 141 mm, at lefts 1 and 48. With weights summing to 0 the span
                // is shared equally; a missing weight counts as 0.
                const double w =
                    sum > 0 ? span * t.widths.value(c) / sum : span / double(t.headers.size());
                lefts.push_back(x);
                widths.push_back(w);
                x += w;
            }
            const QString headerName = id + QStringLiteral("Intestazione");
            Band header = row(headerName, t.headers, lefts, widths, t.numeric, 5.5, true);
            // Inserted first so the background is drawn under the header texts.
            header.objects.insert(header.objects.begin(),
                                  rect(headerName + QStringLiteral("Sfondo"),
                                       QRectF(1, 0, span, 5.5), CardReports::kLightSteelBlue));
            // Keeps the header with the first row or the empty-table line.
            header.keepWithNext = true;
            page.bands.push_back(header);
            if (t.rows.isEmpty()) {
                // Shown when there are no rows; naming the header makes it print again if this
                // line starts a new page.
                Band none{id + QStringLiteral("Vuota"),
                          Band::Kind::Plain,
                          5,
                          false,
                          {},
                          false,
                          headerName};
                none.objects.push_back(text(id + QStringLiteral("Vuota"),
                                            QRectF(2, 0, kWidth - 2, 5), t.emptyText, 8));
                page.bands.push_back(none);
            }
            for (qsizetype r = 0; r < t.rows.size(); ++r) {
                Band line = row(QStringLiteral("%1Riga%2").arg(id).arg(r + 1), t.rows.at(r), lefts,
                                widths, t.numeric, 4.6, false);
                // Every second row (r = 1, 3, …) gets a shaded background, inserted first so it
                // lies under the cells.
                if (r % 2 == 1)
                    line.objects.insert(line.objects.begin(),
                                        rect(line.name + QStringLiteral("Sfondo"),
                                             QRectF(1, 0, span, 4.6), kRowShade));
                // A row that starts or continues on a new page gets the table header printed above
                // it.
                line.header = headerName;
                page.bands.push_back(line);
            }
        }
    }
    return Report::Layout(name, page);
}

// The stamp carries the moment of printing; false when the dialog is cancelled.
bool SectionReport::print(Report::Layout& report, QWidget* parent) {
    report.setText(kCalce, Report::printStamp(Clock::now()));
    return report.print(parent);
}
