#pragma once
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QPaintDevice;

// The program's bar charts: one routine draws a chart into a rectangle of any painter, a
// widget on the screen or a page of the printer alike. Sizes are worked out from points and
// the device's resolution, so the printed chart is the screen's drawn again at the printer's
// resolution, not a picture of it.
namespace Chart {

// Columns stand on a horizontal category axis; bars lie along a vertical one, first at the top.
enum class Orientation { Columns, Bars };

// What the values count, which decides the axis steps and how a value is written:
// whole numbers; hours with one decimal; minutes written as hours and minutes.
enum class Scale { Count, Hours, Minutes };

struct Series {
    QString name;
    QColor colour;
};

struct Content {
    Orientation orientation = Orientation::Columns;
    Scale scale = Scale::Count;
    // Written in bold across the top, when given.
    QString title;
    QStringList categories;
    // The stacked parts of every column or bar, the first at the base.
    QList<Series> series;
    // categories x series values, row after row; missing values count as 0.
    std::vector<double> values;
    // With one series: a colour for each category (a bar in the colour of its type).
    QList<QColor> categoryColours;
    // Swatches above the plot: the series by default, or these when given.
    bool legend = false;
    QList<Series> legendItems;
    // Said in the middle of the chart when every value is 0.
    QString emptyText;
};

struct Style {
    QString fontFamily = QStringLiteral("Arial");
    double fontPoints = 8;
    QColor text{0x1F, 0x3A, 0x4D};
    QColor axis{0x5A, 0x6B, 0x78};
    QColor grid{0xD5, 0xE3, 0xEC};
    QColor background; // none when invalid
};

// Where everything of a chart lies, in the device's pixels; the painting follows it exactly,
// and the tests check it (labels that overlap, values that do not fit their bars).
struct Geometry {
    QRectF plot;
    double axisMax = 0;
    std::vector<double> ticks; // the values of the axis' grid lines, from 0
    std::vector<QRectF> tickLabels;
    std::vector<int> labelled; // the categories whose label is drawn
    std::vector<QRectF> categoryLabels;
    std::vector<QRectF> bars; // category c, series s at c * series + s; empty for a zero value
    std::vector<QRectF> valueLabels;
    std::vector<QString> valueTexts;
    std::vector<QRectF> legend; // swatch and name of each legend item
};

// The value as the chart writes it ("1.234", "12,5", "1 h 25 min").
QString valueText(Scale scale, double value);

// The round step of an axis that runs from 0 to at least `max` with about `maxSteps` steps
// at most: 1, 2 or 5 times a power of ten (whole numbers for counts; 15, 30 minutes or whole
// hours for minutes).
double niceStep(Scale scale, double max, int maxSteps);

Geometry layout(const Content& content, const QRectF& area, const Style& style,
                QPaintDevice* device);
void paint(QPainter& painter, const Content& content, const QRectF& area, const Style& style);

} // namespace Chart
