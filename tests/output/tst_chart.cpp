// The chart painter: round axis steps, values as the program writes them, labels that never
// overlap from one column to a year of them, on the screen and at the printer's resolution,
// and bars drawn in their colours.
#include "TestSupport.h"

#include "output/chart/Chart.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <memory>

using Chart::Scale;

namespace {

// A paint device of the given resolution.
QImage canvas(const QSizeF& mm, int dpi) {
    // Pixels per millimetre come from dpi / 25.4, truncated to whole pixels: 316 mm at 96 dpi is
    // 316 × 3.78 ≈ 1194 px wide, and 188 mm at 1200 dpi is 188 × 47.24 ≈ 8881 px.
    const double dpmm = dpi / 25.4;
    QImage image(int(mm.width() * dpmm), int(mm.height() * dpmm), QImage::Format_RGB32);
    // The dots per metre (96 dpi gives about 3779) give the image a real resolution. Text measured
    // or drawn on it then scales as it would on a screen or a printer of that dpi.
    image.setDotsPerMeterX(int(dpi / 0.0254));
    image.setDotsPerMeterY(int(dpi / 0.0254));
    // A white background is a known colour, so barsInTheirColours can tell a bar's pixel from an
    // unpainted one.
    image.fill(Qt::white);
    return image;
}

// Columns of a period: `n` days labelled dd/MM, stacked by three types.
Chart::Content days(int n) {
    // Values are stored flat, three per category in series order, so series s of column c sits at
    // index c * 3 + s.
    Chart::Content content;
    content.series = {{QStringLiteral("Pedalò"), QColor(0xE6, 0x9F, 0x00)},
                      {QStringLiteral("Kayak"), QColor(0x56, 0xB4, 0xE9)},
                      {QStringLiteral("Altri"), QColor(0x99, 0x99, 0x99)}};
    content.legend = true;
    const QDate first(2025, 1, 1);
    for (int d = 0; d < n; ++d) {
        content.categories << first.addDays(d).toString(QStringLiteral("dd/MM"));
        // Series 0 always gets 180 plus a remainder under 23, and the others just the remainder,
        // so the first series dominates. For d = 1 the three values are 187, 10 and 13, and no
        // column ever totals more than 246.
        for (int s = 0; s < 3; ++s)
            content.values.push_back(double((d * 7 + s * 3) % 23 + (s == 0 ? 180 : 0)));
    }
    return content;
}

// Compares every pair of rectangles, so n rectangles make n(n-1)/2 tests. An empty or one-element
// list never overlaps.
bool overlap(const std::vector<QRectF>& rects) {
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (rects[i].intersects(rects[j]))
                return true;
    return false;
}

} // namespace

class TestChart : public QObject {
    Q_OBJECT

private slots:
    // The fonts the program registers (the Windows build's twins under Wine).
    void initTestCase() { box_ = std::make_unique<TestSandbox>(); }
    // The sandbox made in initTestCase lives through every test function and is destroyed only
    // here, after the last one.
    void cleanupTestCase() { box_.reset(); }

    // The scale is carried as an int column and cast back to Scale in niceSteps.
    void niceSteps_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("step");
        // A zero maximum still gets a step of 1. The ceiling check in niceSteps skips max <= 0.
        QTest::newRow("nothing") << int(Scale::Count) << 0.0 << 5 << 1.0;
        QTest::newRow("a few rentals") << int(Scale::Count) << 3.0 << 8 << 1.0;
        // A max of 2 over 8 steps would allow 0.5, but a count scale only takes whole steps, so
        // the step is 1.
        QTest::newRow("counts never in halves") << int(Scale::Count) << 2.0 << 8 << 1.0;
        QTest::newRow("a busy hour") << int(Scale::Count) << 475.0 << 6 << 100.0;
        // A step of 50 would need ceil(201 / 50) = 5 steps, more than 4. A step of 100 needs
        // ceil(2.01) = 3.
        QTest::newRow("one more than a step") << int(Scale::Count) << 201.0 << 4 << 100.0;
        // 2274 / 5 = 454.8 rounds up to 500, and ceil(2274 / 500) = 5 fits exactly.
        QTest::newRow("a season") << int(Scale::Count) << 2274.0 << 5 << 500.0;
        QTest::newRow("hours") << int(Scale::Hours) << 561.0 << 8 << 100.0;
        QTest::newRow("hours under one") << int(Scale::Hours) << 0.6 << 6 << 0.1;
        // 267 / 6 = 44.5 minutes a step rounds up to a whole hour, and ceil(267 / 60) = 5 steps
        // stay within 6.
        QTest::newRow("minutes") << int(Scale::Minutes) << 267.0 << 6 << 60.0;
        QTest::newRow("under an hour") << int(Scale::Minutes) << 59.0 << 4 << 15.0;
        // 1300 / 5 = 260 minutes rounds up to six hours (360), and ceil(1300 / 360) = 4 steps.
        QTest::newRow("a long day") << int(Scale::Minutes) << 1300.0 << 5 << 360.0;
    }
    void niceSteps() {
        QFETCH(int, scale);
        QFETCH(double, max);
        QFETCH(int, steps);
        QFETCH(double, step);
        // QCOMPARE on doubles is fuzzy, so 0.1 computed by division still matches the literal 0.1.
        QCOMPARE(Chart::niceStep(Scale(scale), max, steps), step);
        // Besides the exact step, this checks that the chosen step reaches max within the allowed
        // number of steps.
        QVERIFY(max <= 0 || std::ceil(max / step) <= steps);
    }

    void valueTexts_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Thousands are grouped with a dot and decimals follow a comma. Hours keep one decimal, so
        // 3064.66 becomes "3.064,7".
        QTest::newRow("count") << int(Scale::Count) << 2274.0 << "2.274";
        QTest::newRow("hours") << int(Scale::Hours) << 3064.66 << "3.064,7";
        QTest::newRow("no hours") << int(Scale::Hours) << 0.0 << "0,0";
        QTest::newRow("minutes") << int(Scale::Minutes) << 59.4 << "59 min";
        QTest::newRow("whole hour") << int(Scale::Minutes) << 60.0 << "1 h";
        // 83.7 minutes is 1 h and 23.7 minutes, rounded to 24. 59.4 rounds down to 59.
        QTest::newRow("hours and minutes") << int(Scale::Minutes) << 83.7 << "1 h 24 min";
        // Hours are never carried into days: 1500 minutes is shown as 25 h.
        QTest::newRow("a day") << int(Scale::Minutes) << 1500.0 << "25 h";
    }
    void valueTexts() {
        QFETCH(int, scale);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Chart::valueText(Scale(scale), value), text);
    }

    // From a one-day period to a year (by day, and by week), on the screen's chart and on the
    // printed one: labels and values inside the chart, none touching another, the first
    // column always labelled, every column drawn inside the plot.
    void columnLabelsNeverOverlap_data() {
        // Screen rows use 316 × 56 mm at 96 dpi, paper rows 188 × 75 mm at 1200 dpi.
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("widthMm");
        QTest::addColumn<double>("heightMm");
        QTest::addColumn<int>("dpi");
        // 1 and 2 days, a week, a month, the weeks of a year, two months, and a full leap year of
        // days.
        for (int n : {1, 2, 7, 31, 53, 62, 366}) {
            QTest::addRow("%d on screen", n) << n << 316.0 << 56.0 << 96;
            QTest::addRow("%d on paper", n) << n << 188.0 << 75.0 << 1200;
        }
    }
    void columnLabelsNeverOverlap() {
        QFETCH(int, columns);
        QFETCH(double, widthMm);
        QFETCH(double, heightMm);
        QFETCH(int, dpi);
        QImage image = canvas(QSizeF(widthMm, heightMm), dpi);
        // The area is the whole image in pixels from 0,0, so every reported rectangle must lie
        // within the image.
        const QRectF area(QPointF(0, 0), QSizeF(image.size()));
        const Chart::Content content = days(columns);
        // The image is handed to layout as the device, so the rectangles it reports are in that
        // image's pixels.
        const Chart::Geometry g = Chart::layout(content, area, Chart::Style(), &image);
        QVERIFY(!g.labelled.empty());
        QCOMPARE(g.labelled.front(), 0);
        // Past seven columns, labelled may skip columns; only the first one is required.
        if (columns <= 7) // a week has room for all its days
            QCOMPARE(g.labelled.size(), size_t(columns));
        QVERIFY(!overlap(g.categoryLabels));
        QVERIFY(!overlap(g.valueLabels));
        QVERIFY(!overlap(g.tickLabels));
        QVERIFY(!overlap(g.legend));
        // On failure the message prints the offending rectangle as x,y width x height.
        for (const auto* list : {&g.categoryLabels, &g.valueLabels, &g.tickLabels, &g.legend})
            for (const QRectF& r : *list)
                QVERIFY2(area.contains(r), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                          .arg(r.x())
                                                          .arg(r.y())
                                                          .arg(r.width())
                                                          .arg(r.height())));
        // Labels below the plot, values above the base line, bars inside the plot.
        for (const QRectF& r : g.categoryLabels)
            QVERIFY(r.top() >= g.plot.bottom());
        // Null bars are skipped. The plot is widened by half a pixel on each side to allow for
        // rounding at the edges.
        for (const QRectF& r : g.bars)
            if (!r.isNull())
                QVERIFY(g.plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r));
        // There is one bar entry per series per column, null ones included.
        QCOMPARE(g.bars.size(), size_t(columns) * 3);
        // Round steps from 0 past the tallest column.
        double tallest = 0;
        // Each column's total is the sum of its three stacked values, read from the flat layout c
        // * 3 + s.
        for (int c = 0; c < columns; ++c)
            tallest = std::max(tallest, content.values[size_t(c) * 3] +
                                            content.values[size_t(c) * 3 + 1] +
                                            content.values[size_t(c) * 3 + 2]);
        QCOMPARE(g.ticks.front(), 0.0);
        QCOMPARE(g.ticks.back(), g.axisMax);
        // axisMax is the first tick at or past the tallest column and less than one step beyond
        // it. For example, a tallest column of 230 with steps of 50 ends the axis at 250.
        QVERIFY(g.axisMax >= tallest && g.axisMax < tallest + (g.ticks[1] - g.ticks[0]));
        // Painting runs on the same device after layout; its pixels are not inspected here.
        QPainter painter(&image);
        Chart::paint(painter, content, area, Chart::Style());
    }

    // Horizontal bars: each label on the left, each value after its bar, none touching.
    void barValuesFit() {
        Chart::Content content;
        content.orientation = Chart::Orientation::Bars;
        content.scale = Scale::Minutes;
        // There is one series and nine categories with long names. Each name is numbered by the
        // list's size before the append, 0 to 8.
        content.series = {{QStringLiteral("Durata media"), QColor(0x0B, 0x5F, 0x8A)}};
        const double minutes[] = {69, 79, 59, 89, 59, 74, 103, 267, 185};
        for (double m : minutes) {
            content.categories
                << QStringLiteral("Pedalò con scivolo %1").arg(content.categories.size());
            content.values.push_back(m);
        }
        // 105 × 56 mm at 96 dpi is about 396 × 211 px.
        QImage image = canvas(QSizeF(105, 56), 96);
        const QRectF area(QPointF(0, 0), QSizeF(image.size()));
        const Chart::Geometry g = Chart::layout(content, area, Chart::Style(), &image);
        QCOMPARE(g.valueLabels.size(), size_t(9));
        // Index 7 is the 267-minute bar.
        QCOMPARE(g.valueTexts[7], QStringLiteral("4 h 27 min"));
        // Value and category labels are checked as one list, so a value may not run into any
        // label.
        std::vector<QRectF> all = g.valueLabels;
        all.insert(all.end(), g.categoryLabels.begin(), g.categoryLabels.end());
        QVERIFY(!overlap(all));
        QVERIFY(!overlap(g.tickLabels));
        for (size_t i = 0; i < g.valueLabels.size(); ++i) {
            // With one series, bars[i] is category i's bar. Its value label must start at or after
            // the bar's right end.
            QVERIFY(g.valueLabels[i].left() >= g.bars[i].right());
            QVERIFY(area.contains(g.valueLabels[i]));
        }
        // Whole-hour steps for a longest bar of 4 h 27 min.
        QCOMPARE(g.ticks.back(), 300.0);
    }

    // The bars in their colours: a series' colour, or each category's own.
    void barsInTheirColours() {
        // Three columns of three series give nine bars.
        Chart::Content content = days(3);
        QImage image = canvas(QSizeF(120, 60), 96);
        const QRectF area(QPointF(0, 0), QSizeF(image.size()));
        {
            // The painter is scoped so it is destroyed, ending the painting, before any pixel is
            // read.
            QPainter painter(&image);
            Chart::paint(painter, content, area, Chart::Style());
        }
        // Layout is run again for the rectangles, so the check relies on layout returning the bars
        // that paint drew.
        const Chart::Geometry g = Chart::layout(content, area, Chart::Style(), &image);
        for (size_t b = 0; b < g.bars.size(); ++b) {
            const QRectF r = g.bars[b];
            // Bars under 6 px are skipped: the sample point sits 2 px in from the corner and would
            // fall on the bar's edge.
            if (r.height() < 6)
                continue;
            // The sample is taken 2 px in from the bottom-left corner, away from the bar's border.
            const QPoint at(int(r.left() + 2), int(r.bottom() - 2));
            // Bars follow the values' order, so b % 3 is the series index.
            QCOMPARE(image.pixelColor(at), content.series.at(qsizetype(b % 3)).colour);
        }

        Chart::Content bars;
        bars.orientation = Chart::Orientation::Bars;
        bars.series = {{QStringLiteral("Noleggi"), Qt::black}};
        bars.categories = {QStringLiteral("PD-11"), QStringLiteral("KY-03")};
        // One colour per category. The series colour is black, so a black bar would show these
        // colours were ignored.
        bars.categoryColours = {QColor(0xE6, 0x9F, 0x00), QColor(0x99, 0x99, 0x99)};
        bars.values = {261, 70};
        // The image is cleared so the first chart's bars cannot be mistaken for the second's.
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            Chart::paint(painter, bars, area, Chart::Style());
        }
        const Chart::Geometry h = Chart::layout(bars, area, Chart::Style(), &image);
        // Each horizontal bar is sampled at its centre.
        for (int c = 0; c < 2; ++c)
            QCOMPARE(image.pixelColor(h.bars[size_t(c)].center().toPoint()),
                     bars.categoryColours.at(c));
    }

private:
    std::unique_ptr<TestSandbox> box_;
};

QTEST_MAIN(TestChart)
#include "tst_chart.moc"
