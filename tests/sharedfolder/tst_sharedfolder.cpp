// Two workstations on one program folder, the second one a real process: no card lost or
// numbered twice, no change overwritten, a lock held elsewhere reported, every success on the
// disk before it is reported.
#include "DeskActions.h"
#include "FleetFixtures.h"
#include "TestSupport.h"

#include "access/Crypt.h"
#include "access/PasswordStore.h"
#include "access/TfrmCambiaPassword.h"
#include "access/TfrmPassword.h"
#include "app/ArchiveWait.h"
#include "app/Errors.h"
#include "app/Screens.h"
#include "output/SpreadsheetWriter.h"
#include "store/Durable.h"
#include "store/FileLock.h"
#include "store/HistoryFile.h"
#include "store/PendingReturn.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// Path of the worker desk executable, looked for in the same directory as this test's own
// executable.
QString deskProgram() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("onderia_worker_desk"));
}

// Another workstation, started on this test's program folder.
std::unique_ptr<QProcess> startDesk(const QString& folder, const QStringList& args) {
    auto desk = std::make_unique<QProcess>();
    desk->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The folder is slipped in after the mode, so {"hold", file, "20000"} runs as hold FOLDER file
    // 20000, the layout the worker expects. args must not be empty because first() is taken.
    // stderr is forwarded into the test log, while stdout stays readable for the "ready" line.
    desk->start(deskProgram(), QStringList{args.first(), folder} + args.mid(1));
    return desk;
}

// Blocks until a whole line is on stdout, waiting up to 30 s for each chunk of output. Returns
// false if the desk stays silent that long or if its first line is anything but "ready". Only that
// first line is consumed.
bool waitReady(QProcess& desk) {
    while (!desk.canReadLine())
        if (!desk.waitForReadyRead(30000))
            return false;
    return desk.readLine().trimmed() == "ready";
}

// Passes only when the desk ends within ms (300 s by default) by itself with code 0. A timeout, a
// crash, fail()'s code 2 or a refused login's code 3 all count as failures.
bool finishedWell(QProcess& desk, int ms = 300000) {
    return desk.waitForFinished(ms) && desk.exitStatus() == QProcess::NormalExit &&
           desk.exitCode() == 0;
}

// Typed into the change-password screen, as the user does, and confirmed.
void changePassword(const QString& old, const QString& now) {
    // Each field is cleared before typing so text left from an earlier call is not appended to.
    // keyClicks sends real key events, so the field's own input handling runs, unlike setText.
    frmCambiaPassword->show();
    for (const auto& [name, text] :
         {std::pair{"txtPasswordOld", old}, std::pair{"txtPasswordNew", now},
          std::pair{"txtConferma", now}}) {
        QLineEdit* field = Desk::edit(frmCambiaPassword, name);
        field->clear();
        QTest::keyClicks(field, text);
    }
    frmCambiaPassword->cmdOKClick();
}

// Opens a fresh reader on every call, so the card is what is on disk at that moment, not what a
// screen holds. Positions start at 1.
TScheda cardAt(qint64 position) {
    FleetFile f;
    f.openForReading();
    return f.readAt(position);
}

} // namespace

class TestSharedFolder : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSandbox> box;

private slots:
    // Every test function gets a fresh sandbox and freshly created screens.
    void init() {
        box = std::make_unique<TestSandbox>();
        Screens::createAll();
    }
    void cleanup() {
        // Screens are destroyed before the sandbox is released, the reverse of the order they were
        // made in.
        Screens::destroyAll();
        box.reset();
    }

    void twoDesksSavingNewCardsAtOnceLoseNone() {
        // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so any
        // value that is not positive falls back to 1000 saves per desk.
        const int perDesk = qEnvironmentVariableIntValue("ONDERIA_SAVES_PER_DESK") > 0
                                ? qEnvironmentVariableIntValue("ONDERIA_SAVES_PER_DESK")
                                : 1000;
        // Both desks are started before either is waited on, so their saves overlap on the same
        // folder.
        auto one = startDesk(box->folder(), {QStringLiteral("save"), QString::number(perDesk)});
        auto two = startDesk(box->folder(), {QStringLiteral("save"), QString::number(perDesk)});
        QVERIFY(finishedWell(*one));
        QVERIFY(finishedWell(*two));

        FleetFile file;
        file.openForReading();
        // Exactly 2 × perDesk cards: no save was lost.
        QCOMPARE(file.count(), 2 * perDesk);
        QSet<QString> numbers, codes;
        // Each card must carry the number numberFor derives from its position. A mismatch is
        // logged, and the callback then returns false.
        file.scan([&](qint64 position, const TScheda& card) {
            numbers.insert(card.Scheda);
            codes.insert(card.Codice);
            if (card.Scheda != TScheda::numberFor(position))
                qWarning() << "card" << position << "carries number" << card.Scheda;
            return card.Scheda == TScheda::numberFor(position);
        });
        // As many distinct numbers and codes as cards: no number or code was given twice.
        QCOMPARE(numbers.size(), 2 * perDesk);
        QCOMPARE(codes.size(), 2 * perDesk);
        // The file is exactly count × kSize bytes, so no torn or extra record was left between
        // cards. For example, 1000 per desk gives 2000 records.
        QCOMPARE(QFileInfo(FleetFile::path()).size(), qint64(2 * perDesk) * TScheda::kSize);
        qInfo("two desks, %d new cards each: %lld cards, %lld numbers, %lld codes", perDesk,
              file.count(), qint64(numbers.size()), qint64(codes.size()));
    }

    // Desk 1 shows card 1; desk 2 records its pick-up; desk 1 then saves a note.
    void aChangeMadeElsewhereIsNeverOverwritten_data() {
        // "here" picks the screen whose save must not overwrite the other workstation's change.
        QTest::addColumn<QString>("here");
        QTest::newRow("fleet card save") << "card";
        QTest::newRow("pick-up") << "pickup";
        QTest::newRow("return") << "return";
    }
    void aChangeMadeElsewhereIsNeverOverwritten() {
        QFETCH(QString, here);
        TScheda c = fleetCard(QStringLiteral("K-1"), QStringLiteral("Kayak"), QStringLiteral("10"));
        // For the return row the card starts in the form a pick-up writes (compare the "Ritirato
        // da NAME in data" check below), so the return screen has something to return.
        if (here == QStringLiteral("return"))
            c.Stato = QStringLiteral("Ritirato da A in data 05/07/2025 alle ore 14:07");
        writeFleet({c});
        // The whole file as it was when the screen loaded it. The card decoded from these bytes,
        // together with the bytes themselves, is handed to putCard for position 1.
        const QByteArray loaded = box->readBytes(QStringLiteral("Vuvedi_Duvav.pro"));
        const TScheda shown = TScheda::fromBytes(loaded);
        // The cast gives both branches of the conditional one common type.
        TfrmOperazione* screen = here == QStringLiteral("pickup")
                                     ? static_cast<TfrmOperazione*>(frmRitiri)
                                     : frmRiconsegne;
        if (here == QStringLiteral("card")) {
            frmSchedario_Chiavi->showScreen();
            frmSchedario_Chiavi->cmdPrimoClick();
        } else {
            screen->showScreen();
            screen->putCard(shown, 1, loaded);
        }

        // The other workstation changes the card meanwhile.
        FleetFile other;
        // A separate FleetFile stands in for the other workstation. It is closed before the bytes
        // are read, so theirs holds its finished change.
        other.openForWriting();
        TScheda changed = shown;
        changed.Stato = QStringLiteral("Ritirato da Desk2 in data 06/07/2025 alle ore 09:00");
        changed.PersonaRit = QStringLiteral("Desk2");
        other.rewriteAt(1, changed);
        other.close();
        const QByteArray theirs = box->readBytes(QStringLiteral("Vuvedi_Duvav.pro"));
        // Cleared here so only messages raised by the save below are counted.
        Msg::Test::clear();

        if (here == QStringLiteral("card")) {
            Desk::edit(frmSchedario_Chiavi, "txtNote")->setText(QStringLiteral("Nuova nota"));
            frmSchedario_Chiavi->cmdSalvaClick();
        } else {
            Desk::edit(screen, here == QStringLiteral("pickup") ? "txtPersonaRit" : "txtPersonaRic")
                ->setText(QStringLiteral("Cliente"));
            screen->btnApplicaClick();
        }
        // The stale save must raise exactly one kCardChanged warning and leave everything as the
        // other workstation made it: the card file identical byte for byte, an empty history file
        // and no pending-return files.
        QCOMPARE(Msg::Test::shown().size(), 1);
        QCOMPARE(Msg::Test::last().icon, Msg::Icon::Warning);
        QCOMPARE(Msg::Test::last().text, kCardChanged);
        QCOMPARE(box->readBytes(QStringLiteral("Vuvedi_Duvav.pro")), theirs);
        QCOMPARE(QFileInfo(HistoryFile::path()).size(), 0);
        QVERIFY(PendingReturn::pendingFiles().isEmpty());
        // An operation screen must still be showing after the refusal.
        if (here != QStringLiteral("card"))
            QVERIFY(screen->isVisible());
    }

    // The same through a real second process recording its pick-up.
    void aPickUpByAnotherProcessSurvivesANoteSavedHere() {
        // The card is shown here first, then a real second process records a pick-up of position
        // 1, waited on for up to 60 s.
        writeFleet(
            {fleetCard(QStringLiteral("K-1"), QStringLiteral("Kayak"), QStringLiteral("10"))});
        frmSchedario_Chiavi->showScreen();
        frmSchedario_Chiavi->cmdPrimoClick();
        auto desk = startDesk(box->folder(), {QStringLiteral("pickup"), QStringLiteral("1"),
                                              QStringLiteral("Mario Rossi")});
        QVERIFY(finishedWell(*desk, 60000));
        Msg::Test::clear();
        Desk::edit(frmSchedario_Chiavi, "txtNote")->setText(QStringLiteral("Nuova nota"));
        // The shown card is now stale, so the save is refused and the note never reaches the disk.
        frmSchedario_Chiavi->cmdSalvaClick();
        QCOMPARE(Msg::Test::last().text, kCardChanged);
        QVERIFY(cardAt(1).Stato.startsWith(QStringLiteral("Ritirato da Mario Rossi in data ")));
        QCOMPARE(cardAt(1).Note, QString());

        // Shown again, the card takes the note without losing the pick-up.
        frmSchedario_Chiavi->cmdPrimoClick();
        Desk::edit(frmSchedario_Chiavi, "txtNote")->setText(QStringLiteral("Nuova nota"));
        frmSchedario_Chiavi->cmdSalvaClick();
        QCOMPARE(Msg::Test::last().text, Desk::kSaved);
        QCOMPARE(cardAt(1).Note, QStringLiteral("Nuova nota"));
        QVERIFY(cardAt(1).Stato.startsWith(QStringLiteral("Ritirato da Mario Rossi in data ")));
    }

    void aLockHeldByAnotherProcessIsReportedAndNothingWritten_data() {
        // "file" is the file the other process holds locked for the row's action.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("file");
        QTest::newRow("new card") << "new"
                                  << "Vuvedi_Duvav.pro";
        QTest::newRow("stored card") << "stored"
                                     << "Vuvedi_Duvav.pro";
        QTest::newRow("pick-up") << "pickup"
                                 << "Vuvedi_Duvav.pro";
        QTest::newRow("browse") << "browse"
                                << "Vuvedi_Duvav.pro";
        QTest::newRow("password") << "password"
                                  << "unins000.dll";
#ifdef Q_OS_WIN
        // There the store is written in place: a login waits for another desk's write, and one
        // that outlasts the wait is told the archive is busy, never that the password is wrong.
        QTest::newRow("login") << "login"
                               << "unins000.dll";
#endif
    }
    void aLockHeldByAnotherProcessIsReportedAndNothingWritten() {
        QFETCH(QString, action);
        QFETCH(QString, file);
        writeFleet(
            {fleetCard(QStringLiteral("K-1"), QStringLiteral("Kayak"), QStringLiteral("10"))});
        // A known old password, so the password and login rows have something to type and
        // storeBefore has a known content.
        PasswordStore::store(QStringLiteral("vecchia"));
        const QByteArray fleetBefore = box->readBytes(QStringLiteral("Vuvedi_Duvav.pro"));
        const QByteArray storeBefore = box->readBytes(QStringLiteral("unins000.dll"));
        const TScheda first = cardAt(1);
        frmSchedario_Chiavi->showScreen();
        if (action == QStringLiteral("stored"))
            frmSchedario_Chiavi->cmdPrimoClick();
        // A wait of 300, against the holder's 20000 ms, so the wait is sure to run out while the
        // lock is still held.
        FileLock::setWaitForTest(300);

        auto desk =
            startDesk(box->folder(), {QStringLiteral("hold"), file, QStringLiteral("20000")});
        // The worker prints "ready" only after taking the lock, so from here on the lock is held.
        QVERIFY(waitReady(*desk));
        Msg::Test::clear();
        if (action == QStringLiteral("new")) {
            // saveNewCard returns the message it ended with, here the busy warning.
            QCOMPARE(Desk::saveNewCard(QStringLiteral("K-2")), kArchiveBusy);
        } else if (action == QStringLiteral("stored")) {
            Desk::edit(frmSchedario_Chiavi, "txtNote")->setText(QStringLiteral("Nota"));
            frmSchedario_Chiavi->cmdSalvaClick();
        } else if (action == QStringLiteral("pickup")) {
            frmRitiri->showScreen();
            frmRitiri->putCard(first, 1, fleetBefore);
            Desk::edit(frmRitiri, "txtPersonaRit")->setText(QStringLiteral("Cliente"));
            frmRitiri->btnApplicaClick();
            // The refused pick-up leaves the pick-up screen open.
            QVERIFY(frmRitiri->isVisible());
        } else if (action == QStringLiteral("browse")) {
            // Readers wait for a writer too: browsing is refused, with the same message.
            frmSchedario_Chiavi->cmdPrimoClick();
        } else if (action == QStringLiteral("login")) {
            frmPassword->show();
            Desk::edit(frmPassword, "txtPassword")->setText(QStringLiteral("vecchia"));
            frmPassword->cmdOKClick();
            QVERIFY(frmPassword->isVisible());
        } else {
            changePassword(QStringLiteral("vecchia"), QStringLiteral("nuova"));
        }
        // Every action, readers and the login included, ends with the same single warning and with
        // both files unchanged byte for byte.
        QCOMPARE(Msg::Test::shown().size(), 1);
        QCOMPARE(Msg::Test::last().icon, Msg::Icon::Warning);
        QCOMPARE(Msg::Test::last().text, kArchiveBusy);
        QCOMPARE(box->readBytes(QStringLiteral("Vuvedi_Duvav.pro")), fleetBefore);
        QCOMPARE(box->readBytes(QStringLiteral("unins000.dll")), storeBefore);
        // The holder is killed, not allowed to finish, so the lock is released only because its
        // process ended.
        desk->kill();
        desk->waitForFinished();

        // Once the other workstation is gone, its lock is gone with it.
        if (action == QStringLiteral("new")) {
            QCOMPARE(Desk::saveNewCard(QStringLiteral("K-2")), Desk::kInserted);
            // With only K-1 stored, the new card takes position 2 and the number derived from it,
            // "00002".
            QCOMPARE(cardAt(2).Scheda, QStringLiteral("00002"));
        }
    }

    // One password guards every desk: changed on this one, it opens the other at once, and the
    // old one no longer does.
    void aPasswordChangedHereOpensTheOtherDesk() {
        // After the change, two fresh processes try to log in. "nuova PAROLA" must be accepted
        // (exit 0) even though it differs in letter case from "Nuova parola", and the old password
        // must be refused (exit 3).
        PasswordStore::store(QStringLiteral("vecchia"));
        Msg::Test::clear();
        changePassword(QStringLiteral("vecchia"), QStringLiteral("Nuova parola"));
        QCOMPARE(Msg::Test::last().text, TfrmCambiaPassword::kChanged);
        for (const auto& [typed, code] : {std::pair{QStringLiteral("nuova PAROLA"), 0},
                                          std::pair{QStringLiteral("vecchia"), 3}}) {
            auto desk = startDesk(box->folder(), {QStringLiteral("login"), typed});
            QVERIFY(waitReady(*desk));
            // The result of waitForFinished is not checked; the exit status and code are.
            desk->waitForFinished(60000);
            QCOMPARE(desk->exitStatus(), QProcess::NormalExit);
            QCOMPARE(desk->exitCode(), code);
        }
    }

    // The other workstation lets go within the wait: meanwhile the wait cursor (and, where the
    // screen has a status line, a word on what it waits for) shows that the program is alive;
    // then the action completes as if nothing had happened, with no warning.
    void aLockFreedWithinTheWaitShowsTheWaitThenCompletes_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("said");
        QTest::newRow("new card") << "new"
                                  << "Vuvedi_Duvav.pro" << Desk::kInserted;
        QTest::newRow("pick-up") << "pickup"
                                 << "Vuvedi_Duvav.pro" << Desk::kPickedUp;
        QTest::newRow("password (no status line)")
            << "password"
            << "unins000.dll" << TfrmCambiaPassword::kChanged;
    }
    void aLockFreedWithinTheWaitShowsTheWaitThenCompletes() {
        QFETCH(QString, action);
        QFETCH(QString, file);
        QFETCH(QString, said);
        writeFleet(
            {fleetCard(QStringLiteral("K-1"), QStringLiteral("Kayak"), QStringLiteral("10"))});
        PasswordStore::store(QStringLiteral("vecchia"));
        // The screen whose panInfo label is looked up, chosen by the same action that drives the
        // rest of the test.
        QWidget* screen = action == QStringLiteral("pickup") ? static_cast<QWidget*>(frmRitiri)
                          : action == QStringLiteral("password")
                              ? static_cast<QWidget*>(frmCambiaPassword)
                              : static_cast<QWidget*>(frmSchedario_Chiavi);
        if (action == QStringLiteral("new")) {
            frmSchedario_Chiavi->showScreen();
        } else if (action == QStringLiteral("pickup")) {
            frmRitiri->showScreen();
            frmRitiri->putCard(cardAt(1), 1, box->readBytes(QStringLiteral("Vuvedi_Duvav.pro")));
            Desk::edit(frmRitiri, "txtPersonaRit")->setText(QStringLiteral("Cliente"));
        }
        // Null when the screen has no status line, as on the password screen; the status checks
        // are then skipped.
        auto* status = screen->findChild<QLabel*>(QStringLiteral("panInfo"));
        const QString statusBefore = status ? status->text() : QString();
        // The program's own wait is used here. Its timeout comes from the program, and the 1500 ms
        // hold below must end inside it.
        FileLock::setWaitForTest(0); // the program's own wait
        // Installed before the action so the wait shows its cursor and status while the lock is
        // held, and uninstalled once the action has returned.
        ArchiveWait::install();

        // Seen while the program waits: the timer fires while the wait keeps painting.
        auto desk =
            startDesk(box->folder(), {QStringLiteral("hold"), file, QStringLiteral("1500")});
        QVERIFY(waitReady(*desk));
        bool sawWaitCursor = false;
        QString statusSeen;
        // At 700 ms the 1500 ms hold is still in force, so the sample lands during the wait. It
        // can fire only if events are processed while the program waits.
        QTimer::singleShot(700, [&] {
            sawWaitCursor = QApplication::overrideCursor() &&
                            QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            statusSeen = status ? status->text() : QString();
        });
        Msg::Test::clear();
        if (action == QStringLiteral("new"))
            Desk::saveNewCard(QStringLiteral("K-2"));
        else if (action == QStringLiteral("pickup"))
            frmRitiri->btnApplicaClick();
        else
            changePassword(QStringLiteral("vecchia"), QStringLiteral("nuova"));
        // The wait display is removed before the checks, which then confirm that no override
        // cursor is left behind.
        ArchiveWait::uninstall();
        desk->waitForFinished(); // it let go of the lock by ending
        QCOMPARE(desk->exitCode(), 0);

        QVERIFY(sawWaitCursor);
        if (status) {
            QCOMPARE(statusSeen, ArchiveWait::kWaiting);
            // The status line shows the waiting word during the wait and its earlier text
            // afterwards.
            QCOMPARE(status->text(), statusBefore);
        }
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        // One message only, the action's usual success, with no busy warning before it.
        QCOMPARE(Msg::Test::shown().size(), 1);
        QCOMPARE(Msg::Test::last().text, said);
        if (action == QStringLiteral("new"))
            QCOMPARE(cardAt(2).Codice, QStringLiteral("K-2"));
        else if (action == QStringLiteral("pickup"))
            QVERIFY(cardAt(1).Stato.startsWith(QStringLiteral("Ritirato da Cliente in data ")));
        else
            QCOMPARE(PasswordStore::readStored(), Crypt::Normalize(QStringLiteral("nuova")));
    }

    // A power cut cannot be staged: the seam shows the data reach the disk before the message.
    void everySuccessIsOnTheDiskBeforeItIsReported_data() {
        QTest::addColumn<QString>("action");
        // "file" is the file whose syncs are watched; a return is checked once for the card file
        // and once for the history file.
        QTest::addColumn<QString>("file");
        QTest::newRow("new card") << "new"
                                  << "Vuvedi_Duvav.pro";
        QTest::newRow("stored card") << "stored"
                                     << "Vuvedi_Duvav.pro";
        QTest::newRow("pick-up") << "pickup"
                                 << "Vuvedi_Duvav.pro";
        QTest::newRow("return: card") << "return"
                                      << "Vuvedi_Duvav.pro";
        QTest::newRow("return: history") << "return"
                                         << "Dizidov_Izevude.pro";
        QTest::newRow("password") << "password"
                                  << "unins000.dll";
        QTest::newRow("export") << "export"
                                << "Vuvedi_Duvav.xls";
    }
    void everySuccessIsOnTheDiskBeforeItIsReported() {
        QFETCH(QString, action);
        QFETCH(QString, file);
        TScheda out =
            fleetCard(QStringLiteral("K-2"), QStringLiteral("Kayak"), QStringLiteral("10"));
        // The second card starts picked up, so the return at position 2 has a craft to bring back.
        out.Stato = QStringLiteral("Ritirato da A in data 05/07/2025 alle ore 14:07");
        writeFleet(
            {fleetCard(QStringLiteral("K-1"), QStringLiteral("Kayak"), QStringLiteral("10")), out});
        PasswordStore::store(QStringLiteral("vecchia"));
        frmSchedario_Chiavi->showScreen();
        if (action == QStringLiteral("stored"))
            frmSchedario_Chiavi->cmdPrimoClick();
        Msg::Test::clear();
        // For each sync of the file: how many messages had been shown by then.
        QList<qsizetype> syncedAfter;
        const QString path = box->file(file);
        Durable::setObserverForTest([&](const QString& synced) {
            // Only file names are compared, so the sandbox path and the path given to the sync may
            // be written differently.
            if (QFileInfo(synced).fileName() == QFileInfo(path).fileName())
                syncedAfter.append(Msg::Test::shown().size());
        });
        QString success;
        if (action == QStringLiteral("new")) {
            Desk::saveNewCard(QStringLiteral("K-3"));
            success = Desk::kInserted;
        } else if (action == QStringLiteral("stored")) {
            frmSchedario_Chiavi->cmdSalvaClick();
            success = Desk::kSaved;
        } else if (action == QStringLiteral("pickup")) {
            Desk::rent(frmRitiri, 1, QStringLiteral("Cliente"));
            success = Desk::kPickedUp;
        } else if (action == QStringLiteral("return")) {
            Desk::rent(frmRiconsegne, 2, QStringLiteral("Cliente"));
            success = Desk::kReturned;
        } else if (action == QStringLiteral("export")) {
            // Answers are queued in the order the questions come: first yes, then no.
            Msg::Test::answer(true);  // export now
            Msg::Test::answer(false); // do not open it
            QVERIFY(SpreadsheetWriter::exportTable(
                QStringLiteral("Vuvedi_Duvav.xls"), QStringLiteral("Foglio"),
                {{QStringLiteral("A"), 10}}, {{QStringLiteral("1")}}));
            success = SpreadsheetWriter::kAskOpen;
        } else {
            changePassword(QStringLiteral("vecchia"), QStringLiteral("nuova"));
            success = TfrmCambiaPassword::kChanged;
        }
        // The observer is removed before the checks, so later syncs cannot add entries.
        Durable::setObserverForTest(nullptr);
        QCOMPARE(Desk::lastMessage(), success);
        QVERIFY(!syncedAfter.isEmpty());
        // The first sync must come when every message but the last had been shown. For example,
        // with one message shown in all (the success), that sync must have recorded 0, so the data
        // were on disk before the success was reported.
        QCOMPARE(syncedAfter.first(), Msg::Test::shown().size() - 1);
    }
};

// QTEST_MAIN makes the application object and runs each private slot, with init and cleanup around
// every test.
QTEST_MAIN(TestSharedFolder)
#include "tst_sharedfolder.moc"
