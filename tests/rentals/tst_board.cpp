// The board of craft at sea and the expected returns: rows and order from a fleet fixture, the
// pick-up's expected return kept and printed, the board leading to the return screen and back,
// a damaged file of expected returns refused without stopping anything, and a second desk seen
// at work while the board is open.
#include "FleetFixtures.h"
#include "ModalHelpers.h"
#include "PrintFixtures.h"
#include "TestSupport.h"

#include "app/Clock.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "app/Screens.h"
#include "app/TfrmAvvio.h"
#include "output/TfrmStampaScheda.h"
#include "output/report/CardReports.h"
#include "rentals/ExpectedReturn.h"
#include "rentals/TfrmMenuOperazioni.h"
#include "rentals/TfrmMezziInMare.h"
#include "rentals/TfrmRiconsegne.h"
#include "rentals/TfrmRientroPrevisto.h"
#include "rentals/TfrmRiepilogo_Operazione.h"
#include "rentals/TfrmRitiri.h"
#include "store/ExpectedReturnsFile.h"
#include "store/FileLock.h"
#include "store/FleetFile.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

const QDate kDay(2025, 7, 5);

QDateTime at(int day, int hour, int minute) {
    return QDateTime(QDate(2025, 7, day), QTime(hour, minute));
}

// A card out since `pickUp`, as the pick-up screen writes it.
TScheda outSince(const QString& code, const QString& customer, const QDateTime& pickUp,
                 const QString& smarrita = QStringLiteral("No")) {
    TScheda c = fleetCard(code, QStringLiteral("Kayak"), QStringLiteral("10 €"), smarrita);
    c.PersonaRit = customer;
    c.DataRit = pickUp.toString(QStringLiteral("dd/MM/yyyy"));
    c.OraRit = pickUp.toString(QStringLiteral("HH:mm"));
    c.Stato =
        QStringLiteral("Ritirato da %1 in data %2 alle ore %3").arg(customer, c.DataRit, c.OraRit);
    return c;
}

TScheda cardAt(qint64 position) {
    FleetFile f;
    f.openForReading();
    return f.readAt(position);
}

void expect(qint64 position, const QDateTime& expected) {
    const TScheda c = cardAt(position);
    ExpectedReturn::keep(position, c.DataRit, c.OraRit, c.PersonaRit, expected);
}

template <typename T> T* control(QWidget* screen, const char* name) {
    T* w = screen->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QLabel* label(QWidget* s, const char* name) {
    return control<QLabel>(s, name);
}

// Opens the board from the start menu and waits until its readings (of the showing, of the
// window's activation) have ended.
void openBoard(TAppScreen* from = nullptr) {
    const int before = frmMezziInMare ? frmMezziInMare->readings() : 0;
    TfrmMezziInMare::open(from ? from : frmAvvio);
    QTRY_VERIFY(frmMezziInMare->readings() > before && !frmMezziInMare->reading());
}

// Reads the files again and waits until that reading has ended.
void refreshBoard() {
    QTRY_VERIFY(!frmMezziInMare->reading());
    const int before = frmMezziInMare->readings();
    frmMezziInMare->refresh();
    QTRY_VERIFY(frmMezziInMare->readings() > before && !frmMezziInMare->reading());
}

QStringList column(int c) {
    QStringList out;
    auto* grid = control<QTableView>(frmMezziInMare, "grdMezzi");
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

} // namespace

class TestBoard : public QObject {
    Q_OBJECT

    TestSandbox* box = nullptr;

private slots:
    void init() {
        box = new TestSandbox;
        Screens::createAll();
    }

    void cleanup() {
        Screens::destroyAll();
        delete box;
    }

    void readingAnExpectedReturn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("pickUp");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QDateTime>("moment"); // invalid: none expected
        const QDateTime p = at(5, 14, 7);
        QTest::newRow("empty") << "  " << p << true << QDateTime();
        QTest::newRow("30 minuti") << "30 minuti" << p << true << at(5, 14, 37);
        QTest::newRow("1 ora") << "1 ora" << p << true << at(5, 15, 7);
        QTest::newRow("4 ore, any case") << " 4 ORE " << p << true << at(5, 18, 7);
        QTest::newRow("2 ore across midnight") << "2 ore" << at(5, 23, 30) << true << at(6, 1, 30);
        QTest::newRow("later the same day") << "18:30" << p << true << at(5, 18, 30);
        QTest::newRow("one-digit hour, dot") << "9.05" << at(5, 8, 0) << true << at(5, 9, 5);
        QTest::newRow("earlier: the next day") << "01:15" << at(5, 22, 0) << true << at(6, 1, 15);
        QTest::newRow("the pick-up's own time: a day") << "14:07" << p << true << at(6, 14, 7);
        QTest::newRow("hour 24") << "24:00" << p << false << QDateTime();
        QTest::newRow("minutes 60") << "10:60" << p << false << QDateTime();
        QTest::newRow("words") << "stasera" << p << false << QDateTime();
        QTest::newRow("a duration not listed") << "5 ore" << p << false << QDateTime();
    }
    void readingAnExpectedReturn() {
        QFETCH(QString, text);
        QFETCH(QDateTime, pickUp);
        QFETCH(bool, readable);
        QFETCH(QDateTime, moment);
        const ExpectedReturn::Reading r = ExpectedReturn::read(text, pickUp);
        QCOMPARE(r.readable, readable);
        QCOMPARE(r.moment, moment);
    }

    void stateWords_data() {
        QTest::addColumn<qint64>("minutesLeft");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("tone");
        QTest::newRow("late 25 min") << qint64(-25) << "In ritardo di 25 min" << 2;
        QTest::newRow("late 1 h 05") << qint64(-65) << "In ritardo di 1 h 05 min" << 2;
        QTest::newRow("late 2 h") << qint64(-120) << "In ritardo di 2 h" << 2;
        QTest::newRow("due now") << qint64(0) << "Rientro previsto ora" << 1;
        QTest::newRow("in 10 min") << qint64(10) << "Rientro tra 10 min" << 1;
        QTest::newRow("in 15 min") << qint64(15) << "Rientro tra 15 min" << 1;
        QTest::newRow("in 16 min") << qint64(16) << "Rientro tra 16 min" << 0;
        QTest::newRow("in 3 h 20") << qint64(200) << "Rientro tra 3 h 20 min" << 0;
    }
    void stateWords() {
        QFETCH(qint64, minutesLeft);
        QFETCH(QString, state);
        QFETCH(int, tone);
        QCOMPARE(ExpectedReturn::stateText(minutesLeft), state);
        QCOMPARE(int(ExpectedReturn::toneOf(minutesLeft)), tone);
    }

    // Late rows first (most overdue first), then due soonest, then longest out; only rentable
    // craft out; an entry of an earlier rental of the same craft is ignored.
    void rowsAndOrderFromTheFleet() {
        writeFleet({
            outSince("K-LONG", "Anna", at(4, 23, 30)),  // 1: across midnight, none expected
            fleetCard("K-IN", "Kayak", "10 €"),         // 2: available
            outSince("K-LATE1", "Bruno", at(5, 0, 5)),  // 3: late 25 min
            outSince("K-SOON", "Carla", at(5, 0, 10)),  // 4: due in 10 min
            outSince("K-LATE2", "Dario", at(4, 22, 0)), // 5: due 00:00, late 40 min
            outSince("K-STALE", "Elena", at(5, 0, 0)),  // 6: entry of an earlier rental
            outSince("K-LOST", "Fabio", at(4, 20, 0), QStringLiteral("Sì")), // 7: not rentable
            outSince("K-NEXT", "Gino", at(4, 23, 0)), // 8: typed 01:30 -> next day
            outSince("K-SHORT", "Ivo", at(5, 0, 15)), // 9: none expected, out 25 min
        });
        expect(3, at(5, 0, 15));
        expect(4, at(5, 0, 50));
        expect(5, ExpectedReturn::read(QStringLiteral("00:00"), at(4, 22, 0)).moment);
        expect(8, ExpectedReturn::read(QStringLiteral("01:30"), at(4, 23, 0)).moment);
        // Card 6's entry belongs to its pick-up of the morning before: never shown now.
        ExpectedReturn::keep(6, QStringLiteral("04/07/2025"), QStringLiteral("09:00"),
                             QStringLiteral("Elena"), at(4, 11, 0));
        // A card beyond the file of expected returns' end has no entry at all.
        Clock::setFixed(at(5, 0, 40));
        openBoard();

        QCOMPARE(column(0), QStringList({"K-LATE2", "K-LATE1", "K-SOON", "K-NEXT", "K-LONG",
                                         "K-STALE", "K-SHORT"}));
        QCOMPARE(column(6), QStringList({"In ritardo di 40 min", "In ritardo di 25 min",
                                         "Rientro tra 10 min", "Rientro tra 50 min", "", "", ""}));
        QCOMPARE(column(4), QStringList({"2:40", "0:35", "0:30", "1:40", "1:10", "0:40", "0:25"}));
        QCOMPARE(column(5).at(3), QStringLiteral("05/07/2025 01:30"));
        QCOMPARE(column(3).at(4), QStringLiteral("04/07/2025 23:30"));
        QCOMPARE(column(2).at(0), QStringLiteral("Dario"));
        QCOMPARE(label(frmMezziInMare, "lblRiepilogo")->text(),
                 QStringLiteral("7 mezzi in mare, 2 in ritardo"));
        // Colour and words together.
        auto* model = control<QTableView>(frmMezziInMare, "grdMezzi")->model();
        QVERIFY(model->index(0, 0).data(Qt::BackgroundRole).isValid());
        QVERIFY(model->index(2, 0).data(Qt::BackgroundRole).isValid());
        QVERIFY(model->index(0, 0).data(Qt::BackgroundRole) !=
                model->index(2, 0).data(Qt::BackgroundRole));
        QVERIFY(!model->index(3, 0).data(Qt::BackgroundRole).isValid());
        // Every column header is named.
        for (int c = 0; c < model->columnCount(); ++c)
            QVERIFY(!model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty());

        // The minutes tick without a reading: ten minutes on, the soon one is due now.
        Clock::setFixed(at(5, 0, 50));
        frmMezziInMare->tick();
        QCOMPARE(column(6).at(2), QStringLiteral("Rientro previsto ora"));
        Clock::setFixed(at(5, 0, 51));
        frmMezziInMare->tick();
        QCOMPARE(column(0).mid(0, 3), QStringList({"K-LATE2", "K-LATE1", "K-SOON"}));
        QCOMPARE(label(frmMezziInMare, "lblRiepilogo")->text(),
                 QStringLiteral("7 mezzi in mare, 3 in ritardo"));
        // The board only reads: no file of expected returns where none was, no fleet where none.
        QVERIFY(!QFileInfo::exists(box->file(QStringLiteral("Vuvedi_Duvav.pro.jrn"))));
    }

    void anEmptyFolderGetsNoFile() {
        openBoard();
        QCOMPARE(label(frmMezziInMare, "lblRiepilogo")->text(),
                 QStringLiteral("Nessun mezzo in mare"));
        QCOMPARE(QDir(box->folder()).entryList(QDir::Files), QStringList());
    }

    // The pick-up keeps its expected return with the card's pick-up and prints it on the form;
    // without one, nothing is written beside the fleet and the form is as it was.
    void pickUpKeepsAndPrintsItsExpectedReturn() {
        writeFleet({fleetCard("K-1", "Kayak", "10 €"), fleetCard("K-2", "Kayak", "10 €"),
                    fleetCard("K-3", "Kayak", "10 €")});
        Clock::setFixed(QDateTime(kDay, QTime(14, 7, 30)));
        PdfPrinting pdf(box->folder());

        frmRitiri->showScreen();
        frmRitiri->putCard(cardAt(3), 3);
        control<QLineEdit>(frmRitiri, "txtPersonaRit")->setText(QStringLiteral("Anna Bianchi"));
        auto* field = control<QComboBox>(frmRitiri, "txtRientroPrevisto");
        QCOMPARE(field->count(), 5);
        field->setCurrentText(QStringLiteral("2 ore"));
        TfrmStampaScheda_Ritiro(frmRitiri).btnStampaClick();
        const QString page = pdfText(pdf.files().last());
        QVERIFY2(page.contains(QRegularExpression(QStringLiteral("RIENTRO PREVISTO:\\s+16:07"))),
                 qPrintable(page));
        control<QPushButton>(frmRitiri, "btnApplica")->click();
        QCOMPARE(Msg::Test::last().text,
                 QStringLiteral("Il ritiro del mezzo è stato registrato con successo."));
        // One entry per card, at the card's position: cards 1 and 2 have empty ones.
        QCOMPARE(QFileInfo(ExpectedReturnsFile::path()).size(),
                 3 * ExpectedReturnsFile::kRecordSize);
        {
            ExpectedReturnsFile file;
            QVERIFY(file.openForReading());
            QVERIFY(file.readAt(1).isEmpty());
            const TRientro entry = file.readAt(3);
            QCOMPARE(QStringList({entry.Scheda, entry.DataRit, entry.OraRit, entry.PersonaRit,
                                  entry.DataPrev, entry.OraPrev}),
                     QStringList(
                         {"00003", "05/07/2025", "14:07", "Anna Bianchi", "05/07/2025", "16:07"}));
        }

        // A typed time earlier than the pick-up is on the next day, and is printed with it.
        frmRitiri->showScreen();
        frmRitiri->putCard(cardAt(1), 1);
        control<QLineEdit>(frmRitiri, "txtPersonaRit")->setText(QStringLiteral("Bruno"));
        control<QComboBox>(frmRitiri, "txtRientroPrevisto")->setCurrentText(QStringLiteral("9:30"));
        TfrmStampaScheda_Ritiro(frmRitiri).btnStampaClick();
        QVERIFY(pdfText(pdf.files().last()).contains(QStringLiteral("09:30 del 06 Luglio 2025")));
        control<QPushButton>(frmRitiri, "btnApplica")->click();

        // Without an expected return: no seventh row, and the entry file is not touched.
        const QByteArray entries =
            box->readBytes(QString::fromLatin1(ExpectedReturnsFile::kFileName));
        frmRitiri->showScreen();
        frmRitiri->putCard(cardAt(2), 2);
        control<QLineEdit>(frmRitiri, "txtPersonaRit")->setText(QStringLiteral("Carla"));
        {
            TfrmStampaScheda_Ritiro print(frmRitiri);
            print.btnStampaClick();
            QVERIFY(!print.repDocumento().hasObject(QStringLiteral("txtRientroPrevisto")));
        }
        QVERIFY(!pdfText(pdf.files().last()).contains(QStringLiteral("RIENTRO")));
        control<QPushButton>(frmRitiri, "btnApplica")->click();
        QCOMPARE(box->readBytes(QString::fromLatin1(ExpectedReturnsFile::kFileName)), entries);

        openBoard();
        QCOMPARE(column(0), QStringList({"K-3", "K-1", "K-2"}));
        QCOMPARE(column(5), QStringList({"05/07/2025 16:07", "06/07/2025 09:30", ""}));
    }

    void anUnreadableExpectedReturnStopsTheApply() {
        writeFleet({fleetCard("K-1", "Kayak", "10 €")});
        const QByteArray before = box->readBytes(QStringLiteral("Vuvedi_Duvav.pro"));
        frmRitiri->showScreen();
        frmRitiri->putCard(cardAt(1), 1);
        control<QLineEdit>(frmRitiri, "txtPersonaRit")->setText(QStringLiteral("Anna"));
        auto* field = control<QComboBox>(frmRitiri, "txtRientroPrevisto");
        field->setCurrentText(QStringLiteral("25:00"));
        control<QPushButton>(frmRitiri, "btnApplica")->click();
        QCOMPARE(Msg::Test::last().text, ExpectedReturn::kUnreadable);
        QCOMPARE(Msg::Test::last().icon, Msg::Icon::Warning);
        QVERIFY(frmRitiri->isVisible());
        QCOMPARE(box->readBytes(QStringLiteral("Vuvedi_Duvav.pro")), before);
        QVERIFY(!QFileInfo::exists(ExpectedReturnsFile::path()));
        // The date checks come first: a bad day is told before the expected return.
        Msg::Test::clear();
        control<QComboBox>(frmRitiri, "txtGiornoRit")->setEditText(QString());
        control<QPushButton>(frmRitiri, "btnApplica")->click();
        QVERIFY(Msg::Test::last().text.contains(QStringLiteral("il giorno del ritiro")));
    }

    // A file of expected returns that is not of this program is named and left as it is; the
    // pick-up still happens and the board still lists the craft.
    void aDamagedFileOfExpectedReturnsIsNamedAndLeftAlone() {
        writeFleet({fleetCard("K-1", "Kayak", "10 €"), outSince("K-2", "Bruno", at(5, 9, 0))});
        const QByteArray foreign =
            QByteArray("Questo non è un file di rientri previsti.\r\n").repeated(5);
        box->writeBytes(QString::fromLatin1(ExpectedReturnsFile::kFileName), foreign);
        Clock::setFixed(at(5, 10, 0));

        frmRitiri->showScreen();
        frmRitiri->putCard(cardAt(1), 1);
        control<QLineEdit>(frmRitiri, "txtPersonaRit")->setText(QStringLiteral("Anna"));
        control<QComboBox>(frmRitiri, "txtRientroPrevisto")
            ->setCurrentText(QStringLiteral("1 ora"));
        control<QPushButton>(frmRitiri, "btnApplica")->click();
        QCOMPARE(Msg::Test::shown().size(), 1);
        QCOMPARE(Msg::Test::last().text,
                 ExpectedReturn::kNotKeptBadFile.arg(QStringLiteral("Rientri_previsti.pro")));
        QVERIFY(cardAt(1).Stato.startsWith(QStringLiteral("Ritirato da Anna")));
        QVERIFY(!frmRitiri->isVisible());

        openBoard();
        QCOMPARE(column(0), QStringList({"K-2", "K-1"}));
        QCOMPARE(column(5), QStringList({"", ""}));
        QVERIFY(label(frmMezziInMare, "lblRientri")
                    ->text()
                    .contains(QStringLiteral("Rientri_previsti.pro")));
        // Setting one from the board says which file is at fault, and writes nothing.
        Msg::Test::clear();
        whenModal<TfrmRientroPrevisto>([](TfrmRientroPrevisto* d) {
            d->field()->setCurrentText(QStringLiteral("12:00"));
            control<QPushButton>(d, "btnSalva")->click();
        });
        control<QPushButton>(frmMezziInMare, "btnRientro")->click();
        QCOMPARE(Msg::Test::last().text, kBadFile.arg(QStringLiteral("Rientri_previsti.pro")));
        QCOMPARE(box->readBytes(QString::fromLatin1(ExpectedReturnsFile::kFileName)), foreign);
    }

    // From the board: the expected return set, the return screen loaded as the return list
    // loads it and back to the board, and closing goes back to where the board was opened.
    void fromTheBoardToTheReturnAndBack() {
        writeFleet({outSince("K-1", "Anna", at(5, 9, 0)), outSince("K-2", "Bruno", at(5, 9, 30))});
        Clock::setFixed(at(5, 10, 0));
        frmMenuOperazioni->showScreen();
        control<QPushButton>(frmMenuOperazioni, "btnMezziInMare")->click();
        QTRY_VERIFY(frmMezziInMare->readings() > 0 && !frmMezziInMare->reading());
        QVERIFY(frmMezziInMare->isVisible());
        QVERIFY(!frmMenuOperazioni->isVisible());
        QCOMPARE(column(0), QStringList({"K-1", "K-2"}));

        // The expected return of K-2, by keyboard: Tab to the button, Enter, a time, Enter.
        auto* grid = control<QTableView>(frmMezziInMare, "grdMezzi");
        grid->selectRow(1);
        grid->setCurrentIndex(grid->model()->index(1, 0));
        whenModal<TfrmRientroPrevisto>([](TfrmRientroPrevisto* d) {
            QCOMPARE(d->field()->currentText(), QString());
            d->field()->setCurrentText(QStringLiteral("10:10"));
            QTest::keyClick(d->field()->lineEdit(), Qt::Key_Return);
        });
        control<QPushButton>(frmMezziInMare, "btnRientro")->click();
        QTRY_COMPARE(column(0), QStringList({"K-2", "K-1"}));
        QCOMPARE(column(6).at(0), QStringLiteral("Rientro tra 10 min"));

        // Enter on the chosen row: the return screen, loaded as the return list loads it.
        Clock::setFixed(at(5, 10, 20));
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(frmRiconsegne->isVisible());
        QVERIFY(!frmMezziInMare->isVisible());
        QCOMPARE(control<QLineEdit>(frmRiconsegne, "txtCodice")->text(), QStringLiteral("K-2"));
        QCOMPARE(control<QLineEdit>(frmRiconsegne, "txtPersonaRit")->text(),
                 QStringLiteral("Bruno"));
        QCOMPARE(control<QComboBox>(frmRiconsegne, "txtOreRic")->currentText(),
                 QStringLiteral("10"));
        QCOMPARE(control<QComboBox>(frmRiconsegne, "txtMinutiRic")->currentText(),
                 QStringLiteral("20"));
        QCOMPARE(label(frmRiconsegne, "lblPosizione")->text(), QStringLiteral("2"));
        QVERIFY(!control<QWidget>(frmRiconsegne, "panAvvio")->isVisible());
        control<QLineEdit>(frmRiconsegne, "txtPersonaRic")->setText(QStringLiteral("Bruno"));
        whenModal<TfrmRiepilogo_Operazione>(
            [](TfrmRiepilogo_Operazione* d) { control<QPushButton>(d, "btnOK")->click(); });
        control<QPushButton>(frmRiconsegne, "btnApplica")->click();
        QCOMPARE(Msg::Test::last().text,
                 QStringLiteral("La riconsegna del mezzo è stata registrata con successo."));
        // Back on the board, without the craft just returned.
        QVERIFY(frmMezziInMare->isVisible());
        QVERIFY(!frmAvvio->isVisible());
        QTRY_COMPARE(column(0), QStringList({"K-1"}));

        // Closing the board shows the operations menu it was opened from.
        control<QPushButton>(frmMezziInMare, "btnChiudi")->click();
        QVERIFY(frmMenuOperazioni->isVisible());
        QVERIFY(!frmMezziInMare->isVisible());
        // The return screen opened from the operations menu still goes back to the start menu.
        control<QToolButton>(frmMenuOperazioni, "btnVerticali")->click();
        QVERIFY(frmRiconsegne->isVisible());
        frmRiconsegne->close();
        QVERIFY(frmAvvio->isVisible());
        // From the start menu, the board goes back to the start menu.
        control<QPushButton>(frmAvvio, "btnMezziInMare")->click();
        QVERIFY(frmMezziInMare->isVisible());
        frmMezziInMare->close();
        QVERIFY(frmAvvio->isVisible());
    }

    // A craft returned at another desk after the board read it: nothing is loaded, nothing kept.
    void aCraftReturnedMeanwhileIsNotLoaded() {
        writeFleet({outSince("K-1", "Anna", at(5, 9, 0))});
        Clock::setFixed(at(5, 10, 0));
        openBoard();
        TScheda back = cardAt(1);
        back.Stato = QStringLiteral("Disponibile");
        {
            FleetFile f;
            f.openForWriting();
            f.rewriteAt(1, back);
        }
        whenModal<TfrmRientroPrevisto>([](TfrmRientroPrevisto* d) {
            d->field()->setCurrentText(QStringLiteral("1 ora"));
            control<QPushButton>(d, "btnSalva")->click();
        });
        control<QPushButton>(frmMezziInMare, "btnRientro")->click();
        QCOMPARE(Msg::Test::last().text, ExpectedReturn::kNoLongerOut);
        QVERIFY(!QFileInfo::exists(ExpectedReturnsFile::path()));
        Msg::Test::clear();
        control<QPushButton>(frmMezziInMare, "btnRiconsegna")->click();
        QCOMPARE(Msg::Test::last().text, ExpectedReturn::kNoLongerOut);
        QVERIFY(frmMezziInMare->isVisible());
        QVERIFY(!frmRiconsegne->isVisible());
        QTRY_COMPARE(column(0), QStringList());
    }

    // A fleet locked by another desk during a refresh: the last rows stay, a discreet line
    // says when it failed, and no box is shown.
    void aBusyArchiveKeepsTheLastRows() {
        writeFleet({outSince("K-1", "Anna", at(5, 9, 0))});
        Clock::setFixed(at(5, 10, 0));
        openBoard();
        FileLock::setWaitForTest(200);
        QProcess desk;
        desk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        desk.start(QDir(QCoreApplication::applicationDirPath())
                       .filePath(QStringLiteral("onderia_worker_desk")),
                   {QStringLiteral("hold"), box->folder(), QStringLiteral("Vuvedi_Duvav.pro"),
                    QStringLiteral("3000")});
        QVERIFY(desk.waitForReadyRead(30000));
        Clock::setFixed(at(5, 10, 12));
        refreshBoard();
        QCOMPARE(label(frmMezziInMare, "lblAggiornamento")->text(),
                 QStringLiteral("Aggiornamento non riuscito alle 10:12"));
        QCOMPARE(column(0), QStringList({"K-1"}));
        QVERIFY(Msg::Test::shown().isEmpty());
        QVERIFY(desk.waitForFinished(30000));
        refreshBoard();
        QVERIFY(label(frmMezziInMare, "lblAggiornamento")
                    ->text()
                    .startsWith(QStringLiteral("Aggiornato alle ")));
        FileLock::setWaitForTest(0);
    }

    // The whole board from the keyboard: the table first, then its buttons in reading order; a
    // hint for every control, said to screen readers too.
    void theBoardWorksFromTheKeyboard() {
        writeFleet({outSince("K-1", "Anna", at(5, 9, 0))});
        openBoard();
        QWidget* grid = control<QTableView>(frmMezziInMare, "grdMezzi");
        QTRY_COMPARE(QApplication::focusWidget(), grid);
        QStringList order;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
            QVERIFY(!QApplication::focusWidget()->accessibleDescription().isEmpty());
        }
        QCOMPARE(order, QStringList({"btnRiconsegna", "btnRientro", "btnAggiorna", "btnStampa",
                                     "btnChiudi", "grdMezzi"}));
        // Enter on "Chiudi" closes the board.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!frmMezziInMare->isVisible());
        QVERIFY(frmAvvio->isVisible());
        // The new buttons come after every control the menus had.
        QWidget* esci = control<QPushButton>(frmAvvio, "imgEsci");
        QCOMPARE(esci->nextInFocusChain()->objectName(), QStringLiteral("btnMezziInMare"));
    }

    void printingTheBoard() {
        writeFleet(
            {outSince("K-1", "Anna Bianchi", at(5, 9, 0)), outSince("K-2", "Bruno", at(5, 9, 30))});
        expect(1, at(5, 9, 45));
        Clock::setFixed(at(5, 10, 0));
        PdfPrinting pdf(box->folder());
        openBoard();
        control<QPushButton>(frmMezziInMare, "btnStampa")->click();
        QCOMPARE(pdf.files().size(), 1);
        const QString text = pdfText(pdf.files().first());
        QVERIFY2(text.contains(QStringLiteral("Mezzi in mare alle 10:00 - 2 mezzi in mare, 1 in "
                                              "ritardo")),
                 qPrintable(text));
        QVERIFY(text.contains(QRegularExpression(
            QStringLiteral("K-1\\s+Kayak\\s+Anna Bianchi\\s+05/07/2025 09:00\\s+1:00\\s+"
                           "05/07/2025 09:45\\s+In ritardo di 15 min"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("K-2\\s+Kayak\\s+Bruno"))));
    }

    // A real second desk picks a craft up and returns another while the board is open: the
    // board shows both within the 15 seconds of its own refresh, with nothing pressed.
    void aSecondDeskIsSeenWithinFifteenSeconds() {
        writeFleet({fleetCard("K-1", "Kayak", "10 €"), outSince("K-2", "Bruno", at(5, 9, 0))});
        openBoard();
        QCOMPARE(column(0), QStringList({"K-2"}));
        const QString program = QDir(QCoreApplication::applicationDirPath())
                                    .filePath(QStringLiteral("onderia_worker_desk"));
        for (const QStringList& args :
             {QStringList{QStringLiteral("pickup"), box->folder(), QStringLiteral("1"),
                          QStringLiteral("Anna")},
              QStringList{QStringLiteral("next"), box->folder(), QStringLiteral("2"),
                          QStringLiteral("Bruno")}}) {
            QProcess desk;
            desk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            desk.start(program, args);
            QVERIFY(desk.waitForFinished(60000));
            QCOMPARE(desk.exitCode(), 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(column(0) == QStringList({"K-1"}),
                                 TfrmMezziInMare::kRefreshMs + 3000);
        QCOMPARE(column(2), QStringList({"Anna"}));
    }
};

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
