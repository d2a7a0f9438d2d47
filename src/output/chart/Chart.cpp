/*
 * Works out where every part of a bar chart goes and then paints it. `layout` turns a `Content`
 * into a `Geometry` of device-pixel rectangles. It reserves room for the title and the legend
 * rows, then places the plot, axis steps, labels, stacked parts and value labels for columns or
 * for bars. `paint` calls `layout` again on its own painter's device and draws exactly those
 * rectangles. Both functions rely on each bar sitting at index category × parts + series. Every
 * size starts in points and is scaled by the device's vertical resolution, and all numbers are
 * written through one shared Italian locale.
 */
#include "output/chart/Chart.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Chart {

namespace {

// Built once on first use and shared by every call, so numbers get the Italian grouping and
// decimal separators ("1.234", "12,5").
const QLocale& italian() {
    static const QLocale locale(QLocale::Italian, QLocale::Italy);
    return locale;
}

QFont fontOf(const Style& style, bool bold = false) {
    QFont font(style.fontFamily);
    font.setPointSizeF(style.fontPoints);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

// Values are stored category after category, so with 3 series category 2, series 1 is at index 2 ×
// 3 + 1 = 7. An index past the end reads as 0, and a negative value is clamped to 0, so a stacked
// part can never grow below its base.
double valueAt(const Content& content, qsizetype category, qsizetype series) {
    const size_t at = size_t(category * content.series.size() + series);
    return at < content.values.size() ? std::max(0.0, content.values[at]) : 0.0;
}

// The height of a whole stacked column or bar, which is also the value written as its total; with
// no series it is 0.
double totalAt(const Content& content, qsizetype category) {
    double sum = 0;
    for (qsizetype s = 0; s < content.series.size(); ++s)
        sum += valueAt(content, category, s);
    return sum;
}

// The text of an axis step: no decimals where the steps are whole.
QString tickText(Scale scale, double value, double step) {
    // Zero is always written "0". An hours axis with a fractional step such as 0.5 keeps one
    // decimal ("1,5"), while one with a whole step drops it ("2" rather than the "2,0" that
    // valueText would give). Counts and minutes are written as valueText writes them.
    if (value == 0)
        return QStringLiteral("0");
    // The 1e-9 tolerance lets a step that is whole up to floating-point rounding count as whole.
    if (scale == Scale::Hours && std::fabs(step - std::round(step)) > 1e-9)
        return italian().toString(value, 'f', 1);
    if (scale == Scale::Hours)
        return italian().toString(qlonglong(std::llround(value)));
    return valueText(scale, value);
}

// Perceived brightness from the usual red/green/blue weights, on a 0–255 scale. Yellow (255,255,0)
// gives about 226, so it takes the style's dark text; blue (0,0,255) gives about 29, so it takes
// white.
QColor textOn(const QColor& fill, const Style& style) {
    const double luminance = 0.299 * fill.red() + 0.587 * fill.green() + 0.114 * fill.blue();
    return luminance > 150 ? style.text : QColor(Qt::white);
}

// With exactly one series, a category's own colour wins where the list has one; categories past
// the end of the list, and every multi-series chart, use the series colour.
QColor colourOf(const Content& content, qsizetype category, qsizetype series) {
    if (content.series.size() == 1 && category < content.categoryColours.size())
        return content.categoryColours.at(category);
    return content.series.value(series).colour;
}

} // namespace

// Counts are rounded to whole numbers and hours keep one decimal. Minutes are rounded to whole
// minutes and split into hours: 45 → "45 min", 120 → "2 h", 85 → 85 / 60 = 1 and 85 % 60 = 25,
// giving "1 h 25 min".
QString valueText(Scale scale, double value) {
    switch (scale) {
    case Scale::Count:
        return italian().toString(qlonglong(std::llround(value)));
    case Scale::Hours:
        return italian().toString(value, 'f', 1);
    case Scale::Minutes:
        break;
    }
    const qlonglong minutes = std::llround(value);
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    if (minutes % 60 == 0)
        return QStringLiteral("%1 h").arg(italian().toString(minutes / 60));
    return QStringLiteral("%1 h %2 min").arg(italian().toString(minutes / 60)).arg(minutes % 60);
}

// Candidates are built in rising order, and the first one for which max fits in maxSteps steps is
// returned, so the smallest round step wins. For a count max of 37 and 8 steps, step 1 needs 37
// steps, 2 needs 19 and 5 needs 8, so 5 is chosen.
double niceStep(Scale scale, double max, int maxSteps) {
    maxSteps = std::max(1, maxSteps);
    // Zero, negative or NaN maxima (the negated test also catches NaN) get a default step of 15
    // minutes or 1.
    if (!(max > 0))
        return scale == Scale::Minutes ? 15 : 1;
    std::vector<double> candidates;
    if (scale == Scale::Minutes) {
        candidates = {1, 2, 5, 10, 15, 30, 60, 120, 180, 240, 360, 720};
        // After the fixed steps up to 12 hours, each pass adds 1, 2 and 5 times 24 hours (in
        // minutes), then times ten, until 60 candidates exist.
        for (double hours = 24; candidates.size() < 60; hours *= 10)
            for (double m : {1.0, 2.0, 5.0})
                candidates.push_back(hours * m * 60);
    } else {
        // Hours start at 0.1 so short axes can step by tenths (0.1, 0.2, 0.5, 1, …); counts start
        // at 1 so their steps stay whole.
        for (double power = scale == Scale::Hours ? 0.1 : 1; candidates.size() < 60; power *= 10)
            for (double m : {1.0, 2.0, 5.0})
                candidates.push_back(power * m);
    }
    // Subtracting 1e-9 keeps an exact multiple from rounding up: max 40 with step 5 needs 8 steps,
    // not 9.
    for (double step : candidates)
        if (std::ceil(max / step - 1e-9) <= maxSteps)
            return step;
    // Only reached when even the largest candidate needs more than maxSteps steps.
    return candidates.back();
}

Geometry layout(const Content& content, const QRectF& area, const Style& style,
                QPaintDevice* device) {
    Geometry g;
    // Device pixels per typographic point: about 1.33 on a 96 dpi screen and 8.33 on a 600 dpi
    // printer, so gaps, bar caps and hairlines keep their printed size.
    const double pt = device->logicalDpiY() / 72.0;
    const QFont font = fontOf(style);
    const QFontMetricsF fm(font, device);
    const QFontMetricsF bold(fontOf(style, true), device);
    const double line = fm.height();
    const double gap = 3 * pt;
    const double pad = 2 * pt;
    const qsizetype n = content.categories.size();
    // At least one part per category, so a chart without series still gets one bar slot per
    // category. That keeps the c × parts + s indexing that paint decodes.
    const qsizetype parts = std::max<qsizetype>(1, content.series.size());
    const bool columns = content.orientation == Orientation::Columns;

    QRectF room = area.adjusted(pad, pad, -pad, -pad);
    if (!content.title.isEmpty())
        room.setTop(room.top() + bold.height() + gap);

    // The legend: swatch and name, item after item, on as many rows as it needs.
    if (content.legend) {
        // Items flow left to right and wrap when the next would pass the right edge. An item that
        // opens a row is never wrapped, so one wider than the room sits alone on its row. Items
        // are separated by four gaps.
        const QList<Series>& items =
            content.legendItems.isEmpty() ? content.series : content.legendItems;
        const double swatch = line * 0.8;
        double x = room.left(), y = room.top();
        for (const Series& item : items) {
            const double w = swatch + gap + fm.horizontalAdvance(item.name);
            if (x > room.left() && x + w > room.right()) {
                x = room.left();
                y += line;
            }
            g.legend.push_back(QRectF(x, y, w, line));
            x += w + 4 * gap;
        }
        // The plot starts below the last legend row only when the legend had items.
        if (!items.isEmpty())
            room.setTop(y + line + gap);
    }

    // The axis must reach the tallest stack, so the maximum is taken over category totals, not
    // single values.
    double max = 0;
    for (qsizetype c = 0; c < n; ++c)
        max = std::max(max, totalAt(content, c));

    if (columns) {
        // Room for the totals above the tallest column and for the category labels below.
        QRectF plot(room.left(), room.top() + line, room.width(),
                    room.height() - line - gap - line);
        // About one step per 2.2 text lines of plot height, from 1 to 8. A 300 px plot with 15 px
        // lines gives 9, which is capped at 8.
        const int maxSteps = std::clamp(int(plot.height() / (2.2 * line)), 1, 8);
        const double step = niceStep(content.scale, max, maxSteps);
        // The axis is rounded up to whole steps: max 37 with step 5 gives 40. An all-zero chart
        // gets a one-step axis, so the divisions by axisMax below never divide by zero.
        g.axisMax = max > 0 ? step * std::ceil(max / step - 1e-9) : step;
        double labelWidth = 0;
        // Running to half a step past the top keeps the top tick even when repeated additions
        // drift slightly. The widest tick text then sets the left margin that the plot starts
        // after.
        for (double v = 0; v <= g.axisMax + step / 2; v += step) {
            g.ticks.push_back(v);
            labelWidth =
                std::max(labelWidth, fm.horizontalAdvance(tickText(content.scale, v, step)));
        }
        plot.setLeft(room.left() + labelWidth + gap);
        g.plot = plot;
        for (double v : g.ticks) {
            const double y = plot.bottom() - plot.height() * v / g.axisMax;
            g.tickLabels.push_back(QRectF(room.left(), y - line / 2, labelWidth, line));
        }
        // Without categories only the axis is laid out; the slot width below would divide by zero.
        if (n == 0)
            return g;
        const double slot = plot.width() / double(n);
        // Each bar fills 72% of its slot, but never more than 40 points.
        const double barWidth = std::min(slot * 0.72, 40 * pt);
        // Category labels: as many as fit without touching, evenly spaced, always the first.
        double widest = 0;
        for (const QString& label : content.categories)
            widest = std::max(widest, fm.horizontalAdvance(label));
        // Every how many categories a label is tried, so that the widest label plus two gaps fits.
        // With widest 50, gap 4 and slot 20, ceil(58 / 20) = 3, so labels are tried at 0, 3, 6, ….
        const qsizetype every =
            std::max<qsizetype>(1, qsizetype(std::ceil((widest + 2 * gap) / slot)));
        QRectF previous;
        for (qsizetype c = 0; c < n; c += every) {
            const double w = fm.horizontalAdvance(content.categories.at(c));
            const double centre = plot.left() + slot * (double(c) + 0.5);
            QRectF r(centre - w / 2, plot.bottom() + gap, w, line);
            // Labels at the ends are pushed back inside the padded area. A label that then touches
            // the one before it is skipped.
            if (r.left() < area.left() + pad)
                r.moveLeft(area.left() + pad);
            if (r.right() > area.right() - pad)
                r.moveRight(area.right() - pad);
            if (!previous.isNull() && r.left() < previous.right() + gap)
                continue;
            // `labelled` and `categoryLabels` grow together, one entry per drawn label.
            g.labelled.push_back(int(c));
            g.categoryLabels.push_back(r);
            previous = r;
        }
        // A rectangle is pushed for every category and every part, empty for a zero value, so
        // paint can find part s of category c at c × parts + s. `base` climbs by each part's
        // height.
        for (qsizetype c = 0; c < n; ++c) {
            const double centre = plot.left() + slot * (double(c) + 0.5);
            double base = plot.bottom();
            for (qsizetype s = 0; s < parts; ++s) {
                const double v = valueAt(content, c, s);
                const double h = plot.height() * v / g.axisMax;
                g.bars.push_back(v > 0 ? QRectF(centre - barWidth / 2, base - h, barWidth, h)
                                       : QRectF());
                base -= h;
                // A part's own value inside it, where it fits.
                if (parts > 1 && v > 0) {
                    const QString text = valueText(content.scale, v);
                    const double tw = fm.horizontalAdvance(text);
                    // After base -= h, base is the top of the part, so base + (h − line) / 2
                    // centres the text vertically. The text is placed only where the part is a
                    // line tall and the text plus 2 points fits the bar's width.
                    if (h >= line && tw + 2 * pt <= barWidth) {
                        g.valueLabels.push_back(
                            QRectF(centre - tw / 2, base + (h - line) / 2, tw, line));
                        g.valueTexts.push_back(text);
                    }
                }
            }
            // The column's total above it, where it fits between its neighbours'.
            const double total = totalAt(content, c);
            // Here base is the top of the whole stack, so the total sits one line above it. It is
            // dropped when the text plus a gap is wider than the slot. `valueLabels` and
            // `valueTexts` grow together.
            if (total > 0) {
                const QString text = valueText(content.scale, total);
                const double tw = fm.horizontalAdvance(text);
                if (tw + gap <= slot) {
                    g.valueLabels.push_back(QRectF(centre - tw / 2, base - line, tw, line));
                    g.valueTexts.push_back(text);
                }
            }
        }
        return g;
    }

    // Bars: labels on the left, the value axis below, each bar's value after its end.
    double widest = 0;
    for (const QString& label : content.categories)
        widest = std::max(widest, fm.horizontalAdvance(label));
    // The label column is as wide as the widest label but at most 38% of the room; longer labels
    // are elided when painted.
    const double labelWidth = std::min(widest, room.width() * 0.38);
    // Space to the right of the plot for the widest total, which is written after each bar's end.
    double valueWidth = 0;
    for (qsizetype c = 0; c < n; ++c)
        valueWidth = std::max(valueWidth,
                              fm.horizontalAdvance(valueText(content.scale, totalAt(content, c))));
    QRectF plot(room.left() + labelWidth + gap, room.top(),
                room.width() - labelWidth - gap - valueWidth - gap, room.height() - line - gap);
    // As many steps as their labels allow side by side.
    double step = 0;
    // Tries 8 steps down to 1 and keeps the first for which one step of axis, in pixels, holds the
    // widest tick label plus two gaps. If none fits, the 1-step result remains.
    for (int maxSteps = 8; maxSteps >= 1; --maxSteps) {
        step = niceStep(content.scale, max, maxSteps);
        const double axisMax = max > 0 ? step * std::ceil(max / step - 1e-9) : step;
        double tw = 0;
        for (double v = 0; v <= axisMax + step / 2; v += step)
            tw = std::max(tw, fm.horizontalAdvance(tickText(content.scale, v, step)));
        if (plot.width() * step / axisMax >= tw + 2 * gap)
            break;
    }
    // The axis top is worked out again from the step the loop settled on.
    g.axisMax = max > 0 ? step * std::ceil(max / step - 1e-9) : step;
    g.plot = plot;
    for (double v = 0; v <= g.axisMax + step / 2; v += step) {
        g.ticks.push_back(v);
        const double x = plot.left() + plot.width() * v / g.axisMax;
        const double tw = fm.horizontalAdvance(tickText(content.scale, v, step));
        g.tickLabels.push_back(QRectF(x - tw / 2, plot.bottom() + gap, tw, line));
    }
    if (n == 0)
        return g;
    const double slot = plot.height() / double(n);
    const double thickness = std::min(slot * 0.7, line * 1.5);
    // Label stride so one-line labels do not overlap on thin bars. With a slot of 6 px and a line
    // of 15 px, every 3rd category is labelled.
    const qsizetype every = std::max<qsizetype>(1, qsizetype(std::ceil(line / slot)));
    for (qsizetype c = 0; c < n; ++c) {
        const double middle = plot.top() + slot * (double(c) + 0.5);
        if (c % every == 0) {
            g.labelled.push_back(int(c));
            g.categoryLabels.push_back(QRectF(room.left(), middle - line / 2, labelWidth, line));
        }
        double x = plot.left();
        for (qsizetype s = 0; s < parts; ++s) {
            const double w = plot.width() * valueAt(content, c, s) / g.axisMax;
            g.bars.push_back(w > 0 ? QRectF(x, middle - thickness / 2, w, thickness) : QRectF());
            // Parts lie end to end, so after the loop x is the bar's end and the total is placed
            // one gap beyond it, only on labelled rows.
            x += w;
        }
        if (c % every == 0) {
            const QString text = valueText(content.scale, totalAt(content, c));
            const double tw = fm.horizontalAdvance(text);
            g.valueLabels.push_back(QRectF(x + gap, middle - line / 2, tw, line));
            g.valueTexts.push_back(text);
        }
    }
    return g;
}

// Lays the chart out again on the painter's own device, so a printer page gets positions at its
// resolution. It draws in back-to-front order, and save/restore hands the painter back unchanged.
void paint(QPainter& painter, const Content& content, const QRectF& area, const Style& style) {
    QPaintDevice* device = painter.device();
    const Geometry g = layout(content, area, style, device);
    const double pt = device->logicalDpiY() / 72.0;
    const QFont font = fontOf(style);
    const QFontMetricsF fm(font, device);
    const bool columns = content.orientation == Orientation::Columns;
    const qsizetype parts = std::max<qsizetype>(1, content.series.size());

    painter.save();
    // Rectangles and grid lines are drawn without antialiasing; text keeps it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (style.background.isValid())
        painter.fillRect(area, style.background);

    if (!content.title.isEmpty()) {
        painter.setFont(fontOf(style, true));
        painter.setPen(style.text);
        // The title is one bold line at the top-left, inside the room layout reserved for it, and
        // is cut with an ellipsis to the area's width less 4 points.
        painter.drawText(QRectF(area.left() + 2 * pt, area.top() + 2 * pt, area.width() - 4 * pt,
                                QFontMetricsF(fontOf(style, true), device).height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QFontMetricsF(fontOf(style, true), device)
                             .elidedText(content.title, Qt::ElideRight, area.width() - 4 * pt));
    }
    painter.setFont(font);

    const QList<Series>& items =
        content.legendItems.isEmpty() ? content.series : content.legendItems;
    // The swatch is 0.8 of a line, centred on its row, and the name follows after 3 points, the
    // same gap layout measured.
    for (size_t i = 0; i < g.legend.size() && i < size_t(items.size()); ++i) {
        const QRectF r = g.legend[i];
        const double swatch = fm.height() * 0.8;
        painter.fillRect(QRectF(r.left(), r.center().y() - swatch / 2, swatch, swatch),
                         items.at(qsizetype(i)).colour);
        painter.setPen(style.text);
        painter.drawText(QRectF(r.left() + swatch + 3 * pt, r.top(), r.width(), r.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         items.at(qsizetype(i)).name);
    }

    // Grid lines at the steps, then the base line.
    const QRectF plot = g.plot;
    // Half a point, but never thinner than one device pixel.
    const double hair = std::max(1.0, 0.5 * pt);
    painter.setPen(QPen(style.grid, hair));
    for (double v : g.ticks) {
        if (columns) {
            const double y = plot.bottom() - plot.height() * v / g.axisMax;
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        } else {
            const double x = plot.left() + plot.width() * v / g.axisMax;
            painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
    }

    bool anything = false;
    for (size_t i = 0; i < g.bars.size(); ++i) {
        const QRectF& r = g.bars[i];
        if (r.isNull())
            continue;
        anything = true;
        // Decodes the index that layout built: with 3 parts, bar 7 is category 2, part 1.
        const qsizetype c = qsizetype(i) / parts, s = qsizetype(i) % parts;
        painter.fillRect(r, colourOf(content, c, s));
    }
    // Thin white joints between the stacked parts, so neighbours of close colours part.
    if (parts > 1) {
        painter.setPen(QPen(Qt::white, hair));
        for (size_t i = 0; i < g.bars.size(); ++i) {
            const QRectF& r = g.bars[i];
            // The first part of each stack stands on the axis and gets no joint. Later parts get a
            // white line across their lower edge for columns, or down their left edge for bars.
            if (r.isNull() || qsizetype(i) % parts == 0)
                continue;
            if (columns)
                painter.drawLine(r.bottomLeft(), r.bottomRight());
            else
                painter.drawLine(r.topLeft(), r.bottomLeft());
        }
    }
    painter.setPen(QPen(style.axis, hair));
    if (columns)
        painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    else
        painter.drawLine(plot.topLeft(), plot.bottomLeft());

    painter.setPen(style.axis);
    // The step is read back from the second tick, so tickText chooses the same decimals layout
    // measured.
    const double step = g.ticks.size() > 1 ? g.ticks[1] : g.axisMax;
    for (size_t i = 0; i < g.tickLabels.size(); ++i)
        painter.drawText(g.tickLabels[i],
                         (columns ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter |
                             Qt::TextSingleLine,
                         tickText(content.scale, g.ticks[i], step));
    painter.setPen(style.text);
    for (size_t i = 0; i < g.labelled.size(); ++i) {
        const QRectF r = g.categoryLabels[i];
        const QString label = content.categories.at(g.labelled[i]);
        painter.drawText(
            r, (columns ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
            fm.elidedText(label, Qt::ElideRight, r.width() + 0.5));
    }
    // Values inside a part take the colour that reads on it; the others the text colour.
    for (size_t i = 0; i < g.valueLabels.size(); ++i) {
        const QRectF r = g.valueLabels[i];
        QColor colour = style.text;
        // A value label whose centre lies in a part takes the colour that reads on that part.
        // Totals above columns or after bars fall in no part and keep the text colour.
        for (size_t b = 0; b < g.bars.size(); ++b)
            if (!g.bars[b].isNull() && g.bars[b].contains(r.center())) {
                colour =
                    textOn(colourOf(content, qsizetype(b) / parts, qsizetype(b) % parts), style);
                break;
            }
        painter.setPen(colour);
        // Widened by a point each side and not clipped, so rounding in the measured width never
        // cuts the text.
        painter.drawText(r.adjusted(-pt, 0, pt, 0),
                         Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, g.valueTexts[i]);
    }
    // Shown only when no part was drawn: every value zero or below, or no categories.
    if (!anything && !content.emptyText.isEmpty()) {
        painter.setPen(style.axis);
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, content.emptyText);
    }
    painter.restore();
}

} // namespace Chart
