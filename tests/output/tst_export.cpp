// The spreadsheet export: the file byte for byte, the two questions, failures that keep the
// earlier export, and the fleet export screen.
#include "TestSupport.h"

#include "app/Messages.h"
#include "app/OpenURL.h"
#include "output/RecordGrid.h"
#include "output/SpreadsheetWriter.h"
#include "output/TfrmExpChiavi.h"
#include "store/FleetFile.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// The message texts are compared verbatim, line breaks included, so any change to a character or
// to the order of \r and \n fails the test.
const QString kAskExport = QStringLiteral(
    "L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di "
    "schede presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?");
const QString kAskOpen = QStringLiteral("Le schede in archivio sono state esportate con "
                                        "successo.\r\n\r\nSi vuole aprire il file di Excel?");
const QString kFailed = QStringLiteral("Attenzione: il sistema non permette di esportare i dati."
                                       "\n\r\n\rAccertarsi che il file di Excel non sia già "
                                       "aperto.");
// The export file's name, read from the sandbox folder.
const QString kFile = QStringLiteral("Vuvedi_Duvav.xls");

// A missing fixture yields an empty array, so the byte comparison fails instead of the test
// stopping.
QByteArray fixture(const QString& name) {
    QFile f(sourcePath(QStringLiteral("tests/output/fixtures/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only the code, type and Smarrita are set; every other field keeps its default.
TScheda card(const QString& codice, const QString& tipo) {
    TScheda c;
    c.Codice = codice;
    c.Tipo = tipo;
    c.Smarrita = QStringLiteral("No");
    return c;
}

// The two cards of fixture fleet_two.xls.
void writeTwoCards() {
    // The fields carry leading and trailing blanks, an all-blank field, markup characters, an
    // apostrophe and non-ASCII letters. They exercise trimming, escaping and single-byte encoding
    // in fleet_two.xls.
    TScheda a = card(QStringLiteral("MJ-01"), QStringLiteral("Moto d'acqua"));
    a.Scheda = QStringLiteral("00001");
    a.Utilizzo = QStringLiteral("€ 90,00 l'ora");
    a.Stato = QStringLiteral("Disponibile");
    a.Duplicati = QStringLiteral("   Sì, con GPS");
    a.Luogo = QStringLiteral("Pontile <nord> & sud");
    a.Responsabile = QStringLiteral("     ");
    a.Recapiti = QStringLiteral("Patente nautica  ");
    a.Persone = QStringLiteral("Documento d'identità");
    TScheda b = card(QStringLiteral("PD-11"), QStringLiteral("Pedalò"));
    b.Scheda = QStringLiteral("00002");
    b.Utilizzo = QStringLiteral("€ 20,00");
    b.Stato = QStringLiteral("Ritirato da Anna Gallo in data 14/08/2025 alle ore 10:30");
    b.Luogo = QStringLiteral("Battigia");
    b.Responsabile = QStringLiteral("Salvagente");
    b.Persone = QStringLiteral("Documento");
    b.Note = QStringLiteral("nota del file");
    // The cards are appended in order, so the grid shows them as rows 1 and 2. The file is closed
    // before any screen reads it.
    FleetFile file;
    file.openForWriting();
    file.append(a);
    file.append(b);
    file.close();
}

// This is the command expected when the export is opened: the native path of the folder and file,
// wrapped in double quotes.
QString openCommand(const TestSandbox& box) {
    return QLatin1Char('"') + QDir::toNativeSeparators(box.folder()) + QDir::separator() + kFile +
           QLatin1Char('"');
}

// The texts of every message recorded so far, in the order they were shown.
QStringList shownTexts() {
    QStringList texts;
    for (const Msg::Shown& s : Msg::Test::shown())
        texts << s.text;
    return texts;
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT

private slots:
    // An empty sandbox gives an empty grid, and loading leaves the fleet file behind.
    void emptyArchive() {
        TestSandbox box;
        TfrmExpChiavi screen(nullptr);
        screen.load();
        QCOMPARE(screen.model()->rowCount(), 0);
        QVERIFY(QFileInfo::exists(box.file(QStringLiteral("Vuvedi_Duvav.pro"))));
        // Answers are used in the order asked: yes to exporting, then yes to opening the file.
        Msg::Test::answer(true);
        Msg::Test::answer(true);
        QTest::mouseClick(screen.cmdEsporta, Qt::LeftButton);
        QCOMPARE(box.readBytes(kFile), fixture(QStringLiteral("fleet_empty.xls")));
        // Exactly two messages, both questions, with no failure message between them.
        QCOMPARE(Msg::Test::shown().size(), 2);
        for (const Msg::Shown& s : Msg::Test::shown()) {
            QCOMPARE(s.form, Msg::Form::Question);
        }
        QCOMPARE(shownTexts(), (QStringList{kAskExport, kAskOpen}));
        // Opening the export is recorded once, as the quoted path.
        QCOMPARE(TMisc::recorded(), QStringList{openCommand(box)});
    }

    // Cells trimmed, "Sì" and "€" as single bytes, markup characters escaped, the typed
    // correction of a note exported while the fleet file keeps its own.
    void cardsWithCorrections() {
        TestSandbox box;
        writeTwoCards();
        // A snapshot of the fleet file, to show later that a grid edit never reaches it.
        const QByteArray fleetBefore = box.readBytes(QStringLiteral("Vuvedi_Duvav.pro"));
        TfrmExpChiavi screen(nullptr);
        screen.load();
        QAbstractItemModel* m = screen.grdRecords->model();
        QCOMPARE(m->rowCount(), 2);
        // The first column shows 1 and 2 for the two cards.
        QCOMPARE(m->data(m->index(0, 0)).toString(), QStringLiteral("1"));
        QCOMPARE(m->data(m->index(1, 0)).toString(), QStringLiteral("2"));
        // Column 10 (Note) accepts an edit. Its padding is trimmed in the exported cell.
        QVERIFY(m->setData(m->index(1, 10), QStringLiteral("   da controllare   ")));
        // Column 1 (the code) is read-only, so setData refuses and returns false.
        QVERIFY(!m->setData(m->index(1, 1), QStringLiteral("altro codice")));

        // Yes to exporting, no to opening, so nothing is recorded.
        Msg::Test::answer(true);
        Msg::Test::answer(false);
        QTest::mouseClick(screen.cmdEsporta, Qt::LeftButton);
        const QByteArray written = box.readBytes(kFile);
        QCOMPARE(written, fixture(QStringLiteral("fleet_two.xls")));
        // The file is a single line and starts with no UTF-8 byte order mark.
        QVERIFY(!written.contains('\n') && !written.contains('\r'));
        QVERIFY(!written.startsWith("\xEF\xBB\xBF"));
        QVERIFY(TMisc::recorded().isEmpty()); // No to the second question: not opened
        // The fleet file is byte-identical after the note was edited and exported.
        QCOMPARE(box.readBytes(QStringLiteral("Vuvedi_Duvav.pro")), fleetBefore);
    }

    // A field that holds a line break (pasted, or a file written by another program) reaches the
    // file as the blank it shows as, whether its cell was edited or taken from the file.
    void storedLineBreaksExportAsBlanks() {
        TestSandbox box;
        // A CR LF pair, a lone LF and a lone CR are stored in different fields.
        TScheda a = card(QStringLiteral("MJ-01"), QStringLiteral("Moto\r\nd'acqua"));
        a.Luogo = QStringLiteral("Pontile\nnord");
        a.Note = QStringLiteral("riga 1\rriga 2");
        TScheda b = card(QStringLiteral("PD-11"), QStringLiteral("Pedalò"));
        b.Note = QStringLiteral("prima\nseconda");
        FleetFile file;
        file.openForWriting();
        file.append(a);
        file.append(b);
        file.close();
        TfrmExpChiavi screen(nullptr);
        screen.load();
        QAbstractItemModel* m = screen.grdRecords->model();
        // An edited cell can also carry a break, set through the model.
        QVERIFY(m->setData(m->index(1, 10), QStringLiteral("corretta\na mano")));

        Msg::Test::answer(true);
        Msg::Test::answer(false);
        QTest::mouseClick(screen.cmdEsporta, Qt::LeftButton);
        const QByteArray written = box.readBytes(kFile);
        QVERIFY(!written.contains('\n') && !written.contains('\r'));
        // The > and < around each text pin the whole cell. Each break character becomes one blank,
        // so CR LF becomes two ("Moto  d'acqua").
        for (const char* cell :
             {">Moto  d'acqua<", ">Pontile nord<", ">riga 1 riga 2<", ">corretta a mano<"})
            QVERIFY2(written.contains(cell), cell);
    }

    void cellEditorsTakeOneLine() {
        // A multi-line text pasted into an editable cell reaches the file on one line.
        TestSandbox box;
        writeTwoCards();
        TfrmExpChiavi screen(nullptr);
        // The screen is shown and exposed so the table can open a real cell editor.
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.load();
        QTableView* grid = screen.grdRecords;
        const QModelIndex note = grid->model()->index(1, 10);
        grid->setCurrentIndex(note);
        grid->edit(note);
        // edit() creates the line editor as a child of the viewport.
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QApplication::clipboard()->setText(QStringLiteral("prima riga\r\nseconda\nterza"));
        editor->selectAll();
        // On paste the editor turns each break into one blank, and a CR LF pair into one blank
        // too, unlike the file where it becomes two.
        editor->paste();
        QCOMPARE(editor->text(), QStringLiteral("prima riga seconda terza"));
        // Return commits the edit. QTRY_COMPARE waits until the model holds the new text.
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(grid->model()->data(note).toString(),
                     QStringLiteral("prima riga seconda terza"));
        // Set directly, each lone break becomes one blank and the trailing blank stays in the
        // model: "a\rb\n" becomes "a b ".
        QVERIFY(grid->model()->setData(note, QStringLiteral("a\rb\n")));
        QCOMPARE(grid->model()->data(note).toString(), QStringLiteral("a b "));
        Msg::Test::answer(true);
        Msg::Test::answer(false);
        QTest::mouseClick(screen.cmdEsporta, Qt::LeftButton);
        const QByteArray written = box.readBytes(kFile);
        QVERIFY(written.contains("a b"));
        QVERIFY(!written.contains('\n') && !written.contains('\r'));
    }

    // Only one answer is queued: no to exporting.
    void noToTheFirstQuestionKeepsTheEarlierFile() {
        TestSandbox box;
        writeTwoCards();
        box.writeBytes(kFile, "earlier export");
        TfrmExpChiavi screen(nullptr);
        screen.load();
        Msg::Test::answer(false);
        QTest::mouseClick(screen.cmdEsporta, Qt::LeftButton);
        // The earlier file is unchanged, no second question follows, and nothing is opened.
        QCOMPARE(box.readBytes(kFile), QByteArray("earlier export"));
        QCOMPARE(shownTexts(), QStringList{kAskExport});
        QVERIFY(TMisc::recorded().isEmpty());
    }

    // A file that cannot be replaced, or a write that breaks off: the failure message, no second
    // question, the earlier export untouched and no stray file left behind.
    void failuresKeepTheEarlierExport() {
        {
            TestSandbox box;
            // A folder with a child stands at the export file's name, so the file cannot be
            // replaced.
            QVERIFY(QDir(box.folder()).mkpath(kFile + QStringLiteral("/foglio")));
            TfrmExpChiavi screen(nullptr);
            screen.load();
            // No answer is queued, yet the export goes ahead to the failure message.
            QTest::mouseClick(screen.cmdEsporta, Qt::LeftButton);
            QCOMPARE(shownTexts(), (QStringList{kAskExport, kFailed}));
            // The failure is a plain message without an icon.
            QCOMPARE(Msg::Test::last().form, Msg::Form::Plain);
            QCOMPARE(Msg::Test::last().icon, Msg::Icon::None);
            // The blocking folder is left in place.
            QVERIFY(QFileInfo(box.file(kFile + QStringLiteral("/foglio"))).isDir());
            QVERIFY(TMisc::recorded().isEmpty());
        }
        {
            TestSandbox box;
            writeTwoCards();
            box.writeBytes(kFile, "earlier export");
            TfrmExpChiavi screen(nullptr);
            screen.load();
            // Every write fails while the click runs. The switch is turned off right after so
            // later exports write normally.
            SpreadsheetWriter::Test::failWrites(true);
            QTest::mouseClick(screen.cmdEsporta, Qt::LeftButton);
            SpreadsheetWriter::Test::failWrites(false);
            QCOMPARE(shownTexts(), (QStringList{kAskExport, kFailed}));
            QCOMPARE(box.readBytes(kFile), QByteArray("earlier export"));
            // Only the fleet file and the earlier export remain, listed by name, so no temporary
            // file was left behind.
            QCOMPARE(QDir(box.folder()).entryList(QDir::Files),
                     (QStringList{QStringLiteral("Vuvedi_Duvav.pro"), kFile}));
        }
    }

    // A fleet file that cannot be opened leaves the grid empty, without a message; an export
    // then writes what the grid holds: the header row.
    void unreadableArchiveExportsTheHeader() {
        TestSandbox box;
        // A folder under the fleet file's name makes the file unopenable.
        QVERIFY(QDir(box.folder()).mkdir(QStringLiteral("Vuvedi_Duvav.pro")));
        TfrmExpChiavi screen(nullptr);
        screen.load();
        QCOMPARE(screen.model()->rowCount(), 0);
        QVERIFY(Msg::Test::shown().isEmpty());
        // With the grid empty, the export holds only the header row, the same bytes as the
        // empty-archive fixture.
        QTest::mouseClick(screen.cmdEsporta, Qt::LeftButton);
        QCOMPARE(box.readBytes(kFile), fixture(QStringLiteral("fleet_empty.xls")));
    }

    // A large table is written in pieces and still comes out as one line with every row.
    void manyRows() {
        TestSandbox box;
        const int n = 20000;
        Msg::Test::answer(true);
        Msg::Test::answer(false);
        // The arguments are the file, the sheet name, the columns as header and width, the row
        // count, and a callback for each cell. The row passed in starts at 0, hence row + 1.
        QVERIFY(SpreadsheetWriter::exportTable(
            QStringLiteral("prova.xls"), QStringLiteral("Prova"), {{QStringLiteral("A"), 100}}, n,
            [](qsizetype row, int) { return QStringLiteral("riga %1").arg(row + 1); }));
        const QByteArray written = box.readBytes(QStringLiteral("prova.xls"));
        // n data rows plus the header row give 20001 <tr> tags.
        QCOMPARE(written.count("<tr>"), n + 1);
        // The last row closes the table directly, so the pieces joined without any break between
        // them.
        QVERIFY(written.contains("<td style=\"text-align: left;\">riga 20000</td></tr></table>"));
        QVERIFY(!written.contains('\n'));
    }

    // A record written by another program may hold a line break inside a text: the file stays
    // on one line, the break written as the blank a cell shows for it.
    void lineBreakInsideACell() {
        // document() builds the bytes in memory, with no file and no questions.
        const QByteArray written = SpreadsheetWriter::document(
            QStringLiteral("Prova\nfoglio"), {{QStringLiteral("A\r\nB"), 100}}, 1,
            [](qsizetype, int) { return QStringLiteral(" riga 1\r\nriga <2>\n"); });
        QVERIFY(!written.contains('\n') && !written.contains('\r'));
        // The line break in the sheet name becomes a blank.
        QVERIFY(written.contains("<x:Name>Prova foglio</x:Name>"));
        // The header's CR LF becomes two blanks. The width is written unquoted.
        QVERIFY(written.contains("width=100>A  B</td>"));
        // The leading blank and trailing LF are trimmed, the CR LF becomes two blanks, and < > are
        // escaped.
        QVERIFY(written.contains("<td style=\"text-align: left;\">riga 1  riga &lt;2&gt;</td>"));
    }

    void screenLayoutAndHints() {
        TestSandbox box;
        writeTwoCards();
        TfrmExpChiavi screen(nullptr);
        screen.load();
        // The leading blank is part of the expected title.
        QCOMPARE(screen.windowTitle(), QStringLiteral(" Esporta vuvedi duvav in Microsoft Excel"));
        const QStringList headers = {"N.",
                                     "Codice identificativo",
                                     "Tipo mezzo",
                                     "Tariffa noleggio",
                                     "Stato attuale",
                                     "Caratteristiche mezzo",
                                     "Ubicazione",
                                     "Accessori in dotazione",
                                     "Requisiti per noleggio",
                                     "Documenti richiesti",
                                     "Note"};
        QAbstractItemModel* m = screen.grdRecords->model();
        QCOMPARE(m->columnCount(), 11);
        for (int c = 0; c < 11; ++c) {
            QCOMPARE(m->headerData(c, Qt::Horizontal).toString(), headers.at(c));
            // Only column 6 (Ubicazione) and column 10 (Note) are editable.
            QCOMPARE(bool(m->flags(m->index(0, c)) & Qt::ItemIsEditable), c == 6 || c == 10);
        }
        QCOMPARE(screen.grdRecords->rowHeight(0), 21);
        QCOMPARE(screen.panInfo->text(),
                 QStringLiteral("Esportazione archivio in Microsoft Excel."));
        // An Enter event on a button puts that button's hint in panInfo. An Enter on the screen
        // itself clears the hint.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(screen.cmdGuida, &enter);
        QCOMPARE(screen.panInfo->text(),
                 QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
        QCoreApplication::sendEvent(&screen, &enter);
        QCOMPARE(screen.panInfo->text(), QString());
        QCoreApplication::sendEvent(screen.cmdEsporta, &enter);
        QCOMPARE(screen.panInfo->text(),
                 QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
        QCoreApplication::sendEvent(screen.cmdEsci, &enter);
        QCOMPARE(screen.panInfo->text(), QStringLiteral("Esci da questo ambiente di lavoro."));
    }

    // The opener shows a fresh screen modally, loaded from the file, and discards it on exit.
    void openerShowsAFreshScreen() {
        TestSandbox box;
        writeTwoCards();
        QWidget owner;
        int rowsSeen = -1;
        bool closed = false;
        // A zero-delay timer runs inside the modal loop that open starts. It finds the screen,
        // records its rows and clicks exit.
        QTimer::singleShot(0, [&] {
            auto* screen = qobject_cast<TfrmExpChiavi*>(QApplication::activeModalWidget());
            QVERIFY(screen);
            rowsSeen = screen->model()->rowCount();
            QTest::mouseClick(screen->cmdEsci, Qt::LeftButton);
        });
        // open returns only after the screen has closed, so closed is set afterwards.
        TfrmExpChiavi::open(&owner);
        closed = true;
        QVERIFY(closed);
        QCOMPARE(rowsSeen, 2);
        // No screen is left as a child of owner once open returns.
        QVERIFY(owner.findChildren<TfrmExpChiavi*>().isEmpty());
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
