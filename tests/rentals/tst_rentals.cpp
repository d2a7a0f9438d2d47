// Pick-ups and returns driven through the real screens, checked in the fleet and history files.
#include "FleetFixtures.h"
#include "TestSupport.h"

#include "app/Clock.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "app/Screens.h"
#include "app/TfrmAvvio.h"
#include "rentals/TfrmMenuOperazioni.h"
#include "rentals/TfrmRiconsegne.h"
#include "rentals/TfrmRiepilogo_Operazione.h"
#include "rentals/TfrmRitiri.h"
#include "store/FileLock.h"
#include "store/FleetFile.h"
#include "store/HistoryFile.h"
#include "store/PendingReturn.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Builds an available pedal-boat card with every descriptive field filled, so tests can check that
// pick-ups and returns carry these fields through unchanged into the card and into the history
// record.
TScheda craft(const QString& code) {
    TScheda c;
    c.Codice = code;
    c.Tipo = QStringLiteral("Pedalò");
    c.Utilizzo = QStringLiteral("15 € l'ora");
    c.Stato = QStringLiteral("Disponibile");
    c.Duplicati = QStringLiteral("4 posti, scivolo");
    c.Luogo = QStringLiteral("Riva est");
    c.Responsabile = QStringLiteral("Salvagenti");
    c.Recapiti = QStringLiteral("Nessuno");
    c.Persone = QStringLiteral("Documento d'identità");
    c.Note = QStringLiteral("Revisione a giugno");
    c.Smarrita = QStringLiteral("No");
    c.File01 = QStringLiteral("foto.jpg");
    c.Desc01 = QStringLiteral("Foto del mezzo");
    return c;
}

// Reads the card stored at a fleet position after opening the fleet file with openForWriting.
// Positions are 1-based: position 2 is the second record, as the P-2 check in the first test
// shows.
TScheda cardAt(qint64 position) {
    FleetFile f;
    f.openForWriting();
    return f.readAt(position);
}

// Gathers every record the history scan hands over, with the callback returning true each time.
// Tests use it to count rentals and to look at the last record appended.
QList<TNoleggio> history() {
    QList<TNoleggio> all;
    HistoryFile h;
    h.openForWriting();
    h.scan([&](qint64, const TNoleggio& r) {
        all << r;
        return true;
    });
    return all;
}

// Looks up a child by object name. A missing name ends the whole run through qFatal, so a test
// never goes on to dereference null.
template <typename T> T* control(QWidget* screen, const char* name) {
    T* w = screen->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

QComboBox* combo(QWidget* s, const char* name) {
    return control<QComboBox>(s, name);
}
QLineEdit* edit(QWidget* s, const char* name) {
    return control<QLineEdit>(s, name);
}
QLabel* label(QWidget* s, const char* name) {
    return control<QLabel>(s, name);
}

// The index is set to -1 first, so the text goes into the edit as free typing rather than as a
// chosen item. This lets tests feed values such as "7" or "Luglo" that no item holds.
void set(QComboBox* c, const QString& text) {
    c->setCurrentIndex(-1);
    c->setEditText(text);
}

// Presses OK on the confirmation once it is up, after an optional change of the return date.
void confirmWhenShown(const QString& newReturnDate = QString()) {
    // The apply click opens the summary as a modal dialog and does not return until it closes, so
    // the answer must be queued beforehand. The zero timer fires inside the dialog's own event
    // loop.
    QTimer::singleShot(0, [newReturnDate] {
        auto* dialog = qobject_cast<TfrmRiepilogo_Operazione*>(QApplication::activeModalWidget());
        // The dialog may not be active yet when the timer fires, so the helper reschedules itself
        // until it is.
        if (!dialog) {
            confirmWhenShown(newReturnDate);
            return;
        }
        // A null string means the date is left alone. An empty but non-null string would still
        // overwrite it with nothing.
        if (!newReturnDate.isNull())
            edit(dialog, "txtDataRic")->setText(newReturnDate);
        control<QPushButton>(dialog, "btnOK")->click();
    });
}

// Local name for the archive access error, compared with the text shown when fleet writes fail.
const QString kAccessError = kArchiveAccessError;

} // namespace

// Each test drives the real pick-up and return screens, then inspects the raw fleet and history
// bytes in a sandbox, with the clock fixed wherever dates matter.
class TestRentals : public QObject {
    Q_OBJECT

    TestSandbox* box = nullptr;

private slots:
    // A fresh sandbox and freshly created screens for each test, so files and widget state do not
    // carry over from one test to the next.
    void init() {
        box = new TestSandbox;
        Screens::createAll();
    }

    // Undoes init in reverse order: the screens are destroyed first, then the sandbox is deleted.
    void cleanup() {
        Screens::destroyAll();
        delete box;
    }

    // Runs a pick-up and then a return on card 2 of three. It checks the screen defaults, the
    // written card, the untouched neighbour cards and the appended history record.
    void pickUpThenReturnWriteCardAndHistory() {
        // Three cards give card 2 a neighbour on each side whose bytes can be checked afterwards.
        writeFleet({craft("P-1"), craft("P-2"), craft("P-3")});
        // An earlier completed rental that the pick-up must clear from the card.
        TScheda earlier = cardAt(2);
        earlier.PersonaRic = QStringLiteral("Vecchio Cliente");
        earlier.GiornoRic = QStringLiteral("01");
        earlier.MeseRic = QStringLiteral("Giugno");
        earlier.AnnoRic = QStringLiteral("2025");
        earlier.DataRic = QStringLiteral("01/06/2025");
        earlier.OreRic = QStringLiteral("10");
        earlier.MinutiRic = QStringLiteral("00");
        earlier.OraRic = QStringLiteral("10:00");
        {
            FleetFile f;
            f.openForWriting();
            // Rewriting in place fills card 2's return fields, which the pick-up must then blank.
            f.rewriteAt(2, earlier);
        }
        // The snapshot is taken after the earlier rental is written, so the later comparison sees
        // only the pick-up's own write.
        const QByteArray otherCards = box->readBytes(QStringLiteral("Vuvedi_Duvav.pro"));

        // The clock is fixed at 5 July 2025, 14:07. The screen must offer this as its defaults:
        // day 05, month Luglio, hours 14, minutes 07, and year 2025 on a label.
        Clock::setFixed(QDateTime(QDate(2025, 7, 5), QTime(14, 7)));
        frmRitiri->showScreen();
        frmRitiri->putCard(cardAt(2), 2);
        QCOMPARE(combo(frmRitiri, "txtGiornoRit")->currentText(), QStringLiteral("05"));
        QCOMPARE(combo(frmRitiri, "txtMeseRit")->currentText(), QStringLiteral("Luglio"));
        QCOMPARE(combo(frmRitiri, "txtOreRit")->currentText(), QStringLiteral("14"));
        QCOMPARE(combo(frmRitiri, "txtMinutiRit")->currentText(), QStringLiteral("07"));
        QCOMPARE(label(frmRitiri, "lblAnnoRit")->text(), QStringLiteral("2025"));
        // Loading a card hides the start panel that covers the work area.
        QVERIFY(!control<QWidget>(frmRitiri, "panAvvio")->isVisible());
        // The blanks are typed on purpose. The stored name and the state text must both come out
        // trimmed to "Anna Bianchi".
        edit(frmRitiri, "txtPersonaRit")->setText(QStringLiteral("  Anna Bianchi "));
        control<QPushButton>(frmRitiri, "btnApplica")->click();

        QCOMPARE(Msg::Test::last().text,
                 QStringLiteral("Il ritiro del mezzo è stato registrato con successo."));
        QCOMPARE(Msg::Test::last().icon, Msg::Icon::Information);
        // A successful apply closes the pick-up screen and brings back the start screen.
        QVERIFY(!frmRitiri->isVisible());
        QVERIFY(frmAvvio->isVisible());
        TScheda out = cardAt(2);
        // The state text is built as "Ritirato da", then the trimmed name, then " in data
        // 05/07/2025 alle ore 14:07".
        QCOMPARE(out.Stato,
                 QStringLiteral("Ritirato da Anna Bianchi in data 05/07/2025 alle ore 14:07"));
        QCOMPARE(out.PersonaRit, QStringLiteral("Anna Bianchi"));
        QCOMPARE(QStringList({out.GiornoRit, out.MeseRit, out.AnnoRit, out.DataRit, out.OreRit,
                              out.MinutiRit, out.OraRit}),
                 QStringList({"05", "Luglio", "2025", "05/07/2025", "14", "07", "14:07"}));
        // Every return field of the earlier rental must be empty after the pick-up.
        for (const QString& cleared : {out.PersonaRic, out.GiornoRic, out.MeseRic, out.AnnoRic,
                                       out.DataRic, out.OreRic, out.MinutiRic, out.OraRic})
            QCOMPARE(cleared, QString());
        // Scheda holds the card's position as five zero-padded digits, so position 2 gives
        // "00002".
        QCOMPARE(out.Scheda, QStringLiteral("00002"));
        QCOMPARE(out.Note, earlier.Note);
        QCOMPARE(out.File01, earlier.File01);
        QCOMPARE(out.Smarrita, QStringLiteral("No"));
        // Only card 2 changed.
        const QByteArray after = box->readBytes(QStringLiteral("Vuvedi_Duvav.pro"));
        // With 1-based positions, card 2 occupies bytes kSize to 2*kSize. The first kSize bytes
        // are card 1 and everything from 2*kSize on is card 3, so both ranges must match the
        // snapshot.
        QCOMPARE(after.left(TScheda::kSize), otherCards.left(TScheda::kSize));
        QCOMPARE(after.mid(2 * TScheda::kSize), otherCards.mid(2 * TScheda::kSize));

        // The return, on the same day at 18:30, by another customer.
        TNoleggio older;
        // Two dummy records already in the history let the test prove that the return appends
        // after them rather than writing from the start of the file.
        older.Codice = QStringLiteral("OLD");
        {
            HistoryFile h;
            h.openForWriting();
            h.append(older);
            h.append(older);
        }
        const QByteArray historyBefore = box->readBytes(QStringLiteral("Dizidov_Izevude.pro"));
        Clock::setFixed(QDateTime(QDate(2025, 7, 5), QTime(18, 30)));
        frmRiconsegne->showScreen();
        // The card passed in is the one the pick-up wrote, so the return screen starts from the
        // pick-up customer.
        frmRiconsegne->putCard(out, 2);
        QCOMPARE(edit(frmRiconsegne, "txtPersonaRit")->text(), QStringLiteral("Anna Bianchi"));
        // The return customer starts empty, and the hour defaults to the clock's new time, 18.
        QCOMPARE(edit(frmRiconsegne, "txtPersonaRic")->text(), QString());
        QCOMPARE(combo(frmRiconsegne, "txtOreRic")->currentText(), QStringLiteral("18"));
        edit(frmRiconsegne, "txtPersonaRic")->setText(QStringLiteral("Luca Verdi"));
        // The confirmation is queued before the click, because the click does not return until the
        // summary dialog closes.
        confirmWhenShown();
        control<QPushButton>(frmRiconsegne, "btnApplica")->click();

        QCOMPARE(Msg::Test::last().text,
                 QStringLiteral("La riconsegna del mezzo è stata registrata con successo."));
        QVERIFY(frmAvvio->isVisible());
        QVERIFY(!frmRiconsegne->isVisible());
        const TScheda back = cardAt(2);
        QCOMPARE(back.Stato, QStringLiteral("Disponibile"));
        QCOMPARE(back.PersonaRit, QStringLiteral("Anna Bianchi"));
        QCOMPARE(back.DataRit, QStringLiteral("05/07/2025"));
        QCOMPARE(back.OraRit, QStringLiteral("14:07"));
        QCOMPARE(back.PersonaRic, QStringLiteral("Luca Verdi"));
        QCOMPARE(QStringList({back.GiornoRic, back.MeseRic, back.AnnoRic, back.DataRic, back.OreRic,
                              back.MinutiRic, back.OraRic}),
                 QStringList({"05", "Luglio", "2025", "05/07/2025", "18", "30", "18:30"}));

        const QByteArray historyAfter = box->readBytes(QStringLiteral("Dizidov_Izevude.pro"));
        // Two earlier records plus the new one make 3 records, and the first 2*kSize bytes must be
        // identical to before.
        QCOMPARE(historyAfter.size(), 3 * TNoleggio::kSize);
        QCOMPARE(historyAfter.left(2 * TNoleggio::kSize), historyBefore);
        const TNoleggio entry = history().last();
        // The history entry combines the card's data, the pick-up data taken from the card and the
        // return data just entered.
        QCOMPARE(QStringList({entry.Codice, entry.Tipo, entry.Utilizzo, entry.Luogo, entry.Persone,
                              entry.PersonaRit, entry.DataRit, entry.OraRit, entry.PersonaRic,
                              entry.DataRic, entry.OraRic}),
                 QStringList({"P-2", "Pedalò", "15 € l'ora", "Riva est", "Documento d'identità",
                              "Anna Bianchi", "05/07/2025", "14:07", "Luca Verdi", "05/07/2025",
                              "18:30"}));
    }

    // Each row expects the message of the first check that fails. Some rows break two checks to
    // pin down their order. In "empty day" every field is empty and the day message wins. In
    // "empty minutes" the hour is the one-digit 9, yet the minutes message wins, so empty minutes
    // are checked before the hour's two-digit rule.
    void dateAndTimeChecksInOrder_data() {
        QTest::addColumn<bool>("pickUp");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The prefix shared by the "necessary to indicate" messages; the month and date-existence
        // messages have their own text.
        const QString head =
            QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ");
        const QString monthMsg = QStringLiteral(
            "Attenzione: selezionare il mese dal menu a cascata.\n\r\n\rPer poter salvare la "
            "scheda è necessario indicare una data valida.");
        // The date in the message is written as dd/mm/yyyy with the month as a number, so 31
        // Aprile 2025 becomes 31/04/2025.
        auto noDate = [](const QString& date) {
            return QStringLiteral("Attenzione: la data ") + date +
                   QStringLiteral(" non esiste.\n\r\n\rPer poter salvare la scheda è necessario "
                                  "indicare una data valida.");
        };
        // Both screens get the same rows. Control names differ only by the Rit or Ric suffix, and
        // messages only by the operation's wording.
        for (bool pickUp : {true, false}) {
            const QString s = pickUp ? "Rit" : "Ric";
            const QString op = pickUp ? "del ritiro" : "della riconsegna";
            // Row names get a pick-up or return prefix. The pickUp value fills the first column,
            // so each call goes on with the day.
            auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s %s", pickUp ? "pick-up" : "return", name) << pickUp;
            };
            // A day of two blanks counts as empty.
            row("empty day") << "  "
                             << ""
                             << ""
                             << ""
                             << "2025" << head + "il giorno " + op + " del mezzo."
                             << "txtGiorno" + s;
            row("one-digit day") << "7"
                                 << "Luglio"
                                 << "10"
                                 << "00"
                                 << "2025"
                                 << head + "il giorno " + op + " del mezzo usando due cifre."
                                 << "txtGiorno" + s;
            row("empty month") << "07"
                               << ""
                               << ""
                               << ""
                               << "2025" << head + "il mese " + op + " del mezzo."
                               << "txtMese" + s;
            row("empty hour") << "07"
                              << "Luglio"
                              << ""
                              << ""
                              << "2025" << head + "l'ora " + op + " del mezzo."
                              << "txtOre" + s;
            row("empty minutes") << "07"
                                 << "Luglio"
                                 << "9"
                                 << " "
                                 << "2025" << head + "i minuti dell'ora " + op + " del mezzo."
                                 << "txtMinuti" + s;
            // Hour and minutes both have one digit here, and the hour is reported first.
            row("one-digit hour") << "07"
                                  << "Luglio"
                                  << "9"
                                  << "5"
                                  << "2025" << head + "l'ora " + op + " del mezzo usando due cifre."
                                  << "txtOre" + s;
            row("one-digit minutes")
                << "07"
                << "Luglio"
                << "09"
                << "5"
                << "2025" << head + "i minuti dell'ora " + op + " del mezzo usando due cifre."
                << "txtMinuti" + s;
            // "Luglo" is not a month name. It gets its own message, and focus goes to the month.
            row("no such month") << "07"
                                 << "Luglo"
                                 << "09"
                                 << "05"
                                 << "2025" << monthMsg << "txtMese" + s;
            // 31 April and 29 February 2025 do not exist. 2024 is a leap year, so the last row's
            // date passes.
            row("31 April") << "31"
                            << "Aprile"
                            << "09"
                            << "05"
                            << "2025" << noDate("31/04/2025") << "txtGiorno" + s;
            row("29 February, common year") << "29"
                                            << "Febbraio"
                                            << "09"
                                            << "05"
                                            << "2025" << noDate("29/02/2025") << "txtGiorno" + s;
            // The lower-case "febbraio" is accepted by the apply checks. With every date check
            // passed, the empty customer is what gets reported.
            row("29 February, leap year, then no customer")
                << "29"
                << "febbraio"
                << "09"
                << "05"
                << "2024"
                << head + (pickUp ? "il cliente che ritira il mezzo."
                                  : "il cliente che riconsegna il mezzo.")
                << "txtPersona" + s;
        }
    }

    // Applies one bad row to a single card. It checks that exactly one message appears with the
    // right form and icon, where the focus lands, and that the fleet file is unchanged.
    void dateAndTimeChecksInOrder() {
        QFETCH(bool, pickUp);
        QFETCH(QString, day);
        QFETCH(QString, month);
        QFETCH(QString, hour);
        QFETCH(QString, minutes);
        QFETCH(QString, year);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        writeFleet({craft("P-1")});
        const QByteArray before = box->readBytes(QStringLiteral("Vuvedi_Duvav.pro"));
        TfrmOperazione* screen = pickUp ? static_cast<TfrmOperazione*>(frmRitiri)
                                        : static_cast<TfrmOperazione*>(frmRiconsegne);
        const QString s = pickUp ? "Rit" : "Ric";
        screen->showScreen();
        screen->putCard(cardAt(1), 1);
        set(combo(screen, qPrintable("txtGiorno" + s)), day);
        set(combo(screen, qPrintable("txtMese" + s)), month);
        set(combo(screen, qPrintable("txtOre" + s)), hour);
        set(combo(screen, qPrintable("txtMinuti" + s)), minutes);
        // The year is a label, not a drop-down, so it is set directly.
        label(screen, qPrintable("lblAnno" + s))->setText(year);
        // The customer is cleared so that, once the date and time pass, the customer check still
        // fails and nothing can be written.
        edit(screen, qPrintable("txtPersona" + s))->clear();
        // Earlier messages are cleared so that only the apply's own message is counted.
        Msg::Test::clear();
        control<QPushButton>(screen, "btnApplica")->click();
        QCOMPARE(Msg::Test::shown().size(), 1);
        QCOMPARE(Msg::Test::last().text, message);
        // Messages ending in "non esiste." are shown in plain form, and no icon is compared for
        // them. Every other message must be a warning notification.
        const bool plain = message.contains(QStringLiteral(" non esiste."));
        QCOMPARE(Msg::Test::last().form, plain ? Msg::Form::Plain : Msg::Form::Notification);
        if (!plain)
            QCOMPARE(Msg::Test::last().icon, Msg::Icon::Warning);
        QWidget* focused = screen->focusWidget();
        QVERIFY(focused);
        QWidget* expected = screen->findChild<QWidget*>(focus);
        // Focus may land on the combo's inner line edit, which is a child of the expected control.
        QVERIFY(focused == expected || expected->isAncestorOf(focused));
        QVERIFY(screen->isVisible());
        // A refused apply must leave the fleet file unchanged byte for byte.
        QCOMPARE(box->readBytes(QStringLiteral("Vuvedi_Duvav.pro")), before);
    }

    // Covers the drop-downs' key handling on the pick-up screen: ignored keys, clearing keys, the
    // Return ring, and Tab and Backtab.
    void dropDownKeys() {
        writeFleet({craft("P-1")});
        Clock::setFixed(QDateTime(QDate(2025, 7, 5), QTime(14, 7)));
        frmRitiri->showScreen();
        // Key events need an active window, so the test waits for it before typing.
        QVERIFY(QTest::qWaitForWindowActive(frmRitiri));
        frmRitiri->putCard(cardAt(1), 1);
        QComboBox* day = combo(frmRitiri, "txtGiornoRit");
        day->setFocus();
        QTRY_VERIFY(day->hasFocus());
        // Typed characters and Down leave the drop-down as it was. Only Backspace and Delete act,
        // and each clears the text.
        QTest::keyClicks(day, "1a");
        QCOMPARE(day->currentText(), QStringLiteral("05")); // typing changes nothing
        QTest::keyClick(day, Qt::Key_Down);
        QCOMPARE(day->currentText(), QStringLiteral("05"));
        QTest::keyClick(day, Qt::Key_Backspace);
        QCOMPARE(day->currentText(), QString());
        set(day, QStringLiteral("12"));
        QTest::keyClick(day, Qt::Key_Delete);
        QCOMPARE(day->currentText(), QString());

        // Enter walks the ring: day, month, hour, minutes, customer, day.
        const QList<QWidget*> ring = {day,
                                      combo(frmRitiri, "txtMeseRit"),
                                      combo(frmRitiri, "txtOreRit"),
                                      combo(frmRitiri, "txtMinutiRit"),
                                      edit(frmRitiri, "txtPersonaRit"),
                                      day};
        // Each Return must move the focus to the next control in the ring. The last step checks
        // the wrap from the customer back to the day.
        for (int i = 0; i + 1 < ring.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(ring[i + 1]->hasFocus() ||
                        ring[i + 1]->isAncestorOf(QApplication::focusWidget()));
        }

        // Every other key is swallowed, but Tab and Shift+Tab still leave a drop-down.
        for (int i = 0; i < 4; ++i) {
            // Within this loop "box" names the drop-down, shadowing the test's sandbox member.
            auto* box = static_cast<QComboBox*>(ring[i]);
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            // Tab must leave the drop-down, and Backtab must come back to it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(!box->hasFocus());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QVERIFY(box->hasFocus());
        }
    }

    // Entering a drop-down edit, by the keyboard or the mouse, forgets the item chosen in it
    // earlier; the text stays.
    void enteringADropDownForgetsItsItem_data() {
        QTest::addColumn<bool>("ritiro");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("byMouse");
        // Covers the four drop-downs on both screens, each entered by Tab and by mouse: 16 rows.
        for (const bool ritiro : {true, false}) {
            const QString s = ritiro ? QStringLiteral("Rit") : QStringLiteral("Ric");
            for (const char* name : {"txtGiorno", "txtMese", "txtOre", "txtMinuti"}) {
                const QString control = QLatin1String(name) + s;
                QTest::addRow("%s by Tab", qPrintable(control)) << ritiro << control << false;
                QTest::addRow("%s by mouse", qPrintable(control)) << ritiro << control << true;
            }
        }
    }

    void enteringADropDownForgetsItsItem() {
        QFETCH(bool, ritiro);
        QFETCH(QString, control);
        QFETCH(bool, byMouse);
        writeFleet({craft("P-1")});
        TAppScreen* screen =
            ritiro ? static_cast<TAppScreen*>(frmRitiri) : static_cast<TAppScreen*>(frmRiconsegne);
        screen->showScreen();
        QVERIFY(QTest::qWaitForWindowActive(screen));
        if (ritiro)
            frmRitiri->putCard(cardAt(1), 1);
        else
            frmRiconsegne->putCard(cardAt(1), 1);
        QComboBox* c = combo(screen, qPrintable(control));
        c->setFocus();
        QTRY_VERIFY(c->hasFocus());
        // Focus is moved away first, so the item is picked outside the drop-down and re-entering
        // is a real focus change.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(!c->hasFocus());
        // Item 3 is chosen while the control has no focus. Its text is kept to show that only the
        // index is dropped.
        c->setCurrentIndex(3);
        const QString text = c->currentText();
        // A click on the inner line edit stands for entering by mouse. Backtab returns to the
        // control from the one Tab reached.
        if (byMouse)
            QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTRY_VERIFY(c->hasFocus());
        // An index of -1 with the same text means the item is forgotten while the text stays.
        QCOMPARE(c->currentIndex(), -1);
        QCOMPARE(c->currentText(), text);
    }

    // "7" and "1 " are not items, so they are cleared on leaving. " 07 " counts as the item
    // despite its blanks and is kept as typed. Month names must match in case, so "luglio" is
    // cleared. 60 is not a minutes item.
    void leavingADropDownKeepsOnlyExactItems_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::newRow("one digit") << "txtGiornoRit"
                                   << "7"
                                   << "";
        QTest::newRow("blank after") << "txtGiornoRit"
                                     << "1 "
                                     << "";
        QTest::newRow("exact item with blanks stays as it is") << "txtGiornoRit"
                                                               << " 07 "
                                                               << " 07 ";
        QTest::newRow("lower-case month") << "txtMeseRit"
                                          << "luglio"
                                          << "";
        QTest::newRow("month") << "txtMeseRit"
                               << "Luglio"
                               << "Luglio";
        QTest::newRow("minutes 60") << "txtMinutiRit"
                                    << "60"
                                    << "";
    }

    void leavingADropDownKeepsOnlyExactItems() {
        QFETCH(QString, control);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        writeFleet({craft("P-1")});
        frmRitiri->showScreen();
        QVERIFY(QTest::qWaitForWindowActive(frmRitiri));
        frmRitiri->putCard(cardAt(1), 1);
        QComboBox* c = combo(frmRitiri, qPrintable(control));
        c->setFocus();
        QTRY_VERIFY(c->hasFocus());
        // setEditText stands for pasting: the text arrives while the control has focus. Focusing
        // the customer field afterwards makes the control lose focus, which triggers the leaving
        // check.
        c->setEditText(pasted);
        edit(frmRitiri, "txtPersonaRit")->setFocus();
        QTRY_VERIFY(edit(frmRitiri, "txtPersonaRit")->hasFocus());
        QCOMPARE(c->currentText(), after);
    }

    void customerFieldTakesFiftyCharacters() {
        // Both limits hold without either screen being shown, so they are already in place once
        // init has created the screens.
        QCOMPARE(edit(frmRitiri, "txtPersonaRit")->maxLength(), 50);
        QCOMPARE(edit(frmRiconsegne, "txtPersonaRic")->maxLength(), 50);
    }

    void aChangedReturnDateIsStoredAsTyped() {
        TScheda out = craft("P-1");
        out.Stato = QStringLiteral("Ritirato da A in data 05/07/2025 alle ore 14:07");
        writeFleet({out});
        // The clock is fixed at 6 July 2025, 9:00, so the screen's return date is 06/07/2025.
        Clock::setFixed(QDateTime(QDate(2025, 7, 6), QTime(9, 0)));
        frmRiconsegne->showScreen();
        frmRiconsegne->putCard(cardAt(1), 1);
        edit(frmRiconsegne, "txtPersonaRic")->setText(QStringLiteral("B"));
        // Free text replaces the date in the summary. The history keeps only its first ten
        // characters, "ieri sera,": four letters, a blank, four letters and the comma.
        confirmWhenShown(QStringLiteral("ieri sera, tardi"));
        control<QPushButton>(frmRiconsegne, "btnApplica")->click();
        QCOMPARE(history().size(), 1);
        QCOMPARE(history().first().DataRic, QStringLiteral("ieri sera,"));
        QCOMPARE(cardAt(1).DataRic, QStringLiteral("06/07/2025")); // the card keeps its date
    }

    void aFleetFileThatCannotBeWrittenChangesNothing_data() {
        QTest::addColumn<bool>("pickUp");
        QTest::newRow("pick-up") << true;
        QTest::newRow("return") << false;
    }

    void aFleetFileThatCannotBeWrittenChangesNothing() {
        QFETCH(bool, pickUp);
        writeFleet({craft("P-1")});
        const QByteArray before = box->readBytes(QStringLiteral("Vuvedi_Duvav.pro"));
        TfrmOperazione* screen = pickUp ? static_cast<TfrmOperazione*>(frmRitiri)
                                        : static_cast<TfrmOperazione*>(frmRiconsegne);
        screen->showScreen();
        screen->putCard(cardAt(1), 1);
        edit(screen, pickUp ? "txtPersonaRit" : "txtPersonaRic")->setText(QStringLiteral("C"));
        // From here on, every record file write fails, before the apply is pressed.
        RecordFile::failWritesForTest(true);
        control<QPushButton>(screen, "btnApplica")->click();
        // Expected: one error message, the screen still open, the fleet file unchanged and no
        // history record.
        QCOMPARE(Msg::Test::shown().size(), 1);
        QCOMPARE(Msg::Test::last().text, kAccessError);
        QCOMPARE(Msg::Test::last().icon, Msg::Icon::Error);
        QVERIFY(screen->isVisible());
        QCOMPARE(box->readBytes(QStringLiteral("Vuvedi_Duvav.pro")), before);
        QCOMPARE(history().size(), 0);
    }

    void aHistoryThatCannotBeWrittenIsReported() {
        TScheda out = craft("P-1");
        out.Stato = QStringLiteral("Ritirato da A in data 05/07/2025 alle ore 14:07");
        writeFleet({out});
        // A folder stands where the history file should be.
        QVERIFY(QDir(box->folder()).mkdir(QStringLiteral("Dizidov_Izevude.pro")));
        frmRiconsegne->showScreen();
        frmRiconsegne->putCard(cardAt(1), 1);
        edit(frmRiconsegne, "txtPersonaRic")->setText(QStringLiteral("B"));
        confirmWhenShown();
        control<QPushButton>(frmRiconsegne, "btnApplica")->click();
        // One failure, one message: the return screen's.
        QCOMPARE(Msg::Test::shown().size(), 1);
        QCOMPARE(Msg::Test::last().icon, Msg::Icon::Warning);
        QCOMPARE(Msg::Test::last().text, kRentalLater);
        // The card is still marked as returned; only the history record is left waiting.
        QCOMPARE(cardAt(1).Stato, QStringLiteral("Disponibile"));
        QVERIFY(frmAvvio->isVisible());

        // The rental is not lost: the next start-up, with the history writable again, puts it
        // there once.
        QVERIFY(QDir(box->folder()).rmdir(QStringLiteral("Dizidov_Izevude.pro")));
        // Recovery runs twice to show that a pending return is written only once and its pending
        // file is then removed.
        PendingReturn::recoverAll();
        PendingReturn::recoverAll();
        QCOMPARE(history().size(), 1);
        QCOMPARE(history().at(0).PersonaRic, QStringLiteral("B"));
        QVERIFY(PendingReturn::pendingFiles().isEmpty());
    }

    // A history file of another program at the confirmation's OK: the file is named and left
    // as it is; the return screen says the rental waits, and it reaches the history once the
    // file is put right.
    void aHistoryOfAnotherProgramIsNamedAndLeftAlone() {
        TScheda out = craft("P-1");
        out.Stato = QStringLiteral("Ritirato da A in data 05/07/2025 alle ore 14:07");
        writeFleet({out});
        // Two records' worth of bytes: the right size, but not a history this program wrote, so it
        // is refused and left untouched.
        const QByteArray foreign(2 * TNoleggio::kSize, 'a');
        box->writeBytes(QStringLiteral("Dizidov_Izevude.pro"), foreign);
        frmRiconsegne->showScreen();
        frmRiconsegne->putCard(cardAt(1), 1);
        edit(frmRiconsegne, "txtPersonaRic")->setText(QStringLiteral("B"));
        confirmWhenShown();
        control<QPushButton>(frmRiconsegne, "btnApplica")->click();
        // Two messages, in order: the error naming the file, then the return screen's warning that
        // the rental will be recorded later.
        QCOMPARE(Msg::Test::shown().size(), 2);
        QCOMPARE(Msg::Test::shown().at(0).icon, Msg::Icon::Error);
        QCOMPARE(Msg::Test::shown().at(0).text,
                 kBadFile.arg(QStringLiteral("Dizidov_Izevude.pro")));
        QCOMPARE(Msg::Test::last().text, kRentalLater);
        QCOMPARE(cardAt(1).Stato, QStringLiteral("Disponibile"));
        QCOMPARE(box->readBytes(QStringLiteral("Dizidov_Izevude.pro")), foreign);
        PendingReturn::recoverAll(); // still refused: the journal waits
        QCOMPARE(PendingReturn::pendingFiles().size(), 1);
        // Removing the foreign file lets recovery create a new history holding just this rental.
        QVERIFY(QFile::remove(HistoryFile::path()));
        PendingReturn::recoverAll();
        QCOMPARE(history().size(), 1);
        QVERIFY(PendingReturn::pendingFiles().isEmpty());
    }

    // Another desk's history summary holds the history at the confirmation's OK: the desk is
    // told the archive is busy, and OK pressed again records the rental with the date edited.
    void aBusyHistoryAtTheConfirmationCanBeConfirmedAgain() {
        TScheda out = craft("P-1");
        out.Stato = QStringLiteral("Ritirato da A in data 05/07/2025 alle ore 14:07");
        out.PersonaRit = QStringLiteral("A");
        writeFleet({out});
        // Lowers the lock wait for this test to 100, so the write blocked by the held lock gives
        // up and reports rather than waiting for the normal time.
        FileLock::setWaitForTest(100);
        // The history file is opened and locked exclusively here, standing in for another desk's
        // summary.
        auto held = std::make_unique<QFile>(HistoryFile::path());
        QVERIFY(held->open(QIODevice::ReadWrite));
        FileLock::acquire(*held, FileLock::Mode::Exclusive);
        frmRiconsegne->showScreen();
        frmRiconsegne->putCard(cardAt(1), 1);
        edit(frmRiconsegne, "txtPersonaRic")->setText(QStringLiteral("B"));
        bool keptOpen = false;
        QString said;
        // A std::function lets the lambda reschedule itself while the dialog is not up yet. It
        // captures by reference, which holds because the apply click blocks inside this scope.
        std::function<void()> confirm = [&] {
            auto* dialog =
                qobject_cast<TfrmRiepilogo_Operazione*>(QApplication::activeModalWidget());
            if (!dialog) {
                QTimer::singleShot(0, confirm);
                return;
            }
            edit(dialog, "txtDataRic")->setText(QStringLiteral("06/07/2025"));
            // The first OK runs into the held lock. The dialog must stay open with the edited date
            // still in it.
            control<QPushButton>(dialog, "btnOK")->click();
            keptOpen = dialog->isVisible() &&
                       edit(dialog, "txtDataRic")->text() == QStringLiteral("06/07/2025");
            said = Msg::Test::last().text;
            // Destroying the QFile closes it and gives up its lock before the second OK.
            held.reset(); // the summary is done
            control<QPushButton>(dialog, "btnOK")->click();
        };
        QTimer::singleShot(0, confirm);
        control<QPushButton>(frmRiconsegne, "btnApplica")->click();
        // The busy message was shown first, then the success message. The one record carries the
        // date edited before the first OK.
        QVERIFY(keptOpen);
        QCOMPARE(said, kArchiveBusy);
        QCOMPARE(Msg::Test::last().text,
                 QStringLiteral("La riconsegna del mezzo è stata registrata con successo."));
        QCOMPARE(history().size(), 1);
        QCOMPARE(history().at(0).DataRic, QStringLiteral("06/07/2025"));
        QVERIFY(PendingReturn::pendingFiles().isEmpty());
    }

    void confirmationWritesAtMostOnce() {
        // A summary parented to the return screen and filled directly, bypassing any card or
        // screen flow.
        TfrmRiepilogo_Operazione confirmation(frmRiconsegne);
        // Eleven values, the same count as the fields compared in the first test's history entry.
        confirmation.fill(
            {"K", "T", "U", "L", "P", "A", "05/07/2025", "14:07", "B", "05/07/2025", "18:30"});
        control<QPushButton>(&confirmation, "btnOK")->click();
        // The second OK must not append another record.
        control<QPushButton>(&confirmation, "btnOK")->click();
        QCOMPARE(history().size(), 1);
        // lblPosizione shows where the record landed: 1, the first record in an empty history.
        QCOMPARE(label(&confirmation, "lblPosizione")->text(), QStringLiteral("1"));
        // Ten display fields are read-only, the return date is not.
        int editable = 0;
        // Counts the line edits that are not read-only.
        for (QLineEdit* e : confirmation.findChildren<QLineEdit*>())
            editable += e->isReadOnly() ? 0 : 1;
        QCOMPARE(editable, 1);
        QVERIFY(!edit(&confirmation, "txtDataRic")->isReadOnly());
    }

    void operationsMenuDecidesTheNextScreen_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("next");
        // Menu buttons are found by object name. An empty name means the menu is closed through
        // its close box instead.
        QTest::newRow("pick-up") << "btnOrizzontali"
                                 << "ritiro";
        QTest::newRow("return") << "btnVerticali"
                                << "riconsegna";
        QTest::newRow("exit") << "imgEsci"
                              << "avvio";
        QTest::newRow("close box") << ""
                                   << "avvio";
    }

    void operationsMenuDecidesTheNextScreen() {
        QFETCH(QString, how);
        QFETCH(QString, next);
        frmAvvio->showScreen();
        // The menu is shown in place of the start screen, and the next screen depends on how it is
        // left.
        Screens::showInsteadOf(frmMenuOperazioni, frmAvvio);
        if (how.isEmpty())
            frmMenuOperazioni->close();
        else
            frmMenuOperazioni->findChild<QAbstractButton*>(how)->click();
        QVERIFY(!frmMenuOperazioni->isVisible());
        QCOMPARE(frmRitiri->isVisible(), next == "ritiro");
        QCOMPARE(frmRiconsegne->isVisible(), next == "riconsegna");
        QCOMPARE(frmAvvio->isVisible(), next == "avvio");
        if (next == "ritiro") {
            // Closing the pick-up screen leads to the start menu, and the next visit to the menu
            // starts with nothing chosen.
            frmRitiri->close();
            QVERIFY(frmAvvio->isVisible());
            Screens::showInsteadOf(frmMenuOperazioni, frmAvvio);
            // "avvio" in lblMemory is the state with nothing chosen, so closing the menu again
            // leads back to the start screen.
            QCOMPARE(label(frmMenuOperazioni, "lblMemory")->text(), QStringLiteral("avvio"));
            frmMenuOperazioni->close();
            QVERIFY(frmAvvio->isVisible());
            QVERIFY(!frmRitiri->isVisible());
        }
    }

    void coveredControlsTakeNoKeys_data() {
        QTest::addColumn<bool>("pickUp");
        QTest::newRow("pick-up") << true;
        QTest::newRow("return") << false;
    }

    void coveredControlsTakeNoKeys() {
        // A craft applied, then the screen shown again: the start panel covers the last craft's
        // values, and no key may reach them, nor apply them a second time.
        QFETCH(bool, pickUp);
        TScheda card = craft("P-1");
        if (!pickUp)
            card.Stato = QStringLiteral("Ritirato da A in data 05/07/2025 alle ore 14:07");
        writeFleet({card});
        // A fixed clock keeps the dates and times written by both paths predictable.
        Clock::setFixed(QDateTime(QDate(2025, 7, 5), QTime(18, 30)));
        TfrmOperazione* screen = pickUp ? static_cast<TfrmOperazione*>(frmRitiri)
                                        : static_cast<TfrmOperazione*>(frmRiconsegne);
        screen->showScreen();
        screen->putCard(cardAt(1), 1);
        edit(screen, pickUp ? "txtPersonaRit" : "txtPersonaRic")->setText(QStringLiteral("C"));
        // Only the return goes through the summary dialog, so only the return needs a queued
        // confirmation.
        if (!pickUp)
            confirmWhenShown();
        control<QPushButton>(screen, "btnApplica")->click();
        QVERIFY(frmAvvio->isVisible());
        if (pickUp) {
            // Returned since, from another desk.
            TScheda back = cardAt(1);
            // On the pick-up path the card is made available again, so a second pick-up would be a
            // valid change. Any key that applied the covered values would then show up as a
            // changed fleet file.
            back.Stato = QStringLiteral("Disponibile");
            back.PersonaRic = QStringLiteral("D");
            FleetFile f;
            f.openForWriting();
            f.rewriteAt(1, back);
        }
        const QByteArray fleet = box->readBytes(QStringLiteral("Vuvedi_Duvav.pro"));
        // The baselines are taken after the first apply, so any second write shows up.
        const qsizetype rentals = history().size();
        Msg::Test::clear();

        screen->showScreen();
        QVERIFY(QTest::qWaitForWindowActive(screen));
        auto* panel = control<QWidget>(screen, "panAvvio");
        QVERIFY(panel->isVisible());
        QVERIFY(panel->isAncestorOf(QApplication::focusWidget()));
        // Twelve rounds of Tab or Backtab followed by Tab. After each round the focus must still
        // be inside the panel; otherwise the failure names the widget that got it.
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Backtab : Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(panel->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(QApplication::focusWidget()->objectName()));
        }
        const char* nowButton = pickUp ? "impRitiro" : "impRiconsegna";
        // Each button must be disabled, and Space and Return on it must do nothing.
        for (const char* name : {"btnApplica", "btnStampa", nowButton}) {
            auto* button = control<QPushButton>(screen, name);
            QVERIFY(!button->isEnabled());
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
            QTest::keyClick(button, Qt::Key_Return);
        }
        QVERIFY(!edit(screen, pickUp ? "txtPersonaRit" : "txtPersonaRic")->isEnabled());
        screen->btnApplicaClick(); // and the apply itself knows no craft was loaded
        screen->btnStampaClick();
        // No message is shown, the screen stays open, and both files are unchanged.
        QVERIFY(Msg::Test::shown().isEmpty());
        QVERIFY(screen->isVisible());
        QCOMPARE(box->readBytes(QStringLiteral("Vuvedi_Duvav.pro")), fleet);
        QCOMPARE(history().size(), rentals);

        // Loading a craft uncovers the work area and hands the focus to the customer.
        screen->putCard(cardAt(1), 1);
        QVERIFY(!panel->isVisible());
        // With a card loaded, the apply button is enabled again.
        QVERIFY(control<QPushButton>(screen, "btnApplica")->isEnabled());
        QTRY_VERIFY(edit(screen, pickUp ? "txtPersonaRit" : "txtPersonaRic")->hasFocus());
    }

    void handlersByName_data() {
        QTest::addColumn<bool>("pickUp");
        QTest::newRow("pick-up") << true;
        QTest::newRow("return") << false;
    }

    // Calls the slots by name through QMetaObject::invokeMethod, with no card loaded. The now
    // action must fill the fixed clock time.
    void handlersByName() {
        // The now action and the drop-downs' leaving are the screens' own slots.
        QFETCH(bool, pickUp);
        QWidget* screen = pickUp ? static_cast<QWidget*>(frmRitiri) : frmRiconsegne;
        const QString s = pickUp ? QStringLiteral("Rit") : QStringLiteral("Ric");
        Clock::setFixed(QDateTime(QDate(2025, 7, 5), QTime(14, 7)));
        QVERIFY(
            QMetaObject::invokeMethod(screen, pickUp ? "impRitiroClick" : "impRiconsegnaClick"));
        QCOMPARE(combo(screen, qPrintable("txtGiorno" + s))->currentText(), QStringLiteral("05"));
        QCOMPARE(combo(screen, qPrintable("txtMinuti" + s))->currentText(), QStringLiteral("07"));
        for (const char* f : {"txtGiorno", "txtMese", "txtOre", "txtMinuti"}) {
            const QString field = QString::fromLatin1(f);
            set(combo(screen, qPrintable(field + s)), QStringLiteral("xx"));
            // Each drop-down's Exit slot clears "xx", since it is not one of its items.
            QVERIFY(QMetaObject::invokeMethod(screen, qPrintable(field + s + "Exit")));
            QCOMPARE(combo(screen, qPrintable(field + s))->currentText(), QString());
        }
        // The screen is shown first so FormClose has a visible screen to leave. Afterwards the
        // start screen must be up.
        screen->show();
        QVERIFY(QMetaObject::invokeMethod(screen, "FormClose"));
        QVERIFY(frmAvvio->isVisible());
    }

    void everyShowingStartsCovered() {
        writeFleet({craft("P-1")});
        frmRitiri->showScreen();
        frmRitiri->putCard(cardAt(1), 1);
        // After a card is loaded the panel is hidden. Closing and showing the screen again must
        // bring the panel back.
        QVERIFY(!control<QWidget>(frmRitiri, "panAvvio")->isVisible());
        frmRitiri->close();
        QVERIFY(frmAvvio->isVisible());
        frmRitiri->showScreen();
        QVERIFY(control<QWidget>(frmRitiri, "panAvvio")->isVisible());
        // Closing without applying writes nothing.
        QCOMPARE(cardAt(1).Stato, QStringLiteral("Disponibile"));
    }
};

// QTEST_MAIN supplies main with a QApplication. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestRentals)
#include "tst_rentals.moc"
