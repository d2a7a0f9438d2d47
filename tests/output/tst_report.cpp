// The report engine and the list report layout: geometry, pagination, printing to PDF.
#include "PrintFixtures.h"
#include "TestSupport.h"

#include "app/Clock.h"
#include "app/DateSettings.h"
#include "app/FileDialogs.h"
#include "output/report/ListReport.h"
#include "output/report/Report.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

using Report::Band;
using Report::Object;

// Each _data slot feeds rows to the slot of the same name.
class TestReport : public QObject {
    Q_OBJECT
private slots:
    void listLayoutPage();
    void listLayoutObjects_data();
    void listLayoutObjects();
    void lookupsAndSetters();
    void masterBandSplitsBetweenLines();
    void bandThatMayNotSplitMovesWhole();
    void pageObjectsOnEveryPage();
    void printedListFromPdf();
    void printedListContinuesOnNextPages();
    void emptyListGivesTitleAndFooterOnly();
    void textsAreNeverEvaluatedAndLongLinesAreCut();
    void cancelledDialogPrintsNothing();
    void failingPrinterRaises();
    void printerDialogOffersPdf();
    void footerTimeInTheLongTimeFormat_data();
    void footerTimeInTheLongTimeFormat();
    void onePageFormWithShapes();
    void tableHeaderRepeatsAndHeadingsStayWithTheirTable();
    void drawingsAndPageNumbersAtThePrintersResolution();
};

// Codes are zero-padded to four digits from 1, e.g. "Cod. R0007  Tipo: Kayak". n = 0 gives an
// empty list.
static QStringList numberedRows(int n) {
    QStringList rows;
    for (int i = 1; i <= n; ++i)
        rows << QStringLiteral("Cod. R%1  Tipo: Kayak").arg(i, 4, 10, QLatin1Char('0'));
    return rows;
}

void TestReport::listLayoutPage() {
    Report::Layout report = ListReport::layout();
    QCOMPARE(report.name(), QStringLiteral("Riepilogo dati"));
    const Report::Page& page = report.page();
    QCOMPARE(page.name, QStringLiteral("Page"));
    QCOMPARE(page.orientation, QPageLayout::Landscape);
    // A4 landscape of 297 × 210 mm less 10 mm margins leaves 277 × 190 mm for bands.
    QCOMPARE(page.margins, QMarginsF(10, 10, 10, 10));
    const QPageLayout pl = report.pageLayout();
    QCOMPARE(pl.pageSize().id(), QPageSize::A4);
    QCOMPARE(pl.fullRect(QPageLayout::Millimeter).size(), QSizeF(297, 210));
    QCOMPARE(page.bands.size(), size_t(3));
    struct Expected {
        const char* name;
        Band::Kind kind;
        double height;
        bool split;
    };
    // Only MasterData may split across pages.
    const Expected bands[] = {{"ReportTitle", Band::Kind::ReportTitle, 8, false},
                              {"MasterData", Band::Kind::MasterData, 28, true},
                              {"Footer", Band::Kind::Footer, 8, false}};
    for (size_t i = 0; i < 3; ++i) {
        QCOMPARE(page.bands[i].name, QString::fromLatin1(bands[i].name));
        QCOMPARE(page.bands[i].kind, bands[i].kind);
        QCOMPARE(page.bands[i].height, bands[i].height);
        QCOMPARE(page.bands[i].allowSplit, bands[i].split);
        // Each band carries exactly one object.
        QCOMPARE(page.bands[i].objects.size(), size_t(1));
    }
}

void TestReport::listLayoutObjects_data() {
    QTest::addColumn<QString>("band");
    QTest::addColumn<QRectF>("geometry");
    QTest::addColumn<QString>("font");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<int>("hAlign");
    QTest::addColumn<QString>("text");
    // The title and footer are white on slate. The detail text's invalid QColor() stands for no
    // fill.
    const QColor slate(0x70, 0x80, 0x90);
    QTest::newRow("txtTitolo") << "ReportTitle" << QRectF(2, 1, 273, 5) << "Verdana" << 9.0 << true
                               << QColor(Qt::white) << slate << int(Qt::AlignHCenter)
                               << "Riepilogo";
    // The detail object's text is empty; its lines are supplied by setLines.
    QTest::newRow("txtRiepilogo") << "MasterData" << QRectF(3, 0, 273, 27) << "Courier New" << 8.0
                                  << false << QColor(Qt::black) << QColor() << int(Qt::AlignLeft)
                                  << "";
    QTest::newRow("txtPagina") << "Footer" << QRectF(3, 2, 272, 5) << "Verdana" << 8.0 << true
                               << QColor(Qt::white) << slate << int(Qt::AlignHCenter)
                               << "Stampa eseguita in data [DATE]";
}

void TestReport::listLayoutObjects() {
    QFETCH(QString, band);
    QFETCH(QRectF, geometry);
    QFETCH(QString, font);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(QColor, color);
    QFETCH(QColor, fill);
    QFETCH(int, hAlign);
    QFETCH(QString, text);
    Report::Layout report = ListReport::layout();
    // The data tag is the object's name. The object is reached through its band and by name, and
    // both lookups must give the same object, not a copy.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const Object& o = report.band(band).objects.at(0);
    QCOMPARE(o.name, name);
    QCOMPARE(&report.object(name), &o);
    QCOMPARE(o.kind, Object::Kind::Text);
    QCOMPARE(o.geometry, geometry);
    QCOMPARE(o.fontFamily, font);
    QCOMPARE(o.fontSize, size);
    QCOMPARE(o.bold, bold);
    QCOMPARE(o.color, color);
    QCOMPARE(o.fill, fill);
    // Only the horizontal part of the alignment is compared.
    QCOMPARE(int(o.alignment & Qt::AlignHorizontal_Mask), hAlign);
    QCOMPARE(o.text, text);
}

void TestReport::lookupsAndSetters() {
    Report::Layout report = ListReport::layout();
    // Unknown objects and bands raise ReportError, while hasObject answers false without throwing.
    QVERIFY_THROWS_EXCEPTION(Report::ReportError, report.object(QStringLiteral("txtNessuno")));
    QVERIFY_THROWS_EXCEPTION(Report::ReportError, report.band(QStringLiteral("PageFooter")));
    QVERIFY(!report.hasObject(QStringLiteral("txtNessuno")));
    report.setLines(QStringLiteral("txtRiepilogo"), {QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(report.object(QStringLiteral("txtRiepilogo")).lines(),
             QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    report.setHeight(QStringLiteral("txtRiepilogo"), 6.5);
    QCOMPARE(report.object(QStringLiteral("txtRiepilogo")).geometry.height(), 6.5);
    report.setBandHeight(QStringLiteral("MasterData"), 9);
    QCOMPARE(report.band(QStringLiteral("MasterData")).height, 9.0);
    report.setOrientation(QPageLayout::Portrait);
    QCOMPARE(report.pageLayout().orientation(), QPageLayout::Portrait);
    // Turning the page to portrait swaps the page size to 210 × 297 mm.
    QCOMPARE(report.pageLayout().fullRect(QPageLayout::Millimeter).size(), QSizeF(210, 297));
}

// Sizes the list layout as the list screens do and prepares it.
static Report::Layout preparedList(int rows) {
    Report::Layout report = ListReport::layout();
    report.setLines(QStringLiteral("txtRiepilogo"), numberedRows(rows));
    // The object is made tall enough for every line. The band is units(10) taller than its text.
    const double h = Report::units(rows * ListReport::kLineUnits);
    report.setHeight(QStringLiteral("txtRiepilogo"), h);
    report.setBandHeight(QStringLiteral("MasterData"), h + Report::units(10));
    // prepare paginates into preparedPages.
    report.prepare();
    return report;
}

void TestReport::masterBandSplitsBetweenLines() {
    const double line = Report::units(ListReport::kLineUnits);
    // Page 1: 190 mm printable, 8 mm of title; later pages the whole 190 mm.
    const int firstPage = int((190 - 8) / line);
    const int laterPage = int(190 / line);
    const int rows = firstPage + laterPage + 5;
    const Report::Layout report = preparedList(rows);
    const auto& pages = report.preparedPages();
    QCOMPARE(pages.size(), size_t(3));
    int next = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        for (const Report::Placed& item : pages[p].items) {
            if (item.object.name != QStringLiteral("txtRiepilogo"))
                continue;
            // Each piece starts where the previous one stopped, so lines are neither skipped nor
            // repeated.
            QCOMPARE(item.firstLine, next);
            next += item.lineCount;
            // Every line drawn on the page lies wholly inside the printable area.
            const double firstTop = item.origin.y() + item.firstLine * line;
            QVERIFY(firstTop >= 10 - 1e-6);
            QVERIFY(firstTop + item.lineCount * line <= 200 + 1e-6);
        }
    }
    // Every row was placed exactly once.
    QCOMPARE(next, rows);
    // The title only on the first page, the footer right after the last rows.
    auto names = [&](size_t p) {
        QStringList n;
        for (const auto& item : pages[p].items)
            n << item.object.name;
        return n;
    };
    QCOMPARE(names(0), QStringList({"txtTitolo", "txtRiepilogo"}));
    QCOMPARE(names(1), QStringList({"txtRiepilogo"}));
    QCOMPARE(names(2), QStringList({"txtRiepilogo", "txtPagina"}));
    // 10 mm margins plus the title's 2, 1 offset within its band.
    QCOMPARE(pages[0].items[0].origin, QPointF(12, 11));
}

void TestReport::bandThatMayNotSplitMovesWhole() {
    const double line = Report::units(ListReport::kLineUnits);
    // Rows that fill the first page so that the footer no longer fits below them.
    const int rows = int((190 - 8 - Report::units(10) - 4) / line);
    const Report::Layout report = preparedList(rows);
    const auto& pages = report.preparedPages();
    QCOMPARE(pages.size(), size_t(2));
    // The footer, which may not split, is alone on the next page.
    QCOMPARE(pages[1].items.size(), size_t(1));
    QCOMPARE(pages[1].items[0].object.name, QStringLiteral("txtPagina"));
    QCOMPARE(pages[1].items[0].origin, QPointF(13, 12)); // 10 mm margins + 3, 2 within its band
}

// Page objects do not belong to any band. They are drawn on every page at the margin plus their
// own position.
void TestReport::pageObjectsOnEveryPage() {
    Report::Page page;
    Object rule;
    rule.kind = Object::Kind::Line;
    rule.name = QStringLiteral("linFirma");
    rule.geometry = QRectF(2, 100, 71, 0);
    Object box;
    box.kind = Object::Kind::Rect;
    box.name = QStringLiteral("shpTitolo");
    box.geometry = QRectF(1, 1, 188, 6.6);
    box.fill = QColor(0xB0, 0xC4, 0xDE);
    page.objects = {rule, box};
    // The band's aggregate fields are name, kind, height, allowSplit and objects. A 600 mm
    // splittable band with no objects adds pages but no items.
    Band body{QStringLiteral("Corpo"), Band::Kind::MasterData, 600, true, {}};
    page.bands = {body};
    Report::Layout report(QStringLiteral("Prova"), page);
    report.prepare();
    QCOMPARE(report.preparedPages().size(), size_t(3));
    for (const auto& p : report.preparedPages()) {
        QCOMPARE(p.items.size(), size_t(2));
        // 10 mm margins plus 2, 100 for the rule and plus 1, 1 for the box.
        QCOMPARE(p.items[0].origin, QPointF(12, 110));
        QCOMPARE(p.items[1].origin, QPointF(11, 11));
    }
    // Prepared afresh each time.
    report.prepare();
    QCOMPARE(report.preparedPages().size(), size_t(3));
}

void TestReport::printedListFromPdf() {
    TestSandbox sandbox;
    PdfPrinting printing(sandbox.folder());
    // A fixed clock makes the footer's stamp predictable.
    Clock::setFixed(QDateTime(QDate(2025, 7, 5), QTime(9, 3, 7)));
    Report::Layout report = ListReport::layout();
    const QStringList rows = {QStringLiteral("Cod. A-01                 Tipo: Kayak biposto"),
                              QStringLiteral("Cod. B-02                 Tipo: Moto d'acqua"),
                              QStringLiteral("Cod. C-03                 Tipo: Pedalò")};
    // The title given replaces the title text, and the rows become the detail lines.
    QVERIFY(
        ListReport::print(report, QStringLiteral("Elenco mezzi non noleggiabili"), rows, nullptr));
    QCOMPARE(printing.files().size(), 1);
    const QStringList pages = pdfPages(printing.files().first());
    QCOMPARE(pages.size(), 1);
    QStringList lines;
    for (const QString& l : pages.first().split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    // After blank lines are dropped: the title, three rows and the footer.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QStringLiteral("Elenco mezzi non noleggiabili"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(lines[i + 1].simplified(), rows[i].simplified());
    QCOMPARE(lines[4], QStringLiteral("Stampa eseguita in data 05/07/2025 alle ore 09:03:07"));
    // Printing the list went through the printer dialog once.
    QCOMPARE(Printing::Test::dialogs(), 1);
}

void TestReport::printedListContinuesOnNextPages() {
    TestSandbox sandbox;
    PdfPrinting printing(sandbox.folder());
    Report::Layout report = ListReport::layout();
    // 130 rows need three pages.
    const QStringList rows = numberedRows(130);
    QVERIFY(ListReport::print(report, QStringLiteral("Vuvedi duvav"), rows, nullptr));
    const QStringList pages = pdfPages(printing.files().first());
    QCOMPARE(pages.size(), 3);
    QStringList printed;
    for (const QString& page : pages)
        for (const QString& l : page.split(QLatin1Char('\n')))
            if (l.trimmed().startsWith(QStringLiteral("Cod. ")))
                printed << l.trimmed().simplified();
    QStringList expected;
    for (const QString& r : rows)
        expected << r.simplified();
    QCOMPARE(printed, expected);
    QVERIFY(pages[0].contains(QStringLiteral("Vuvedi duvav")));
    QVERIFY(!pages[1].contains(QStringLiteral("Vuvedi duvav")));
    QVERIFY(pages[2].contains(QStringLiteral("Stampa eseguita in data ")));
    QVERIFY(!pages[0].contains(QStringLiteral("Stampa eseguita")));
    // The first page holds as many rows as fit below the title.
    QCOMPARE(pages[0].count(QStringLiteral("Cod. ")), 53);
}

void TestReport::emptyListGivesTitleAndFooterOnly() {
    TestSandbox sandbox;
    PdfPrinting printing(sandbox.folder());
    Clock::setFixed(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 58)));
    Report::Layout report = ListReport::layout();
    // An empty list still prints one page with the title and the stamped footer.
    QVERIFY(ListReport::print(report, QStringLiteral("Elenco mezzi da riconsegnare"), {}, nullptr));
    const QStringList pages = pdfPages(printing.files().first());
    QCOMPARE(pages.size(), 1);
    QStringList lines;
    for (const QString& l : pages.first().split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    QCOMPARE(lines, QStringList({"Elenco mezzi da riconsegnare",
                                 "Stampa eseguita in data 31/12/2025 alle ore 23:59:58"}));
}

void TestReport::textsAreNeverEvaluatedAndLongLinesAreCut() {
    TestSandbox sandbox;
    PdfPrinting printing(sandbox.folder());
    Report::Layout report = ListReport::layout();
    // 273 mm of Courier 8 pt hold about 170 characters; the rest of a long row is cut.
    const QString longRow =
        QStringLiteral("Cod. X") + QString(200, QLatin1Char('x')) + QStringLiteral("FINE");
    report.setLines(QStringLiteral("txtRiepilogo"), {longRow});
    report.setHeight(QStringLiteral("txtRiepilogo"), 4);
    // printToDefault prints without the dialog, and [DATE] stays literal.
    QVERIFY(report.printToDefault(nullptr));
    QCOMPARE(Printing::Test::dialogs(), 0);
    const QString text = pdfText(printing.files().first());
    QVERIFY(text.contains(QStringLiteral("Riepilogo")));
    QVERIFY(text.contains(QStringLiteral("Stampa eseguita in data [DATE]")));
    QVERIFY(text.contains(QStringLiteral("Cod. Xxxxx")));
    QVERIFY(!text.contains(QStringLiteral("FINE")));
}

void TestReport::cancelledDialogPrintsNothing() {
    TestSandbox sandbox;
    PdfPrinting printing(sandbox.folder());
    // The next dialog is answered with cancel.
    Printing::Test::answerDialog(false);
    Report::Layout report = ListReport::layout();
    QVERIFY(!ListReport::print(report, QStringLiteral("Titolo"), numberedRows(3), nullptr));
    // A PDF path was handed out, but no file was created there.
    QCOMPARE(printing.files().size(), 1);
    QVERIFY(!QFile::exists(printing.files().first()));
}

void TestReport::failingPrinterRaises() {
    TestSandbox sandbox;
    PdfPrinting printing(sandbox.folder());
    // The next printer fails, and printToDefault throws instead of returning false.
    Printing::Test::failNextPrinter();
    Report::Layout report = ListReport::layout();
    QVERIFY_THROWS_EXCEPTION(Report::ReportError, report.printToDefault(nullptr));
}

void TestReport::printerDialogOffersPdf() {
#ifdef Q_OS_WIN
    // The Windows dialog knows only installed printers: a page bound for a PDF file asks for
    // the file's name in the file dialog instead, and a cancel there prints nothing.
    TestSandbox sandbox;
    PdfPrinting printing(sandbox.folder());
    Printing::Test::useRealDialog(true);
    Report::Layout report = ListReport::layout();
    // An empty choice stands for a cancelled file dialog.
    FileDialogs::Test::choose(QString());
    QVERIFY(!ListReport::print(report, QStringLiteral("Vuvedi duvav"), numberedRows(2), nullptr));
    const QString chosen = QDir(sandbox.folder()).filePath(QStringLiteral("scelto.pdf"));
    QVERIFY(!QFileInfo::exists(chosen));
    FileDialogs::Test::choose(chosen);
    QVERIFY(ListReport::print(report, QStringLiteral("Vuvedi duvav"), numberedRows(2), nullptr));
    // The second print asked with this title and filter.
    QCOMPARE(FileDialogs::Test::lastTitle(), QStringLiteral("Stampa su file PDF"));
    QCOMPARE(FileDialogs::Test::lastFilter(), QStringLiteral("Documenti PDF (*.pdf)"));
    QVERIFY(pdfText(chosen).contains(QStringLiteral("Cod. R0002")));
#else
    // The real dialog offers printing to a PDF file, whatever queues the machine has (CUPS with
    // a default printer included, even one named "PDF"): choosing it and confirming prints to
    // the file. The file entry is known by what it does (it asks for a file name), not by a
    // name that a real queue may carry too.
    TestSandbox sandbox;
    PdfPrinting printing(sandbox.folder());
    Printing::Test::useRealDialog(true);
    bool seen = false;
    QStringList offered;
    QList<int> toFile;
    // The timer fires inside the print dialog's modal loop. It selects each non-empty entry and
    // records those that enable the file name field.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        seen = dialog != nullptr;
        if (!dialog)
            return;
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        // If either widget is missing, nothing is recorded and the size check below fails.
        if (printers && fileName) {
            for (int i = 0; i < printers->count(); ++i) {
                offered << printers->itemText(i);
                if (printers->itemText(i).isEmpty())
                    continue; // the separator before the file entry
                printers->setCurrentIndex(i);
                if (fileName->isEnabled())
                    toFile << i;
            }
            // The single file entry is selected before accepting, so the print goes to a file.
            if (!toFile.isEmpty())
                printers->setCurrentIndex(toFile.first());
        }
        dialog->accept();
    });
    Report::Layout report = ListReport::layout();
    QVERIFY(ListReport::print(report, QStringLiteral("Vuvedi duvav"), numberedRows(2), nullptr));
    QVERIFY(seen);
    // On failure, every offered entry is listed, joined by |.
    QVERIFY2(toFile.size() == 1, qPrintable(offered.join('|')));
    QCOMPARE(printing.files().size(), 1);
    QVERIFY(pdfText(printing.files().first()).contains(QStringLiteral("Cod. R0002")));
#endif
}

void TestReport::footerTimeInTheLongTimeFormat_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("footerTime");
    // Time-zone parts and the blanks next to them are dropped, whether trailing or leading.
    QTest::newRow("24 hours, zone") << "HH:mm:ss t"
                                    << "HH:mm:ss"
                                    << "09:03:07";
    QTest::newRow("12 hours, zone") << "h:mm:ss AP t"
                                    << "h:mm:ss AP"
                                    << "9:03:07 AM";
    QTest::newRow("zone first, dots") << "tttt HH.mm.ss"
                                      << "HH.mm.ss"
                                      << "09.03.07";
    // Quoted text survives and prints without its quotes.
    QTest::newRow("quoted text kept") << "HH:mm:ss 'tempo'"
                                      << "HH:mm:ss 'tempo'"
                                      << "09:03:07 tempo";
    // With no system format, "hh:mm:ss" is used.
    QTest::newRow("none given") << ""
                                << "hh:mm:ss"
                                << "09:03:07";
}

void TestReport::footerTimeInTheLongTimeFormat() {
    // The footer's time follows the system's long time format: hours, minutes and seconds.
    QFETCH(QString, system);
    QFETCH(QString, format);
    QFETCH(QString, footerTime);
    TestSandbox sandbox;
    QCOMPARE(DateSettings::longTimeFormatFrom(system), format);
    DateSettings::Test::setLongTimeFormat(format);
    // The date part is always dd/MM/yyyy, whatever the time format.
    const QString stamp = Report::printStamp(QDateTime(QDate(2025, 7, 5), QTime(9, 3, 7)));
    QCOMPARE(stamp.section(QStringLiteral(" alle ore "), 0, 0),
             QStringLiteral("Stampa eseguita in data 05/07/2025"));
    // The C locale pins the expected text regardless of the machine.
    QCOMPARE(QLocale::c().toString(QTime(9, 3, 7), format), footerTime);
    // The stamp itself follows the system locale, whose AM/PM text may differ.
    QCOMPARE(stamp.section(QStringLiteral(" alle ore "), 1),
             QLocale::system().toString(QTime(9, 3, 7), format));
}

void TestReport::onePageFormWithShapes() {
    // A one-page form of the kind the printed cards use: objects straight on the page.
    TestSandbox sandbox;
    PdfPrinting printing(sandbox.folder());
    // The helper leaves kind unset, so these objects are plain texts by default.
    auto text = [](const char* name, QRectF g, double size, bool bold, const char* t,
                   Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        Object o;
        o.name = QString::fromLatin1(name);
        o.geometry = g;
        o.fontSize = size;
        o.bold = bold;
        o.text = QString::fromUtf8(t);
        o.alignment = a;
        return o;
    };
    Object band;
    band.kind = Object::Kind::Rect;
    band.name = QStringLiteral("shpTitolo");
    band.geometry = QRectF(1, 1, 188, 6.6);
    band.fill = QColor(0xB0, 0xC4, 0xDE);
    Object box;
    box.kind = Object::Kind::Rect;
    box.name = QStringLiteral("shpCliente");
    box.geometry = QRectF(58, 12, 131, 6.6);
    box.frame = Qt::black;
    Object rule;
    rule.kind = Object::Kind::Line;
    rule.name = QStringLiteral("linFirma");
    rule.geometry = QRectF(2, 100, 71, 0);
    Report::Page page;
    // The page is laid out landscape and turned to portrait by setOrientation below.
    page.orientation = QPageLayout::Landscape; // the print step turns it to portrait
    page.objects = {band,
                    text("lblTitolo", QRectF(1, 1, 188, 6.6), 12, true, "MODULO RITIRO MEZZI",
                         Qt::AlignHCenter | Qt::AlignVCenter),
                    text("lblCliente", QRectF(2, 12, 53.8, 6.6), 12, false, "CLIENTE:"),
                    box,
                    text("txtPersonaRit", QRectF(59, 12, 127.8, 6.6), 12, true, "Nome richiedente"),
                    rule};
    Report::Layout form(QStringLiteral("Modulo Ritiro Mezzi"), page);
    form.setOrientation(QPageLayout::Portrait);
    // setText replaces the placeholder "Nome richiedente" before printing.
    form.setText(QStringLiteral("txtPersonaRit"), QStringLiteral("Mario Rossi"));
    QVERIFY(form.printToDefault(nullptr));
    QCOMPARE(form.preparedPages().size(), size_t(1));
    const QStringList pages = pdfPages(printing.files().first());
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages[0].contains(QStringLiteral("MODULO RITIRO MEZZI")));
    // The label and the value are separate objects on one row, so any whitespace between them is
    // allowed.
    QRegularExpression row(QStringLiteral("CLIENTE:\\s+Mario Rossi"));
    QVERIFY(pages[0].contains(row));
    QVERIFY(!pages[0].contains(QStringLiteral("Nome richiedente")));
    // Setting text on an object the page lacks raises ReportError.
    QVERIFY_THROWS_EXCEPTION(Report::ReportError, form.setText(QStringLiteral("txtDataRit"), {}));
}

// A table of row bands under a header band: every page the rows reach starts with the header;
// a heading kept with the header and its first row moves with them rather than end a page.
void TestReport::tableHeaderRepeatsAndHeadingsStayWithTheirTable() {
    Report::Page page;
    page.margins = QMarginsF(10, 10, 10, 10); // 277 mm of bands a page
    auto band = [](const QString& name, double height, bool keep = false,
                   const QString& header = QString()) {
        Object o;
        o.name = name;
        o.geometry = QRectF(0, 0, 50, height);
        o.text = name;
        // Plain bands that may not split, each holding one text object named after the band.
        Band b{name, Band::Kind::Plain, height, false, {o}};
        b.keepWithNext = keep;
        b.header = header;
        return b;
    };
    // 277 − 265 leaves 12 mm on the first page.
    page.bands.push_back(band(QStringLiteral("Sopra"), 265));
    // Titolo keeps with Intestazione, and Intestazione with the first row: a 9 + 5 + 5 = 19 mm
    // chain that moves as one.
    page.bands.push_back(band(QStringLiteral("Titolo"), 9, true));
    page.bands.push_back(band(QStringLiteral("Intestazione"), 5, true));
    for (int r = 1; r <= 70; ++r)
        page.bands.push_back(
            band(QStringLiteral("Riga%1").arg(r), 5, false, QStringLiteral("Intestazione")));
    Report::Layout report(QStringLiteral("Tabella"), page);
    report.prepare();
    const auto& pages = report.preparedPages();
    // 12 mm left on the first page: too little for heading, header and first row (19 mm).
    QCOMPARE(pages[0].items.size(), size_t(1));
    QCOMPARE(pages[1].items[0].object.name, QStringLiteral("Titolo"));
    QCOMPARE(pages[1].items[1].object.name, QStringLiteral("Intestazione"));
    QCOMPARE(pages[1].items[2].object.name, QStringLiteral("Riga1"));
    // Page 2: 277 - 9 - 5 = 263 mm, 52 rows; page 3 starts with the header again.
    QCOMPARE(pages.size(), size_t(3));
    // 263 / 5 = 52.6, so 52 whole rows.
    QCOMPARE(pages[1].items.size(), size_t(2 + 52));
    QCOMPARE(pages[2].items[0].object.name, QStringLiteral("Intestazione"));
    QCOMPARE(pages[2].items[0].origin, QPointF(10, 10));
    QCOMPARE(pages[2].items[1].object.name, QStringLiteral("Riga53"));
    // The header at the margin, then Riga53 one 5 mm row below it.
    QCOMPARE(pages[2].items[1].origin, QPointF(10, 15));
    // 70 − 52 = 18 rows remain.
    QCOMPARE(pages[2].items.size(), size_t(1 + 18));
    // Rows that fill a page to its foot: the next page starts with the header all the same.
    Report::Page exact;
    exact.margins = page.margins;
    exact.bands.push_back(band(QStringLiteral("Intestazione"), 7, true));
    for (int r = 1; r <= 30; ++r)
        exact.bands.push_back(
            band(QStringLiteral("Riga%1").arg(r), 10, false, QStringLiteral("Intestazione")));
    Report::Layout full(QStringLiteral("Piena"), exact);
    full.prepare();
    QCOMPARE(full.preparedPages()[0].items.size(), size_t(1 + 27)); // 7 + 27 x 10 = 277 mm
    QCOMPARE(full.preparedPages()[1].items[0].object.name, QStringLiteral("Intestazione"));
    // The page was filled exactly, yet the header still opens the next page, followed by Riga28.
    QCOMPARE(full.preparedPages()[1].items[1].object.name, QStringLiteral("Riga28"));
    // Naming a band the layout lacks is an error of the layout.
    page.bands.back().header = QStringLiteral("Nessuna");
    // The 275 mm band pushes the last row onto a new page, so its header must be found there.
    page.bands.insert(page.bands.end() - 1, band(QStringLiteral("Lunga"), 275));
    Report::Layout broken(QStringLiteral("Rotta"), page);
    QVERIFY_THROWS_EXCEPTION(Report::ReportError, broken.prepare());
}

// A drawing draws itself in the printer's pixels; "%1 di %2" numbers the pages.
void TestReport::drawingsAndPageNumbersAtThePrintersResolution() {
    TestSandbox sandbox;
    PdfPrinting printing(sandbox.folder());
    Report::Page page;
    QList<QRectF> drawn;
    Object drawing;
    drawing.kind = Object::Kind::Drawing;
    drawing.name = QStringLiteral("grfProva");
    drawing.geometry = QRectF(0, 0, 100, 50);
    // The callback records the rectangle it is given, in device pixels, and fills it.
    drawing.draw = [&drawn](QPainter& painter, const QRectF& pixels) {
        drawn.append(pixels);
        painter.fillRect(pixels, Qt::blue);
    };
    Object number;
    number.name = QStringLiteral("txtPagina");
    number.geometry = QRectF(0, 270, 80, 5);
    number.text = QStringLiteral("Pagina %1 di %2");
    // %1 becomes the page number and %2 the page count.
    number.numbered = true;
    page.objects = {number};
    // Two 200 mm bands that may not split land on separate pages, so the drawing runs twice.
    page.bands = {Band{QStringLiteral("Grafico"), Band::Kind::Plain, 200, false, {drawing}},
                  Band{QStringLiteral("Altro"), Band::Kind::Plain, 200, false, {drawing}}};
    Report::Layout report(QStringLiteral("Grafici"), page);
    QVERIFY(report.print(nullptr));
    QCOMPARE(drawn.size(), 2);
    // 1200 dpi is about 47.24 px a millimetre, so 100 mm is about 4724 px.
    const double dpmm = 1200 / 25.4; // a high-resolution printer
    QCOMPARE(drawn[0].size(), QSizeF(100 * dpmm, 50 * dpmm));
    // The drawing starts at the 10 mm margins.
    QCOMPARE(drawn[0].topLeft(), QPointF(10 * dpmm, 10 * dpmm));
    const QStringList pages = pdfPages(printing.files().first());
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QStringLiteral("Pagina 1 di 2")));
    QVERIFY(pages[1].contains(QStringLiteral("Pagina 2 di 2")));
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
