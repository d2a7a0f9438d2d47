/*
 * Turns a layout of bands and named objects into prepared pages and draws them on a QPrinter.
 * prepare() walks the bands top to bottom inside the printable area and starts a page whenever a
 * band does not fit. Along the way it splits bands that allow it between lines of their texts,
 * repeats header bands and keeps runs marked keepWithNext together; every page also gets its own
 * copy of each page object. The result is a list of Placed items in paper millimetres, each with
 * its clip and the range of text lines it shows. render() converts millimetres to device pixels
 * and draws the items in order, so the printer must be in full-page mode with the layout's page
 * set, which preparedPrinter() arranges for print() and printToDefault(). Lookup, geometry and
 * printer failures raise ReportError.
 */
#include "output/report/Report.h"

#include "app/DateSettings.h"
#include "output/report/Printing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace Report {

namespace {

// Tolerance in millimetres for comparing positions, so rounding in sums of band heights does not
// push a band to another page or drop a line.
constexpr double kEps = 1e-6;

// PreferOutline asks for a scalable outline font, so the same font serves measuring at 1200 dpi
// and drawing at the printer's resolution.
QFont fontOf(const Object& o) {
    QFont font(o.fontFamily);
    font.setPointSizeF(o.fontSize);
    font.setBold(o.bold);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

// Measures fonts at a fixed high resolution, so the layout does not depend on the screen.
double fontLineSpacingMm(const Object& o) {
    // Built once on first call: a 1×1 image whose dots per metre match 1200 dpi (1200 / 0.0254 ≈
    // 47244), used only as the device the metrics are taken against.
    static QImage probe = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = int(std::lround(1200 / 0.0254));
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    // Line spacing in pixels at 1200 dpi, turned into millimetres: a spacing of 192 px gives 192 /
    // 1200 × 25.4 ≈ 4.06 mm.
    return QFontMetricsF(fontOf(o), &probe).lineSpacing() / 1200.0 * 25.4;
}

// An explicit lineHeight wins, and zero or less falls back to the font; prepare() and render()
// both call this, so lines are cut and drawn at the same pitch.
double lineHeightOf(const Object& o) {
    return o.lineHeight > 0 ? o.lineHeight : fontLineSpacingMm(o);
}

// Only texts with a newline are placed line by line in prepare(); one-line texts go whole to the
// page their top lies on.
bool isMultiLine(const Object& o) {
    return o.kind == Object::Kind::Text && o.text.contains(QLatin1Char('\n'));
}

// The highest point at or above `at` (band millimetres) where no line of a text is cut in two.
double lineSafeBreak(const Band& band, double at, double from) {
    // The break only ever moves up, and each text checked later sees the lowered value, so the
    // result cuts no line of any text in the band.
    double breakAt = at;
    for (const Object& o : band.objects) {
        if (o.kind != Object::Kind::Text)
            continue;
        const QRectF& g = o.geometry;
        // Texts starting at or below the break, or ending at or above it, are not crossed by it.
        if (g.top() >= breakAt - kEps || g.bottom() <= breakAt + kEps)
            continue;
        const double lh = lineHeightOf(o);
        const int lines = int(o.lines().size());
        const double textBottom = g.top() + lines * lh;
        // A box taller than its lines: the break falls in the empty space below the last line,
        // where nothing is cut.
        if (textBottom <= breakAt + kEps)
            continue;
        // Break before the line that would be cut.
        const double inside = breakAt - g.top();
        // Top of the line the break falls in: with top 10, pitch 4 and break 19, floor(9 / 4) = 2
        // gives 18. kEps keeps a break lying exactly on a line boundary from rounding down to the
        // previous line.
        const double lineTop = g.top() + std::floor(inside / lh + kEps) * lh;
        // A line starting at or above `from` would allow no progress, so that text is not allowed
        // to move the break; the caller then chooses a fresh page or a cut.
        if (lineTop > from + kEps)
            breakAt = std::min(breakAt, lineTop);
    }
    return breakAt;
}

} // namespace

QString printStamp(const QDateTime& moment) {
    return QStringLiteral("Stampa eseguita in data ") +
           moment.date().toString(DateSettings::kShortDateFormat) + QStringLiteral(" alle ore ") +
           QLocale::system().toString(moment.time(), DateSettings::longTimeFormat());
}

// Page objects are searched before band objects and the first matching name wins, so with
// duplicate names only the first can be reached.
Object& Layout::object(const QString& name) {
    for (Object& o : page_.objects)
        if (o.name == name)
            return o;
    for (Band& b : page_.bands)
        for (Object& o : b.objects)
            if (o.name == name)
                return o;
    throw ReportError(QStringLiteral("no object %1 in report %2").arg(name, name_));
}

// Same search as object(), answering instead of raising.
bool Layout::hasObject(const QString& name) const {
    for (const Object& o : page_.objects)
        if (o.name == name)
            return true;
    for (const Band& b : page_.bands)
        for (const Object& o : b.objects)
            if (o.name == name)
                return true;
    return false;
}

// Only bands are searched; the first band with the name wins.
Band& Layout::band(const QString& name) {
    for (Band& b : page_.bands)
        if (b.name == name)
            return b;
    throw ReportError(QStringLiteral("no band %1 in report %2").arg(name, name_));
}

// Each entry becomes one printed line; an entry holding its own newline adds further lines.
void Layout::setLines(const QString& objectName, const QStringList& lines) {
    object(objectName).text = lines.join(QLatin1Char('\n'));
}

// Swaps width and height when the stored size disagrees with the orientation: 210×297 with
// Landscape gives 297×210, while 297×210 with Landscape stays as it is.
QSizeF Layout::paperSize() const {
    const QSizeF s = page_.size;
    const bool wide = s.width() > s.height();
    const bool wantWide = page_.orientation == QPageLayout::Landscape;
    return wide == wantWide ? s : s.transposed();
}

// QPageSize takes the size in portrait form and the orientation separately, so a size stored
// either way yields the same printer page.
QPageLayout Layout::pageLayout() const {
    QSizeF portrait = page_.size;
    if (portrait.width() > portrait.height())
        portrait.transpose();
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), page_.orientation, page_.margins,
                       QPageLayout::Millimeter);
}

// All coordinates below are paper millimetres; y is how much of the current page's printable
// height the bands have used.
void Layout::prepare() {
    pages_.clear();
    const QSizeF paper = paperSize();
    const QMarginsF& m = page_.margins;
    const double left = m.left();
    const double top = m.top();
    // Margins that leave no room would keep the band loop from making progress, so they are
    // rejected before any page is made.
    const double height = paper.height() - m.top() - m.bottom();
    if (height <= 0 || paper.width() - m.left() - m.right() <= 0)
        throw ReportError(QStringLiteral("report %1: the margins leave no room").arg(name_));

    // Page objects take no room from the bands; each page gets a copy of every one with all its
    // lines.
    auto newPage = [&] {
        PreparedPage page;
        const QRectF sheet(0, 0, paper.width(), paper.height());
        for (const Object& o : page_.objects) {
            const QPointF origin(left + o.geometry.left(), top + o.geometry.top());
            // A text is cut at its own edges; shapes may reach anywhere on the sheet.
            const QRectF clip = o.kind == Object::Kind::Text
                                    ? QRectF(origin, o.geometry.size()).intersected(sheet)
                                    : sheet;
            Placed p{o, origin, clip, 0, int(o.lines().size())};
            page.items.push_back(p);
        }
        pages_.push_back(std::move(page));
    };

    // Places the piece [from, to) of a band at `y` of the printable area of the current page.
    auto place = [&](const Band& band, double from, double to, double y) {
        // The strip spans the full paper width and the piece's height on this page; clips are cut
        // to it so nothing drawn for this piece spills over the rest of the page.
        const QRectF strip(0, top + y, paper.width(), to - from);
        for (const Object& o : band.objects) {
            const QRectF& g = o.geometry;
            // Shifting by y − from puts band position `from` at y: with from 20 and y 0, an object
            // whose top is at 25 lies 5 mm below the top margin.
            const QPointF origin(left + g.left(), top + y + g.top() - from);
            // Shows the lines whose top lies in [from, to) and inside the box. The origin stays at
            // the object's true top, possibly above the strip, and render() offsets each line by
            // its index, so every line keeps its place and the clip hides the rest.
            if (o.kind == Object::Kind::Text && isMultiLine(o)) {
                const double lh = lineHeightOf(o);
                const int lines = int(o.lines().size());
                int first = -1, count = 0;
                for (int i = 0; i < lines; ++i) {
                    const double lineTop = g.top() + i * lh;
                    if (lineTop + kEps >= from && lineTop < to - kEps &&
                        lineTop < g.bottom() - kEps) {
                        if (first < 0)
                            first = i;
                        ++count;
                    }
                }
                // A filled box still appears on a piece that holds none of its lines, so its
                // background is not lost on that page.
                const bool fillShows = o.fill.isValid() && g.top() < to && g.bottom() > from;
                if (count == 0 && !fillShows)
                    continue;
                pages_.back().items.push_back({o, origin,
                                               QRectF(origin, g.size()).intersected(strip),
                                               std::max(first, 0), count});
                continue;
            }
            // Lines, rectangles and drawings appear on every piece they overlap, clipped to the
            // strip, so a rule or shape crossing a break shows on both pages.
            if (g.bottom() < from - kEps || g.top() > to + kEps)
                continue;
            if (o.kind == Object::Kind::Text && (g.top() < from - kEps || g.top() >= to - kEps))
                continue; // a one-line text belongs to the page its top lies on
            const QRectF clip =
                o.kind == Object::Kind::Text ? QRectF(origin, g.size()).intersected(strip) : strip;
            pages_.back().items.push_back({o, origin, clip, 0, int(o.lines().size())});
        }
    };

    // The first page exists before any band is placed.
    newPage();
    double y = 0;
    // A new page for `band`, with the band's header above it when it has one.
    auto pageFor = [&](const Band& band) {
        newPage();
        y = 0;
        // No header when the band has none or names itself; otherwise the header is placed whole
        // at the top and y starts below it.
        if (band.header.isEmpty() || band.header == band.name)
            return;
        for (const Band& header : page_.bands)
            if (header.name == band.header) {
                place(header, 0, header.height, y);
                y += header.height;
                return;
            }
        throw ReportError(QStringLiteral("no band %1 in report %2").arg(band.header, name_));
    };
    for (size_t i = 0; i < page_.bands.size(); ++i) {
        const Band& band = page_.bands[i];
        // A run of bands kept with the next one moves whole, when it fits on a page at all.
        if (band.keepWithNext && (i == 0 || !page_.bands[i - 1].keepWithNext) && y > kEps) {
            // The chain runs from this band through the first band not marked keepWithNext, which
            // is counted too: heading 13 + note 5.5 + table header 5.5 + row 4.6 = 28.6 mm.
            double chain = 0;
            size_t j = i;
            for (; j < page_.bands.size(); ++j) {
                chain += page_.bands[j].height;
                if (!page_.bands[j].keepWithNext)
                    break;
            }
            // Moves only when the chain overflows the rest of this page but fits a whole page; a
            // longer chain stays and is laid out band by band. With height 269 and y 250, 28.6 >
            // 19 starts a new page.
            if (chain > height - y + kEps && chain <= height + kEps)
                pageFor(band);
        }
        double from = 0;
        bool fresh = y <= kEps; // nothing but a header above it on this page
        for (;;) {
            const double remaining = band.height - from;
            const double avail = height - y;
            // kEps lets a band that fits exactly end flush with the foot of the page.
            if (remaining <= avail + kEps) {
                place(band, from, band.height, y);
                y += remaining;
                break;
            }
            // A header as tall as the page: the band goes on without it. A page that other
            // bands filled exactly starts the next one with its header, below.
            if (avail <= kEps && fresh) {
                // Starts the page without the header, since repeating it would fill the page again
                // and the band would never be placed.
                newPage();
                y = 0;
                fresh = true;
                continue;
            }
            // A band that may not split goes whole to a new page; if it already starts a fresh
            // page and still does not fit, it is cut at the foot and the loop ends with the page
            // full.
            if (!band.allowSplit) {
                if (!fresh) {
                    pageFor(band);
                    fresh = true;
                    continue;
                }
                place(band, from, from + avail, y); // taller than a page: cut at its foot
                y = height;
                break;
            }
            // The lowest break at or above the page foot that cuts no text line.
            double breakAt = lineSafeBreak(band, from + avail, from);
            // No such break below `from`: a page holding other content gives way to a fresh one,
            // and on a fresh page the band is cut at the foot regardless, so each round makes
            // progress.
            if (breakAt <= from + kEps) {
                if (!fresh) {
                    pageFor(band);
                    fresh = true;
                    continue;
                }
                breakAt = from + avail;
            }
            // The piece goes on this page and the rest continues on a new page under the band's
            // header.
            place(band, from, breakAt, y);
            from = breakAt;
            pageFor(band);
            fresh = true;
        }
    }
}

// Pages are drawn in order and each page's items in the order they were placed, so later items lie
// over earlier ones.
void Layout::render(QPrinter& printer) const {
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("report %1: the printer cannot be opened").arg(name_));
    // Device pixels per millimetre: at 600 dpi, 600 / 25.4 ≈ 23.6.
    const double dpmm = printer.resolution() / 25.4;
    auto px = [dpmm](const QRectF& mm) {
        return QRectF(mm.left() * dpmm, mm.top() * dpmm, mm.width() * dpmm, mm.height() * dpmm);
    };
    for (size_t i = 0; i < pages_.size(); ++i) {
        // Every page after the first asks the printer for a new sheet; the painter is ended before
        // raising so the job is closed.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            throw ReportError(QStringLiteral("report %1: no new page").arg(name_));
        }
        for (const Placed& p : pages_[i].items) {
            const Object& o = p.object;
            const QRectF rect(p.origin, o.geometry.size());
            // save() and restore() keep one item's clip, pen and font from reaching the next.
            painter.save();
            painter.setClipRect(px(p.clip));
            switch (o.kind) {
            case Object::Kind::Line: {
                // An invalid frame colour falls back to black, and the pen is never thinner than
                // one device pixel: 0.26 mm at 600 dpi is about 6 px.
                painter.setPen(QPen(o.frame.isValid() ? o.frame : QColor(Qt::black),
                                    std::max(1.0, o.frameWidth * dpmm)));
                painter.setClipping(false);
                const QRectF r = px(rect);
                painter.drawLine(r.topLeft(), r.bottomRight());
                break;
            }
            case Object::Kind::Rect: {
                painter.setClipping(false);
                const QRectF r = px(rect);
                // The fill is painted first so the frame stays on top of it.
                if (o.fill.isValid())
                    painter.fillRect(r, o.fill);
                if (o.frame.isValid()) {
                    painter.setPen(QPen(o.frame, std::max(1.0, o.frameWidth * dpmm)));
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(r);
                }
                break;
            }
            case Object::Kind::Drawing: {
                // A drawing without a callback prints nothing; the callback gets its rectangle in
                // device pixels and draws with the item's clip in force.
                if (o.draw)
                    o.draw(painter, px(rect));
                break;
            }
            case Object::Kind::Text: {
                // The fill covers only the part of the box inside the clip, the piece shown on
                // this page.
                if (o.fill.isValid())
                    painter.fillRect(px(rect.intersected(p.clip)), o.fill);
                const QFont font = fontOf(o);
                painter.setFont(font);
                painter.setPen(o.color);
                // Metrics are taken against the printer, so the cut-off below matches what the
                // printer draws.
                const QFontMetricsF fm(font, &printer);
                QStringList lines = o.lines();
                // i counts pages from 0, so on the third of five pages "Pagina %1 di %2" prints as
                // "Pagina 3 di 5". A multi-line numbered text prints as it stands.
                if (o.numbered && lines.size() == 1)
                    lines[0] = QString(lines[0])
                                   .replace(QStringLiteral("%1"), QString::number(i + 1))
                                   .replace(QStringLiteral("%2"), QString::number(pages_.size()));
                const double lh = lineHeightOf(o);
                const Qt::Alignment h = o.alignment & Qt::AlignHorizontal_Mask;
                const double width = rect.width() * dpmm;
                // Only the line range chosen by prepare() is drawn, never past the text's last
                // line.
                for (int k = 0; k < p.lineCount && p.firstLine + k < lines.size(); ++k) {
                    const int line = p.firstLine + k;
                    QString text = lines.at(line);
                    // No word wrap: a left-aligned text keeps only what starts inside the box.
                    if (h == Qt::AlignLeft || h == 0) {
                        // A character is kept when it starts left of the box's right edge, so the
                        // last one may cross the edge and is cut by the clip: with width 100 px
                        // and advances of 30, four characters are kept, starting at 0, 30, 60 and
                        // 90.
                        double x = 0;
                        qsizetype keep = 0;
                        while (keep < text.size() && x < width) {
                            x += fm.horizontalAdvance(text.at(keep));
                            ++keep;
                        }
                        text.truncate(keep);
                    }
                    QRectF box;
                    Qt::Alignment v = Qt::AlignTop;
                    if (lines.size() == 1 && (o.alignment & Qt::AlignVCenter)) {
                        box = rect;
                        v = Qt::AlignVCenter;
                    } else if (lines.size() == 1 && (o.alignment & Qt::AlignBottom)) {
                        box = rect;
                        v = Qt::AlignBottom;
                    } else {
                        box = QRectF(rect.left(), rect.top() + line * lh, rect.width(), lh);
                    }
                    // TextDontClip lets glyphs run past the box; the painter's clip rectangle
                    // decides what shows.
                    painter.drawText(px(box), int(h | v) | Qt::TextSingleLine | Qt::TextDontClip,
                                     text);
                }
                break;
            }
            }
            painter.restore();
        }
    }
    // end() reports whether the job finished; a failure there is raised rather than returned.
    if (!painter.end())
        throw ReportError(QStringLiteral("report %1: printing failed").arg(name_));
}

// The pages are prepared before the printer is made, so layout errors are raised before any dialog
// opens.
std::unique_ptr<QPrinter> Layout::preparedPrinter() {
    prepare();
    std::unique_ptr<QPrinter> printer = Printing::printer();
    // Setting the page layout resets the full-page mode, so it comes first: the layout's
    // millimetres count from the paper's corner.
    printer->setPageLayout(pageLayout());
    printer->setFullPage(true);
    return printer;
}

bool Layout::print(QWidget* parent) {
    std::unique_ptr<QPrinter> printer = preparedPrinter();
    if (!Printing::dialog(*printer, parent))
        return false;
    // Full-page mode is set again after the dialog, so coordinates count from the paper's corner
    // whatever was chosen there.
    printer->setFullPage(true);
    render(*printer);
    return true;
}

bool Layout::printToDefault(QWidget* parent) {
    std::unique_ptr<QPrinter> printer = preparedPrinter();
    // When Printing::ready rejects the default printer, the dialog path is taken with the same
    // full-page reset.
    if (!Printing::ready(*printer)) {
        if (!Printing::dialog(*printer, parent))
            return false;
        printer->setFullPage(true);
    }
    render(*printer);
    return true;
}

} // namespace Report
