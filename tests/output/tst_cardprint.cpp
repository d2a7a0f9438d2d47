// The printed card and the pick-up and return forms: their layouts, and the pages printed from
// the real screens, read back from the PDF files.
#include "FleetFixtures.h"
#include "ModalHelpers.h"
#include "PrintFixtures.h"
#include "TestSupport.h"

#include "app/Clock.h"
#include "app/Messages.h"
#include "app/Screens.h"
#include "fleet/TfrmSchedario_Chiavi.h"
#include "output/TfrmStampaScheda.h"
#include "output/report/CardReports.h"
#include "rentals/TfrmRiconsegne.h"
#include "rentals/TfrmRitiri.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {

// One word of a printed page and its box, in millimetres from the paper's top-left corner.
struct Word {
    QString text;
    QRectF box;
};

QList<Word> pdfWords(const QString& pdf) {
    // Runs pdftotext with -bbox, writing to standard output ("-"), and scans the returned markup
    // for word elements. Coordinates come in PDF points and are scaled to millimetres. Only the
    // &apos; and &amp; entities are turned back into characters; any other entity stays as
    // written.
    const QString html = QString::fromUtf8(HostTool::run(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    // Built once and reused by every call. Groups 1 to 4 capture xMin, yMin, xMax and yMax, and
    // group 5 captures the word's text.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // One point is 1/72 inch and one inch is 25.4 mm, so 72 pt becomes 25.4 mm and 10 pt becomes
    // about 3.53 mm.
    constexpr double mm = 25.4 / 72.0;
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF topLeft(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm);
        const QPointF bottomRight(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm);
        words.append({text, QRectF(topLeft, bottomRight)});
    }
    return words;
}

// The words whose middle lies within 1.5 mm of `middle` (mm from the paper's top), left to right.
QString lineAt(const QList<Word>& words, double middle) {
    // A word counts as on the line when its vertical centre is less than 1.5 mm from `middle`. The
    // tests pass a box's top plus half its height, for example 10 + 12 + 3.3 for the first form
    // row.
    QList<Word> on;
    for (const Word& w : words)
        if (std::abs(w.box.center().y() - middle) < 1.5)
            on.append(w);
    // Sorting by left edge rebuilds reading order, because pdftotext's word order is not relied
    // on. The words are then joined with single spaces, so spacing inside the PDF never shows in
    // the result.
    std::sort(on.begin(), on.end(),
              [](const Word& a, const Word& b) { return a.box.left() < b.box.left(); });
    QStringList texts;
    for (const Word& w : on)
        texts << w.text;
    return texts.join(QLatin1Char(' '));
}

// Returns the first word whose text matches exactly, or nullptr when there is none. The pointer
// points into `words`, so it is valid only while that list lives and is unchanged.
const Word* findWord(const QList<Word>& words, const QString& text) {
    for (const Word& w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

// The printed page as a picture at 100 dpi.
QImage pdfImage(const QString& pdf) {
    // pdftoppm with -singlefile writes exactly one PNG named after `base` plus ".png". If nothing
    // is written, the returned image is null, which callers check with isNull().
    const QString base = pdf + QStringLiteral("-page");
    HostTool::run(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                   QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

// The colour at a point given in millimetres from the paper's top-left corner.
QColor colourAt(const QImage& page, double xMm, double yMm) {
    // Converts millimetres to pixels at 100 dpi: mm / 25.4 gives inches, times 100 gives pixels,
    // truncated. For example, 25.4 mm maps to pixel 100 and 10 mm to pixel 39.
    return page.pixelColor(int(xMm / 25.4 * 100), int(yMm / 25.4 * 100));
}

// Two colours match when each of red, green and blue differs by at most 23, which tolerates small
// rendering differences in the filled bands.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
           std::abs(a.blue() - b.blue()) < 24;
}

// Lightness runs from 0 to 255, so this means the darker half.
bool dark(const QColor& c) {
    return c.lightness() < 128;
}

// Whether anything is drawn in the area (millimetres from the paper's top-left corner).
bool inked(const QImage& page, const QRectF& mm) {
    // Steps of 0.1 mm are about 0.39 px at 100 dpi, so every pixel in the area is sampled at least
    // once. The threshold of 160 is looser than dark(), so light anti-aliased edges also count as
    // ink.
    for (double y = mm.top(); y <= mm.bottom(); y += 0.1)
        for (double x = mm.left(); x <= mm.right(); x += 0.1)
            if (colourAt(page, x, y).lightness() < 160)
                return true;
    return false;
}

// findChild searches the whole widget tree by objectName and returns nullptr when no child of that
// type has the name.
QLineEdit* edit(QWidget* w, const char* name) {
    return w->findChild<QLineEdit*>(QString::fromLatin1(name));
}
QComboBox* combo(QWidget* w, const char* name) {
    return w->findChild<QComboBox*>(QString::fromLatin1(name));
}
QPushButton* button(QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Pages start 10 mm from the paper's edges.
constexpr double kMargin = 10;

// A fleet card with every field the card sheet prints filled with distinctive text. The location
// and the required documents are not set here, so they are whatever fleetCard gives.
TScheda sampleCard() {
    TScheda c = fleetCard(QStringLiteral("JS-04"), QStringLiteral("Moto d'acqua"),
                          QStringLiteral("80 € l'ora"));
    c.Duplicati = QStringLiteral("2 posti, 110 CV");
    c.Responsabile = QStringLiteral("Giubbotti salvagente");
    c.Recapiti = QStringLiteral("Patente nautica");
    c.Note = QStringLiteral("Tagliando a maggio");
    return c;
}

} // namespace

// Checks the three print layouts object by object, then prints them from the real screens into PDF
// files and reads those files back as words and as pixels.
class TestCardPrint : public QObject {
    Q_OBJECT

    TestSandbox* box = nullptr;
    // Collects each printed page as a PDF file in the sandbox folder; files() lists them in order.
    PdfPrinting* pdf = nullptr;

    // Presses "Stampa" on the print screen of type T opened by `press`; true when it closed.
    template <typename T> bool printFrom(QPushButton* press) {
        // Set by the handler while the print screen is still open and read only after the press
        // returns.
        bool closed = false;
        // The handler is registered before the press, because the press opens the screen modally
        // and returns only after the screen has closed.
        whenModal<T>([&](T* screen) {
            button(screen, "btnStampa")->click();
            // Checked right after "Stampa", while still inside the handler: a screen that stays
            // open after printing fails the test.
            closed = !screen->isVisible();
        });
        press->click();
        return closed;
    }

private slots:
    // Every test gets a fresh sandbox, a fresh PDF capture and freshly created screens. The clock
    // is fixed, so footers print a known time unless a test sets its own; the card sheet test
    // relies on this one.
    void init() {
        box = new TestSandbox;
        pdf = new PdfPrinting(box->folder());
        Screens::createAll();
        Clock::setFixed(QDateTime(QDate(2026, 12, 10), QTime(9, 30, 15)));
    }

    // Tears down in reverse order of init(), so the screens go before the printing capture and the
    // sandbox they use.
    void cleanup() {
        Screens::destroyAll();
        delete pdf;
        delete box;
    }

    // The page and the shared bands of the three layouts.
    void pagesAndBands_data() {
        // `which` indexes the layouts array in pagesAndBands: 0 is the card sheet, 1 the pick-up
        // form and 2 the return form.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRectF>("titleBand");
        QTest::addColumn<double>("titleSize");
        QTest::addColumn<bool>("titleBold");
        QTest::addColumn<double>("footerTop");
        QTest::newRow("card") << 0 << "Scheda Mezzo"
                              << "SCHEDA MEZZO" << QRectF(1, 1, 188, 5.8) << 9.0 << false << 58.0;
        QTest::newRow("pick-up") << 1 << "Modulo Ritiro Mezzi"
                                 << "MODULO RITIRO MEZZI" << QRectF(1, 1, 188, 6.6) << 12.0 << true
                                 << 106.0;
        QTest::newRow("return") << 2 << "Modulo Riconsegna Mezzi"
                                << "MODULO RICONSEGNA MEZZI" << QRectF(1, 1, 188, 6.6) << 12.0
                                << true << 106.0;
    }

    void pagesAndBands() {
        QFETCH(int, which);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QRectF, titleBand);
        QFETCH(double, titleSize);
        QFETCH(bool, titleBold);
        QFETCH(double, footerTop);
        // Each row builds all three layouts and checks only the one it selects.
        Report::Layout layouts[] = {CardReports::schedaMezzo(), CardReports::moduloRitiro(),
                                    CardReports::moduloRiconsegna()};
        Report::Layout& l = layouts[which];
        QCOMPARE(l.name(), name);
        QCOMPARE(l.page().size, QSizeF(210, 297));
        QCOMPARE(l.page().orientation, QPageLayout::Portrait);
        QCOMPARE(l.page().margins, QMarginsF(10, 10, 10, 10));
        // No bands at all: every object sits directly on the page, so its geometry is in
        // millimetres from the top-left corner of the margins.
        QVERIFY(l.page().bands.empty());

        bool titleFound = false, bandFound = false, footerBandFound = false;
        for (const Report::Object& o : l.page().objects) {
            if (o.kind == Report::Object::Kind::Text) {
                QCOMPARE(o.fontFamily, QStringLiteral("Arial"));
                // Every text object is a single line, which matches printed values being cut
                // rather than wrapped.
                QVERIFY(!o.text.contains(QLatin1Char('\n')));
            }
            // Bands are told apart by geometry alone. The card's title band is 5.8 mm high and the
            // forms' bands are 6.6 mm.
            if (o.kind == Report::Object::Kind::Rect && o.geometry == titleBand) {
                QCOMPARE(o.fill, QColor(0xB0, 0xC4, 0xDE)); // light steel blue
                bandFound = true;
            }
            // The footer band is always 5.8 mm high. It starts at 58 mm on the card sheet and at
            // 106 mm on the forms.
            if (o.kind == Report::Object::Kind::Rect &&
                o.geometry == QRectF(1, footerTop, 188, 5.8)) {
                QCOMPARE(o.fill, QColor(0xFF, 0xD7, 0x00)); // gold
                footerBandFound = true;
            }
            // The title is found by its exact text, since it has no object name to look it up by.
            if (o.kind == Report::Object::Kind::Text && o.text == title) {
                QCOMPARE(o.fontSize, titleSize);
                QCOMPARE(o.bold, titleBold);
                QVERIFY(o.alignment & Qt::AlignHCenter);
                titleFound = true;
            }
        }
        QVERIFY(titleFound && bandFound && footerBandFound);
        const Report::Object& calce = l.object(QStringLiteral("txtCalce"));
        // The footer text sits 1 mm inside its band on every side: 1 + 1 = 2 from the left, and
        // 188 - 2.2 = 185.8 wide.
        QCOMPARE(calce.geometry, QRectF(2, footerTop + 1, 185.8, 4.2));
        QCOMPARE(calce.fontSize, 8.0);
        QVERIFY(calce.alignment & Qt::AlignHCenter);
    }

    // Every row of the two forms: label, outlined box and value, to 0.1 mm.
    void formRows_data() {
        QTest::addColumn<bool>("ritiro");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("designText");
        // Each entry holds the label text, the value object's name, and the placeholder text the
        // value carries in the layout.
        const char* pickUp[][3] = {{"CLIENTE:", "txtPersonaRit", "Nome richiedente"},
                                   {"DATA RITIRO:", "txtDataRit", "GG/MM/AAAA"},
                                   {"ORA RITIRO:", "txtOraRit", "hh:mm"},
                                   {"CODICE ID:", "txtCodice", "Codice identificativo"},
                                   {"TIPO MEZZO:", "txtTipo", "Tipo mezzo"},
                                   {"TARIFFA NOLEGGIO:", "txtUtilizzo", "Tariffa noleggio"}};
        const char* giveBack[][3] = {{"CLIENTE:", "txtPersonaRic", "Nome restitutore"},
                                     {"DATA RICONSEGNA:", "txtDataRic", "GG/MM/AAAA"},
                                     {"ORA RICONSEGNA:", "txtOraRic", "hh:mm"},
                                     {"CODICE ID:", "txtCodice", "Codice identificativo"},
                                     {"TIPO MEZZO:", "txtTipo", "Tipo mezzo"},
                                     {"TARIFFA NOLEGGIO:", "txtUtilizzo", "Tariffa noleggio"}};
        // Gives 12 rows, named "pick-up 1" to "pick-up 6" and "return 1" to "return 6".
        for (int r = 0; r < 6; ++r) {
            QTest::addRow("pick-up %d", r + 1)
                << true << r << pickUp[r][0] << pickUp[r][1] << pickUp[r][2];
            QTest::addRow("return %d", r + 1)
                << false << r << giveBack[r][0] << giveBack[r][1] << giveBack[r][2];
        }
    }

    void formRows() {
        QFETCH(bool, ritiro);
        QFETCH(int, row);
        QFETCH(QString, label);
        QFETCH(QString, value);
        QFETCH(QString, designText);
        Report::Layout l = ritiro ? CardReports::moduloRitiro() : CardReports::moduloRiconsegna();
        // Form rows are 10 mm apart from 12 mm: row 0 is at 12, row 5 at 62.
        const double top = 12.0 + 10.0 * row;
        const Report::Object* labelObject = nullptr;
        const Report::Object* boxObject = nullptr;
        for (const Report::Object& o : l.page().objects) {
            if (o.kind == Report::Object::Kind::Text && o.text == label)
                labelObject = &o;
            // The box is matched by its top alone. No other rectangle starts at 12 to 62 mm, since
            // the title band starts at 1 and the footer at 106. If several matched, the last one
            // would be kept.
            if (o.kind == Report::Object::Kind::Rect && o.geometry.top() == top)
                boxObject = &o;
        }
        QVERIFY(labelObject && boxObject);
        // Labels are 53.8 mm wide on the pick-up form and 53.0 on the return form, matching the
        // return boxes starting 1 mm further left.
        QCOMPARE(labelObject->geometry, QRectF(2, top, ritiro ? 53.8 : 53.0, 6.6));
        QCOMPARE(labelObject->fontSize, 12.0);
        QVERIFY(!labelObject->bold);
        QVERIFY(labelObject->alignment & Qt::AlignVCenter);

        QCOMPARE(boxObject->geometry,
                 ritiro ? QRectF(58, top, 131, 6.6) : QRectF(57, top, 132, 6.6));
        // Outlined but not filled: a frame colour is set and the fill colour is invalid.
        QVERIFY(boxObject->frame.isValid());
        QVERIFY(!boxObject->fill.isValid());

        const Report::Object& v = l.object(value);
        // Values start 1 mm inside their box, at 59 on the pick-up form against a box at 58, and
        // at 58 against 57 on the return form.
        QCOMPARE(v.geometry, QRectF(ritiro ? 59 : 58, top, 127.8, 6.6));
        QCOMPARE(v.fontSize, 12.0);
        QVERIFY(v.bold);
        QVERIFY(v.alignment & Qt::AlignVCenter);
        QCOMPARE(v.text, designText);
    }

    void formSignatures() {
        for (const Report::Layout& l :
             {CardReports::moduloRitiro(), CardReports::moduloRiconsegna()}) {
            QList<QRectF> captions, lines;
            // The captions are matched by text whatever their kind, and the lines by kind. Both
            // lists keep object order, so the comparisons below also check left before right.
            for (const Report::Object& o : l.page().objects) {
                if (o.text == QStringLiteral("FIRMA DEL RESPONSABILE") ||
                    o.text == QStringLiteral("FIRMA DEL CLIENTE")) {
                    QCOMPARE(o.fontSize, 10.0);
                    QVERIFY(o.alignment & Qt::AlignHCenter);
                    captions << o.geometry;
                }
                if (o.kind == Report::Object::Kind::Line)
                    lines << o.geometry;
            }
            QCOMPARE(captions, QList<QRectF>({QRectF(2, 80, 71, 6.6), QRectF(118, 80, 71, 6.6)}));
            // Signature lines have zero height and run 71 mm wide at 100 mm, 20 mm below the
            // captions' tops.
            QCOMPARE(lines, QList<QRectF>({QRectF(2, 100, 71, 0), QRectF(118, 100, 71, 0)}));
        }
    }

    void cardSheetRows() {
        Report::Layout l = CardReports::schedaMezzo();
        const QStringList labels = {"Codice identificativo:",  "Tipo mezzo:",
                                    "Tariffa noleggio:",       "Stato attuale:",
                                    "Caratteristiche mezzo:",  "Ubicazione:",
                                    "Accessori in dotazione:", "Requisiti per noleggio:",
                                    "Documenti richiesti:",    "Note:"};
        const QStringList values = {"txtCodice",    "txtTipo",  "txtUtilizzo",     "txtStato",
                                    "txtDuplicati", "txtLuogo", "txtResponsabile", "txtRecapiti",
                                    "txtPersone",   "txtNote"};
        QList<double> rowTops;
        QList<QRectF> rules;
        for (const Report::Object& o : l.page().objects) {
            // Row boxes are the only rectangles 4.6 mm high; the title and footer bands are 5.8
            // mm.
            if (o.kind == Report::Object::Kind::Rect && o.geometry.height() == 4.6) {
                QCOMPARE(o.geometry.left(), 1.0);
                QCOMPARE(o.geometry.width(), 188.0);
                QVERIFY(o.frame.isValid());
                rowTops << o.geometry.top();
            }
            if (o.kind == Report::Object::Kind::Line)
                rules << o.geometry;
        }
        QCOMPARE(rowTops, QList<double>({7, 12, 17, 22, 27, 32, 37, 42, 47, 52}));
        // A single vertical rule at 42 mm runs from the first row's top, 7 mm, to 56.6 mm, the
        // last row's bottom.
        QCOMPARE(rules, QList<QRectF>({QRectF(42, 7, 0, 49.6)}));
        for (int r = 0; r < 10; ++r) {
            // Card rows are 5 mm apart from 7 mm, so the tenth row is at 52. Both label and value
            // sit 0.5 mm below the row's top.
            const double top = 7 + 5 * r;
            bool labelFound = false;
            for (const Report::Object& o : l.page().objects)
                if (o.kind == Report::Object::Kind::Text && o.text == labels[r]) {
                    QCOMPARE(o.geometry.topLeft(), QPointF(2, top + 0.5));
                    QCOMPARE(o.geometry.width(), 37.8);
                    QCOMPARE(o.fontSize, 7.0);
                    labelFound = true;
                }
            // The failure message names the label that was not found.
            QVERIFY2(labelFound, qPrintable(labels[r]));
            const Report::Object& v = l.object(values[r]);
            QCOMPARE(v.geometry.topLeft(), QPointF(44, top + 0.5));
            QCOMPARE(v.geometry.width(), 144.0);
            QCOMPARE(v.fontSize, 7.0);
            // Unlike the forms, the card sheet's value objects carry no placeholder text.
            QVERIFY(v.text.isEmpty());
        }
    }

    // The pick-up form printed before applying: the customer still empty, the date and time
    // the screen shows, the month by name.
    void pickUpFormFromTheScreen() {
        // The fleet holds only the sample card, which becomes record 1 of the file.
        writeFleet({sampleCard()});
        // Replaces the clock that init() set, so the form's date and time and its footer come from
        // this time.
        Clock::setFixed(QDateTime(QDate(2025, 7, 5), QTime(14, 7, 42)));
        frmRitiri->showScreen();
        {
            FleetFile f;
            f.openForWriting();
            // The block destroys the fleet file before anything prints.
            frmRitiri->putCard(f.readAt(1), 1);
        }
        // Snapshot of the fleet file, to show that printing writes nothing to it.
        const QByteArray fleetBefore = box->readBytes(QStringLiteral("Vuvedi_Duvav.pro"));
        QPoint screenCentre, callerCentre;
        whenModal<TfrmStampaScheda_Ritiro>([&](TfrmStampaScheda_Ritiro* screen) {
            // The title begins with a space, and it is compared exactly.
            QCOMPARE(screen->windowTitle(), QStringLiteral(" Stampa scheda"));
            // Equal minimum and maximum sizes mean the print screen cannot be resized.
            QVERIFY(screen->minimumSize() == screen->maximumSize());
            QCOMPARE(button(screen, "btnAnnulla")->text(), QStringLiteral("Annulla"));
            screenCentre = screen->geometry().center();
            callerCentre = frmRitiri->geometry().center();
            button(screen, "btnStampa")->click();
            QVERIFY(!screen->isVisible());
        });
        button(frmRitiri, "btnStampa")->click();
        // The print screen opens centred on the calling screen, within 6 pixels counted as x plus
        // y.
        QVERIFY((screenCentre - callerCentre).manhattanLength() < 6);
        QCOMPARE(Msg::Test::shown().size(), 0);
        QCOMPARE(pdf->files().size(), 1);
        QCOMPARE(box->readBytes(QStringLiteral("Vuvedi_Duvav.pro")), fleetBefore);

        const QList<Word> words = pdfWords(pdf->files().first());
        const double top = kMargin;
        // Every expected middle is the margin plus the layout top plus half the object's height:
        // 6.6 / 2 = 3.3 for form rows, 4.2 / 2 = 2.1 for the footer text.
        QCOMPARE(lineAt(words, top + 1 + 3.3), QStringLiteral("MODULO RITIRO MEZZI"));
        QCOMPARE(lineAt(words, top + 12 + 3.3), QStringLiteral("CLIENTE:"));
        // The date prints with the month as a word, while the footer below prints it as digits.
        QCOMPARE(lineAt(words, top + 22 + 3.3), QStringLiteral("DATA RITIRO: 05 Luglio 2025"));
        QCOMPARE(lineAt(words, top + 32 + 3.3), QStringLiteral("ORA RITIRO: 14:07"));
        QCOMPARE(lineAt(words, top + 42 + 3.3), QStringLiteral("CODICE ID: JS-04"));
        QCOMPARE(lineAt(words, top + 52 + 3.3), QStringLiteral("TIPO MEZZO: Moto d'acqua"));
        QCOMPARE(lineAt(words, top + 62 + 3.3), QStringLiteral("TARIFFA NOLEGGIO: 80 € l'ora"));
        QCOMPARE(lineAt(words, top + 80 + 3.3),
                 QStringLiteral("FIRMA DEL RESPONSABILE FIRMA DEL CLIENTE"));
        // Seconds appear only in the footer; the row's time shows hours and minutes only.
        QCOMPARE(lineAt(words, top + 107 + 2.1),
                 QStringLiteral("Stampa eseguita in data 05/07/2025 alle ore 14:07:42"));
        // The layout's placeholder "Nome richiedente" is replaced even though the customer field
        // is empty.
        QVERIFY(!findWord(words, QStringLiteral("richiedente")));

        // Labels from 2 mm, values from 59 mm, the title centred on the band.
        QVERIFY(std::abs(findWord(words, QStringLiteral("CLIENTE:"))->box.left() - 12) < 0.8);
        // The values' left edge, 69 mm, is the 10 mm margin plus the 59 mm value column.
        QVERIFY(std::abs(findWord(words, QStringLiteral("05"))->box.left() - 69) < 0.8);
        QVERIFY(std::abs(findWord(words, QStringLiteral("JS-04"))->box.left() - 69) < 0.8);
        const QRectF titleLeft = findWord(words, QStringLiteral("MODULO"))->box;
        const QRectF titleRight = findWord(words, QStringLiteral("MEZZI"))->box;
        // The band spans 1 to 189 mm in the layout, so its centre is 95 mm, and 10 + 95 = 105 mm
        // is half of the 210 mm page.
        QVERIFY(std::abs((titleLeft.left() + titleRight.right()) / 2 - (top + 95)) < 1);
        const Word* clienteCaption = findWord(words, QStringLiteral("RESPONSABILE"));
        // The left caption must end inside its 2 to 73 mm box.
        QVERIFY(clienteCaption->box.right() < top + 73);

        // The bands, the boxes and the signature lines where the layout puts them.
        const QImage page = pdfImage(pdf->files().first());
        QVERIFY(!page.isNull());
        // Every colour probe uses layout millimetres plus the 10 mm margin on both axes.
        QVERIFY(near(colourAt(page, top + 4, top + 4), QColor(0xB0, 0xC4, 0xDE)));
        QVERIFY(near(colourAt(page, top + 4, top + 109), QColor(0xFF, 0xD7, 0x00)));
        // At 113 mm the point is past the footer band, which ends at 111.8 mm, so the paper shows
        // white.
        QVERIFY(near(colourAt(page, top + 4, top + 113), Qt::white));
        QVERIFY(dark(colourAt(page, top + 58, top + 15)));   // left edge of the customer box
        QVERIFY(dark(colourAt(page, top + 100, top + 12)));  // its top edge
        QVERIFY(!dark(colourAt(page, top + 100, top + 15))); // an empty value
        QVERIFY(dark(colourAt(page, top + 40, top + 100)));  // the signature lines
        QVERIFY(dark(colourAt(page, top + 150, top + 100)));
        // At 95 mm the point falls in the gap between the two lines, which end at 73 and start at
        // 118.
        QVERIFY(!dark(colourAt(page, top + 95, top + 100)));
    }

    // The return form prints what the screen shows now, not what the card holds.
    void returnFormPrintsUnsavedValues() {
        TScheda out = sampleCard();
        // A status showing the vehicle as taken out.
        out.Stato = QStringLiteral("Ritirato da Anna Bianchi in data 05/07/2025 alle ore 14:07");
        writeFleet({out});
        Clock::setFixed(QDateTime(QDate(2025, 7, 5), QTime(18, 45, 3)));
        frmRiconsegne->showScreen();
        {
            FleetFile f;
            f.openForWriting();
            frmRiconsegne->putCard(f.readAt(1), 1);
        }
        // The padding is not printed: the expected line and the left-edge check both show the name
        // starting at the value's left edge.
        edit(frmRiconsegne, "txtPersonaRic")->setText(QStringLiteral("  Marco Rossi  "));
        // Day and minutes are edited and not saved. The printed date and time take them, while the
        // hour, 18, still comes from the screen's own time.
        combo(frmRiconsegne, "txtGiornoRic")->setEditText(QStringLiteral("06"));
        combo(frmRiconsegne, "txtMinutiRic")->setEditText(QStringLiteral("30"));

        // The return screen's own "Stampa" opens its print screen, and printFrom presses "Stampa"
        // on that one.
        QVERIFY(printFrom<TfrmStampaScheda_Riconsegna>(button(frmRiconsegne, "btnStampa")));
        QCOMPARE(pdf->files().size(), 1);
        const QList<Word> words = pdfWords(pdf->files().first());
        const double top = kMargin;
        QCOMPARE(lineAt(words, top + 1 + 3.3), QStringLiteral("MODULO RICONSEGNA MEZZI"));
        QCOMPARE(lineAt(words, top + 12 + 3.3), QStringLiteral("CLIENTE: Marco Rossi"));
        QCOMPARE(lineAt(words, top + 22 + 3.3), QStringLiteral("DATA RICONSEGNA: 06 Luglio 2025"));
        QCOMPARE(lineAt(words, top + 32 + 3.3), QStringLiteral("ORA RICONSEGNA: 18:30"));
        QCOMPARE(lineAt(words, top + 42 + 3.3), QStringLiteral("CODICE ID: JS-04"));
        QCOMPARE(lineAt(words, top + 107 + 2.1),
                 QStringLiteral("Stampa eseguita in data 05/07/2025 alle ore 18:45:03"));
        // Return values start 1 mm further left than the pick-up form's.
        QVERIFY(std::abs(findWord(words, QStringLiteral("Marco"))->box.left() - 68) < 0.8);
        const QImage page = pdfImage(pdf->files().first());
        // The return form's box edge at 57 mm is drawn.
        QVERIFY(dark(colourAt(page, top + 57, top + 15)));
        // Just inside the box's top-left corner, where neither the frame nor any text is drawn.
        QVERIFY(!dark(colourAt(page, top + 58.5, top + 12.8)));
    }

    // The card sheet from the fleet card screen while a card is being edited.
    void cardSheetPrintsTheEditedCard() {
        writeFleet({sampleCard()});
        frmSchedario_Chiavi->showScreen();
        // Shows the first card, so the screen holds record 1 before any edit.
        button(frmSchedario_Chiavi, "cmdPrimo")->click();
        QCOMPARE(frmSchedario_Chiavi->txtCodice->text(), QStringLiteral("JS-04"));
        // Taken before the edits, to show that printing neither saves them nor writes the fleet in
        // any other way.
        const QByteArray fleetBefore = box->readBytes(QStringLiteral("Vuvedi_Duvav.pro"));
        frmSchedario_Chiavi->txtNote->setText(QStringLiteral("Elica da sostituire   "));
        // 300 characters, far wider than the 144 mm value box.
        frmSchedario_Chiavi->txtStato->setText(QString(300, QLatin1Char('W')));

        // The fleet card screen exposes its print button as the member cmdStampa, rather than
        // having it looked up by name.
        QVERIFY(printFrom<TfrmStampaScheda_Chiave>(frmSchedario_Chiavi->cmdStampa));
        QCOMPARE(Msg::Test::shown().size(), 0);
        QCOMPARE(box->readBytes(QStringLiteral("Vuvedi_Duvav.pro")), fleetBefore);
        QCOMPARE(pdf->files().size(), 1);

        const QList<Word> words = pdfWords(pdf->files().first());
        const double top = kMargin;
        // The location and required-documents lines are not set by sampleCard, so they show
        // fleetCard's values. The note appears without its trailing spaces because lineAt joins
        // words with single spaces.
        const QStringList expected = {"Codice identificativo: JS-04",
                                      "Tipo mezzo: Moto d'acqua",
                                      "Tariffa noleggio: 80 € l'ora",
                                      "Stato attuale: " + QString(300, QLatin1Char('W')),
                                      "Caratteristiche mezzo: 2 posti, 110 CV",
                                      "Ubicazione: Pontile nord",
                                      "Accessori in dotazione: Giubbotti salvagente",
                                      "Requisiti per noleggio: Patente nautica",
                                      "Documenti richiesti: Carta d'identità",
                                      "Note: Elica da sostituire"};
        // The card's title band is 5.8 mm high, so its middle is 1 + 2.9 mm.
        QCOMPARE(lineAt(words, top + 1 + 2.9), QStringLiteral("SCHEDA MEZZO"));
        for (int r = 0; r < 10; ++r) {
            // Row boxes are 4.6 mm high, so a row's middle is its top plus 2.3 mm.
            const QString line = lineAt(words, top + 7 + 5 * r + 2.3);
            if (r == 3) {
                // Too long for its box: cut at the box's edge, never wrapped.
                QVERIFY(line.startsWith(QStringLiteral("Stato attuale: WWW")));
                QVERIFY(line.size() < expected[r].size());
                // "Stato attuale: " is 15 characters, so mid(15) is the run of W's. That run must
                // start at the value column, 44 + 10 = 54 mm, with up to 1 mm of slack.
                QVERIFY(findWord(words, line.mid(15))->box.left() < top + 44 + 1);
                continue;
            }
            QCOMPARE(line, expected[r]);
        }
        // The card's footer text sits at 59 mm, inside the 58 mm band, with its middle 2.1 mm
        // lower.
        QCOMPARE(lineAt(words, top + 59 + 2.1),
                 QStringLiteral("Stampa eseguita in data 10/12/2026 alle ore 09:30:15"));
        QVERIFY(std::abs(findWord(words, QStringLiteral("Ubicazione:"))->box.left() - 12) < 0.8);
        // 54 = 10 mm margin + 44 mm value column.
        QVERIFY(std::abs(findWord(words, QStringLiteral("Pontile"))->box.left() - 54) < 0.8);
        // Laid out in Arial's metrics wherever it prints: where Arial is missing (as under Wine)
        // its metric twin, never another sans, ends a label and a value where Arial ends them.
        QVERIFY(std::abs(findWord(words, QStringLiteral("identificativo:"))->box.right() - 34.71) <
                0.3);
        QVERIFY(std::abs(findWord(words, QStringLiteral("sostituire"))->box.right() - 73.41) < 0.3);

        const QImage page = pdfImage(pdf->files().first());
        QVERIFY(near(colourAt(page, top + 4, top + 4), QColor(0xB0, 0xC4, 0xDE)));
        QVERIFY(near(colourAt(page, top + 4, top + 61), QColor(0xFF, 0xD7, 0x00)));
        // The rule at 42 mm is dark inside the rows and, on the next check, absent at 57.5 mm,
        // below its end at 56.6 mm.
        QVERIFY(dark(colourAt(page, top + 42, top + 30))); // the dividing rule
        QVERIFY(!dark(colourAt(page, top + 42, top + 57.5)));
        QVERIFY(dark(colourAt(page, top + 120, top + 52))); // the last row's top edge
        // The long value reaches its box's right edge and is cut there.
        QVERIFY(inked(page, QRectF(top + 186.5, top + 23, 1.3, 2.5)));
        QVERIFY(!inked(page, QRectF(top + 188.3, top + 23, 0.4, 2.5)));
    }

    // "Annulla" and Escape print nothing and leave the caller as it was.
    void cancellingPrintsNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Annulla") << false;
        QTest::newRow("Escape") << true;
    }

    void cancellingPrintsNothing() {
        QFETCH(bool, escape);
        writeFleet({sampleCard()});
        frmSchedario_Chiavi->showScreen();
        button(frmSchedario_Chiavi, "cmdPrimo")->click();
        bool closed = false;
        // Escape and "Annulla" must each close the print screen on their own.
        whenModal<TfrmStampaScheda_Chiave>([&](TfrmStampaScheda_Chiave* screen) {
            if (escape)
                QTest::keyClick(screen, Qt::Key_Escape);
            else
                button(screen, "btnAnnulla")->click();
            closed = !screen->isVisible();
        });
        frmSchedario_Chiavi->cmdStampa->click();
        QVERIFY(closed);
        QCOMPARE(pdf->files().size(), 0);
        // The printer dialog never opened either.
        QCOMPARE(Printing::Test::dialogs(), 0);
        QCOMPARE(Msg::Test::shown().size(), 0);
        // The caller still shows the same card after cancelling.
        QCOMPARE(frmSchedario_Chiavi->txtCodice->text(), QStringLiteral("JS-04"));
    }

    // A printer that cannot print, or a caller without the controls the page needs: the
    // failure message, and the screen closes.
    void failuresGiveTheFailureMessage_data() {
        QTest::addColumn<bool>("failingPrinter");
        QTest::newRow("failing printer") << true;
        QTest::newRow("control missing") << false;
    }

    void failuresGiveTheFailureMessage() {
        QFETCH(bool, failingPrinter);
        writeFleet({sampleCard()});
        frmSchedario_Chiavi->showScreen();
        // A plain widget with none of the card screen's controls, given to the print screen as its
        // caller.
        QWidget stranger;
        QWidget* caller = frmSchedario_Chiavi;
        if (failingPrinter)
            Printing::Test::failNextPrinter();
        else
            caller = &stranger;
        // Built directly and shown without a modal loop, so "Stampa" can be pressed without
        // whenModal.
        TfrmStampaScheda_Chiave screen(caller);
        screen.show();
        button(&screen, "btnStampa")->click();
        QVERIFY(!screen.isVisible());
        QCOMPARE(Msg::Test::shown().size(), 1);
        // The two lines are separated by "\n\r\n\r", and the text must match exactly.
        QCOMPARE(Msg::Test::last().text,
                 QStringLiteral("Attenzione: la stampa della scheda non è andata a buon fine."
                                "\n\r\n\rSi consiglia di controllare le impostazioni della "
                                "stampante."));
        QCOMPARE(Msg::Test::last().icon, Msg::Icon::Warning);
        QCOMPARE(Msg::Test::last().form, Msg::Form::Notification);
    }

    // With a default printer the page goes straight to it; without one the printer dialog
    // asks, and cancelling it prints nothing and reports nothing.
    void withoutADefaultPrinterTheDialogAsks_data() {
        QTest::addColumn<bool>("defaultPrinter");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<int>("printed");
        QTest::newRow("default printer") << true << true << 0 << 1;
        QTest::newRow("no printer, confirmed") << false << true << 1 << 1;
        QTest::newRow("no printer, cancelled") << false << false << 1 << 0;
    }

    void withoutADefaultPrinterTheDialogAsks() {
        QFETCH(bool, defaultPrinter);
        QFETCH(bool, confirm);
        QFETCH(int, dialogs);
        QFETCH(int, printed);
        writeFleet({sampleCard()});
        frmSchedario_Chiavi->showScreen();
        // The flag is inverted: the printer is missing only in rows without a default printer.
        Printing::Test::noDefaultPrinter(!defaultPrinter);
        Printing::Test::answerDialog(confirm);
        // The print screen closes in all three rows, including when the printer dialog is
        // cancelled.
        QVERIFY(printFrom<TfrmStampaScheda_Chiave>(frmSchedario_Chiavi->cmdStampa));
        QCOMPARE(Printing::Test::dialogs(), dialogs);
        QCOMPARE(Msg::Test::shown().size(), 0);
        int made = 0;
        // Counts only the listed paths that exist on disk, so a cancelled print gives zero.
        for (const QString& file : pdf->files())
            made += QFileInfo::exists(file) ? 1 : 0;
        QCOMPARE(made, printed);
        if (printed)
            QVERIFY(pdfText(pdf->files().first()).contains(QStringLiteral("SCHEDA MEZZO")));
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestCardPrint)
#include "tst_cardprint.moc"
