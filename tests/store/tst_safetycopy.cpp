// Safety copies and restores of the whole archive, in one process: what a copy holds, what a
// restore puts back, what a copy or a restore that is stopped, refused or kept waiting leaves.
// The copies go to folders with blanks and accents in their names, as on a desk's own disk.
#include "store/ArchiveFixtures.h"

#include "store/Durable.h"
#include "store/FileLock.h"
#include "store/PendingReturn.h"
#include "store/Restore.h"
#include "store/SafetyCopy.h"
#include "store/StoreError.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ArchiveFixtures;

namespace {

const QDateTime kMoment(QDate(2025, 7, 5), QTime(14, 7, 31));

// A folder on "another stick", with blanks and accents on the way to it.
struct Destination {
    QTemporaryDir dir;
    QString path;
    Destination()
        : path(QDir(dir.path()).filePath(QStringLiteral("Copie di sicurezza/Perché è così"))) {
        QDir().mkpath(path);
    }
    QStringList entries() const {
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

QString copyOf(const Destination& to) {
    return SafetyCopy::make(to.path, kMoment, {});
}

void changeFile(const QString& path, qsizetype at) {
    QFile f(path);
    f.open(QIODevice::ReadWrite);
    f.seek(at);
    char c = 0;
    f.getChar(&c);
    f.seek(at);
    f.putChar(char(c ^ 0x20));
}

void putFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

bool restoreLeftNothing() {
    return !QFileInfo::exists(ProgramFolder::file(QString::fromLatin1(Restore::kJournalName))) &&
           !QFileInfo::exists(ProgramFolder::file(QString::fromLatin1(Restore::kStagingName)));
}

// Makes the storage library's k-th write, sync, rename or remove fail: once, or from there on.
void failStep(int k, bool onward, int* steps) {
    *steps = 0;
    Durable::setFaultForTest([=](Durable::Step, const QString&) {
        ++*steps;
        return onward ? *steps >= k : *steps == k;
    });
}

// Holds a file of the program folder locked, as another desk at work does.
struct Holder {
    QFile file;
    explicit Holder(const QString& name, FileLock::Mode mode) : file(ProgramFolder::file(name)) {
        file.open(QIODevice::ReadWrite);
        FileLock::acquire(file, mode);
    }
};

bool lockedElsewhere(const QString& name) {
    QFile file(ProgramFolder::file(name));
    if (!file.open(QIODevice::ReadWrite))
        return false;
    return !FileLock::tryAcquire(file, FileLock::Mode::Exclusive);
}

} // namespace

class TestSafetyCopy : public QObject {
    Q_OBJECT

private slots:
    // A copy holds the archive as it was, byte for byte; the archive is then changed in every
    // file, and the restore brings every file back as the copy has it, while the archive it
    // replaced waits aside as a copy of its own.
    void aCopyAndARestoreRoundTripByteForByte_data() {
        QTest::addColumn<bool>("expectedInCopy"); // the board's expected returns, when copied
        QTest::addColumn<bool>("expectedLater");  // ... when replaced
        QTest::newRow("fleet, history, store, attachments") << false << false;
        QTest::newRow("with the expected returns") << true << true;
        QTest::newRow("expected returns begun after the copy") << false << true;
        QTest::newRow("expected returns gone after the copy") << true << false;
    }
    void aCopyAndARestoreRoundTripByteForByte() {
        QFETCH(bool, expectedInCopy);
        QFETCH(bool, expectedLater);
        StoreSandbox box;
        build(5, 7, QStringLiteral("A"), expectedInCopy);
        const QMap<QString, QByteArray> before = archive();
        Destination to;

        const QString copy = copyOf(to);
        QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("Onderia_copia_2025-07-05_14-07"));
        QCOMPARE(to.entries(), QStringList{QFileInfo(copy).fileName()});
        QMap<QString, QByteArray> inCopy = filesIn(copy);
        QVERIFY(CopyIndex::parse(inCopy.take(QString::fromLatin1(CopyIndex::kFileName))));
        QCOMPARE(inCopy, before);

        addCards(3, QStringLiteral("B"));
        addRentals(2, QStringLiteral("B"));
        setPassword(QStringLiteral("9F8E7D"));
        writeFile(QStringLiteral("Documenti_Allegati/Libretto pedalò.pdf"), "%PDF cambiato");
        writeFile(QStringLiteral("Documenti_Allegati/nuovo.jpg"), "jpg");
        if (expectedLater)
            expectReturn(QStringLiteral("B"), QStringLiteral("18:30"));
        else
            QFile::remove(ProgramFolder::file(kExpected));
        const QMap<QString, QByteArray> changed = archive();

        const Restore::Copy found = Restore::inspect(copy);
        QCOMPARE(found.cards, 5);
        QCOMPARE(found.rentals, 7);
        QCOMPARE(found.index.made, kMoment);
        const Restore::Outcome outcome = Restore::run(found, kMoment.addDays(1), {});

        QMap<QString, QByteArray> now = archive();
        // An attachment added since stays: no card of the copy names it.
        QCOMPARE(now.take(QStringLiteral("Documenti_Allegati/nuovo.jpg")), QByteArray("jpg"));
        if (!expectedInCopy && expectedLater) // emptied: as if never used
            QCOMPARE(box.readBytes(kExpected), QByteArray());
        QCOMPARE(now, before);
        QVERIFY(outcome.attachmentsLeft.isEmpty());
        QVERIFY(restoreLeftNothing());

        QCOMPARE(outcome.aside, ProgramFolder::file(QStringLiteral(
                                    "Onderia_prima_del_ripristino_2025-07-06_14-07")));
        QMap<QString, QByteArray> aside = filesIn(outcome.aside);
        aside.remove(QString::fromLatin1(CopyIndex::kFileName));
        QCOMPARE(aside, changed);
        QCOMPARE(Restore::inspect(outcome.aside).cards, 8); // a copy like any other
    }

    void copiesAreNamedByTheMinuteAndTheLastIsRemembered() {
        StoreSandbox box;
        build(1, 0, QStringLiteral("A"));
        QVERIFY(!SafetyCopy::last().made.isValid());
        Destination to;
        copyOf(to);
        const QString second = SafetyCopy::make(to.path, kMoment.addSecs(20), {});
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("Onderia_copia_2025-07-05_14-07_2"));
        const SafetyCopy::Last last = SafetyCopy::last();
        QCOMPARE(last.made, kMoment.addSecs(20));
        QCOMPARE(last.folder, QDir::toNativeSeparators(second));
        // Nothing else of the program folder was touched.
        QStringList files = QDir(box.folder()).entryList(QDir::Files);
        files.sort();
        QCOMPARE(files,
                 (QStringList{QStringLiteral("Dizidov_Izevude.pro"),
                              QString::fromLatin1(SafetyCopy::kLastFileName),
                              QStringLiteral("Vuvedi_Duvav.pro"), QStringLiteral("unins000.dll")}));
    }

    // Another desk is kept waiting only while the record files and the store are read: the
    // attachments and the reading back come after their locks are let go.
    void theArchiveIsLockedOnlyWhileItsFilesAreRead() {
        StoreSandbox box;
        build(3, 3, QStringLiteral("A"));
        Destination to;
        QMap<CopyPhase, QList<bool>> locked;
        SafetyCopy::make(to.path, kMoment, [&](CopyPhase phase, qint64, qint64) {
            locked[phase].append(lockedElsewhere(QStringLiteral("Vuvedi_Duvav.pro")) &&
                                 lockedElsewhere(QStringLiteral("unins000.dll")));
            return true;
        });
        QVERIFY(!locked.value(CopyPhase::Archive).isEmpty());
        QVERIFY(!locked.value(CopyPhase::Archive).contains(false));
        QVERIFY(!locked.value(CopyPhase::Attachments).isEmpty());
        QVERIFY(!locked.value(CopyPhase::Attachments).contains(true));
        QVERIFY(!locked.value(CopyPhase::Verify).contains(true));
    }

    // Stopped by the user at any moment, or by a failing write, sync or rename, a copy leaves
    // nothing in its destination and the archive as it was.
    void aCopyStoppedAnywhereLeavesNothing_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("a write, sync or rename failing") << false;
    }
    void aCopyStoppedAnywhereLeavesNothing() {
        QFETCH(bool, cancel);
        StoreSandbox box;
        build(4, 4, QStringLiteral("A"));
        const QMap<QString, QByteArray> before = archive();
        int k = 1;
        for (;; ++k) {
            Destination to;
            int calls = 0;
            int steps = 0;
            if (!cancel)
                failStep(k, false, &steps);
            try {
                SafetyCopy::make(to.path, kMoment,
                                 [&](CopyPhase, qint64, qint64) { return !cancel || ++calls < k; });
                Durable::setFaultForTest(nullptr);
                break; // nothing left to stop
            } catch (const Cancelled&) {
                QVERIFY(cancel);
            } catch (const FileError&) {
                QVERIFY(!cancel);
            }
            Durable::setFaultForTest(nullptr);
            QVERIFY2(to.entries().isEmpty(),
                     qPrintable(
                         QStringLiteral("stopped at %1: %2").arg(k).arg(to.entries().join(", "))));
            QCOMPARE(archive(), before);
            QVERIFY(!lockedElsewhere(QStringLiteral("Vuvedi_Duvav.pro")));
        }
        QVERIFY2(k > 10, "the copy was stopped at too few points to tell");
        qInfo("stopped at %d points", k - 1);
    }

    // A copy that is not one, a file missing, damaged or of another shape: named, refused, and
    // nothing of the program folder changes.
    void aDamagedOrForeignCopyIsRefusedAndNothingReplaced_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("why");
        QTest::addColumn<QString>("named");
        const int missing = int(BadCopy::Why::Missing);
        const int damaged = int(BadCopy::Why::Damaged);
        const int shape = int(BadCopy::Why::OtherShape);
        QTest::newRow("no index") << "no index" << int(BadCopy::Why::NotACopy) << "";
        QTest::newRow("index changed") << "index changed" << damaged << "Indice_copia.txt";
        QTest::newRow("index of something else")
            << "index foreign" << damaged << "Indice_copia.txt";
        QTest::newRow("fleet file gone") << "fleet gone" << missing << "Vuvedi_Duvav.pro";
        QTest::newRow("history left out") << "history left out" << missing << "Dizidov_Izevude.pro";
        QTest::newRow("store left out") << "store left out" << missing << "unins000.dll";
        QTest::newRow("fleet file grown") << "fleet grown" << damaged << "Vuvedi_Duvav.pro";
        QTest::newRow("a rental changed") << "rental changed" << damaged << "Dizidov_Izevude.pro";
        QTest::newRow("fleet of another program") << "fleet foreign" << shape << "Vuvedi_Duvav.pro";
        QTest::newRow("a rental of another layout inside")
            << "rental foreign" << shape << "Dizidov_Izevude.pro";
        QTest::newRow("store without a password") << "store empty" << shape << "unins000.dll";
        QTest::newRow("an attachment changed")
            << "attachment changed" << damaged << "Documenti_Allegati/Libretto pedalò.pdf";
        QTest::newRow("a damaged redo file") << "redo damaged" << shape << "Vuvedi_Duvav.pro.jrn";
        QTest::newRow("a journal gone")
            << "journal gone" << missing << "Riconsegna_in_corso_0123456789abcdef.dat";
    }
    void aDamagedOrForeignCopyIsRefusedAndNothingReplaced() {
        QFETCH(QString, damage);
        QFETCH(int, why);
        QFETCH(QString, named);
        StoreSandbox box;
        build(5, 7, QStringLiteral("A"));
        Destination to;
        const QString copy = copyOf(to);
        const QDir in(copy);
        addCards(1, QStringLiteral("B")); // the archive to keep differs from the copy
        const QMap<QString, QByteArray> before = filesIn(box.folder());
        const QString index = in.filePath(QStringLiteral("Indice_copia.txt"));
        const QString fleet = in.filePath(QStringLiteral("Vuvedi_Duvav.pro"));
        const QString history = in.filePath(QStringLiteral("Dizidov_Izevude.pro"));
        if (damage == QStringLiteral("no index")) {
            QFile::remove(index);
        } else if (damage == QStringLiteral("index changed")) {
            changeFile(index, 40);
        } else if (damage == QStringLiteral("index foreign")) {
            putFile(index, "[Backup]\nfiles=3\n");
        } else if (damage == QStringLiteral("fleet gone")) {
            QFile::remove(fleet);
        } else if (damage == QStringLiteral("history left out")) {
            QFile::remove(history);
            reindex(copy);
        } else if (damage == QStringLiteral("store left out")) {
            QFile::remove(in.filePath(QStringLiteral("unins000.dll")));
            reindex(copy);
        } else if (damage == QStringLiteral("fleet grown")) {
            QFile f(fleet);
            f.open(QIODevice::Append);
            f.write(QByteArray(100, '\0'));
        } else if (damage == QStringLiteral("rental changed")) {
            changeFile(history, 3 * TNoleggio::kSize + 30);
        } else if (damage == QStringLiteral("fleet foreign")) {
            putFile(fleet, QByteArray(2 * TScheda::kSize, char(0xFF)));
            reindex(copy);
        } else if (damage == QStringLiteral("rental foreign")) {
            // The fourth of seven: only a reading of every record finds it.
            QFile f(history);
            f.open(QIODevice::ReadWrite);
            f.seek(3 * TNoleggio::kSize + 21);
            f.putChar(char(200)); // a length past its field
            f.close();
            reindex(copy);
        } else if (damage == QStringLiteral("store empty")) {
            putFile(in.filePath(QStringLiteral("unins000.dll")), "[Accesso]\r\n");
            reindex(copy);
        } else if (damage == QStringLiteral("attachment changed")) {
            changeFile(in.filePath(QStringLiteral("Documenti_Allegati/Libretto pedalò.pdf")), 2);
        } else if (damage == QStringLiteral("redo damaged")) {
            QByteArray redo = "ONDREDO2" + QByteArray(20 + 64 + TScheda::kSize + 16, '7');
            putFile(in.filePath(QStringLiteral("Vuvedi_Duvav.pro.jrn")), redo);
            reindex(copy);
        } else if (damage == QStringLiteral("journal gone")) {
            const QString journal = in.filePath(named);
            putFile(journal, "ONDRICB");
            reindex(copy);
            QFile::remove(journal);
        }

        try {
            Restore::run(Restore::inspect(copy), kMoment, {});
            QFAIL("the copy was restored");
        } catch (const BadCopy& refused) {
            QCOMPARE(int(refused.why()), why);
            QCOMPARE(refused.fileName(), named);
        }
        QCOMPARE(filesIn(box.folder()), before);
        QVERIFY(restoreLeftNothing());
    }

    // Another desk at work keeps the archive: the copy or the restore says so, after the wait,
    // and leaves everything as it was.
    void aBusyArchiveIsSaidBusyAndNothingChanges_data() {
        QTest::addColumn<QString>("held");
        QTest::newRow("a copy while the fleet is written") << "fleet written";
        QTest::newRow("a restore while the history is read") << "history read";
        QTest::newRow("a restore while a return runs") << "return";
        QTest::newRow("a restore while another desk restores") << "restore";
    }
    void aBusyArchiveIsSaidBusyAndNothingChanges() {
        QFETCH(QString, held);
        StoreSandbox box;
        build(3, 3, QStringLiteral("A"));
        Destination to;
        const QString copy = copyOf(to);
        addCards(1, QStringLiteral("B"));
        FileLock::setWaitForTest(150);

        std::unique_ptr<Holder> holder;
        std::unique_ptr<PendingReturn> running;
        if (held == QStringLiteral("fleet written")) {
            holder = std::make_unique<Holder>(QStringLiteral("Vuvedi_Duvav.pro"),
                                              FileLock::Mode::Exclusive);
        } else if (held == QStringLiteral("history read")) {
            holder = std::make_unique<Holder>(QStringLiteral("Dizidov_Izevude.pro"),
                                              FileLock::Mode::Shared);
        } else if (held == QStringLiteral("return")) {
            FleetFile fleet;
            fleet.openForReading();
            const QByteArray bytes = fleet.readBytesAt(1);
            running = PendingReturn::begin(1, bytes, bytes, rental(QStringLiteral("Ada")));
        } else {
            putFile(ProgramFolder::file(QString::fromLatin1(Restore::kJournalName)), "");
            holder = std::make_unique<Holder>(QString::fromLatin1(Restore::kJournalName),
                                              FileLock::Mode::Exclusive);
        }
        const QMap<QString, QByteArray> before = filesIn(box.folder());
        if (held == QStringLiteral("fleet written")) {
            Destination other;
            QVERIFY_THROWS_EXCEPTION(ArchiveBusy, SafetyCopy::make(other.path, kMoment, {}));
            QVERIFY(other.entries().isEmpty());
        } else {
            QVERIFY_THROWS_EXCEPTION(ArchiveBusy,
                                     Restore::run(Restore::inspect(copy), kMoment, {}));
        }
        QCOMPARE(filesIn(box.folder()), before);
        QVERIFY(
            !QFileInfo::exists(ProgramFolder::file(QString::fromLatin1(Restore::kStagingName))));
        QCOMPARE(QDir(box.folder()).entryList({QStringLiteral("Onderia_*")}, QDir::Dirs),
                 QStringList());
    }

    // A restore stopped by a failing write, sync, rename or removal, once or from there on,
    // then the next start-up: the archive is the old one or the restored one, whole.
    void aRestoreFailingAnywhereLeavesOneWholeArchive_data() {
        QTest::addColumn<bool>("onward");
        QTest::newRow("one step failing") << false;
        QTest::newRow("the disk failing from a step on") << true;
    }
    void aRestoreFailingAnywhereLeavesOneWholeArchive() {
        QFETCH(bool, onward);
        int k = 1, old = 0, restored = 0, unfinished = 0;
        for (;; ++k) {
            StoreSandbox box;
            build(4, 6, QStringLiteral("A"), true);
            const QMap<QString, QByteArray> a = archive();
            Destination to;
            const QString copy = copyOf(to);
            addCards(2, QStringLiteral("B"));
            addRentals(1, QStringLiteral("B"));
            setPassword(QStringLiteral("9F8E7D"));
            expectReturn(QStringLiteral("B"), QStringLiteral("18:30"));
            const QMap<QString, QByteArray> b = archive();
            const Restore::Copy found = Restore::inspect(copy);
            int steps = 0;
            failStep(k, onward, &steps);
            bool done = false;
            try {
                Restore::run(found, kMoment, {});
                done = true;
            } catch (const Restore::Unfinished&) {
                ++unfinished;
            } catch (const FileError&) {
            }
            Durable::setFaultForTest(nullptr);
            Restore::finishInterrupted(); // the next start-up
            const QMap<QString, QByteArray> now = archive();
            QVERIFY2(now == a || now == b,
                     qPrintable(QStringLiteral("a mix after step %1").arg(k)));
            QVERIFY(restoreLeftNothing());
            (now == a ? restored : old) += 1;
            if (done && steps < k)
                break; // the restore no longer reaches step k
        }
        qInfo("%d failing steps: %d left the old archive, %d the restored one (%d finished by the "
              "start-up)",
              k, old, restored, unfinished);
        QVERIFY(old > 0 && unfinished > 0);
    }

    // A restore is the cure for an archive that no screen can open any more: its damaged
    // files are replaced, and kept aside as they were.
    void aDamagedArchiveIsRestored() {
        StoreSandbox box;
        build(3, 4, QStringLiteral("A"));
        const QMap<QString, QByteArray> copied = archive();
        Destination to;
        const QString copy = copyOf(to);
        const QByteArray damaged(2 * TScheda::kSize + 17, char(0xFF));
        box.writeBytes(QStringLiteral("Vuvedi_Duvav.pro"), damaged);
        box.writeBytes(QStringLiteral("Vuvedi_Duvav.pro.jrn"), "ONDREDO2 guasto");
        {
            FleetFile fleet;
            QVERIFY_THROWS_EXCEPTION(BadFile, fleet.openForReading());
        }
        const Restore::Outcome outcome = Restore::run(Restore::inspect(copy), kMoment, {});
        QCOMPARE(archive(), copied);
        QCOMPARE(filesIn(outcome.aside).value(QStringLiteral("Vuvedi_Duvav.pro")), damaged);
        QCOMPARE(filesIn(outcome.aside).value(QStringLiteral("Vuvedi_Duvav.pro.jrn")),
                 QByteArray("ONDREDO2 guasto"));
        FleetFile fleet;
        fleet.openForReading();
        QCOMPARE(fleet.count(), 3);
    }

    // A copy taken while a return waited for its confirmation holds its journal; restored into
    // another folder, the start-up recovery puts the rental in the history once.
    void aReturnCaughtHalfwayIsFinishedAfterTheRestore() {
        Destination to;
        QString copy;
        TNoleggio back = rental(QStringLiteral("Bruno"));
        {
            StoreSandbox box;
            build(2, 1, QStringLiteral("A"));
            FleetFile fleet;
            fleet.openForWriting();
            const QByteArray out = fleet.readBytesAt(2);
            TScheda returned = TScheda::fromBytes(out);
            returned.Stato = QStringLiteral("Disponibile");
            returned.PersonaRic = QStringLiteral("Bruno");
            auto pending = PendingReturn::begin(2, out, returned.toBytes(), back);
            fleet.rewriteBytesAt(2, returned.toBytes(), pending->name(),
                                 [&] { pending->cardWritten(); });
            fleet.close();
            copy = copyOf(to); // the confirmation still open on that desk
        }
        StoreSandbox other;
        build(1, 0, QStringLiteral("B"));
        Restore::run(Restore::inspect(copy), kMoment, {});
        QVERIFY(PendingReturn::pendingFiles().isEmpty());
        HistoryFile history;
        history.openForReading();
        QCOMPARE(history.count(), 2);
        QCOMPARE(TNoleggio::fromBytes(history.readBytesAt(2)),
                 TNoleggio::fromBytes(back.toBytes()));
    }
};

QTEST_MAIN(TestSafetyCopy)
#include "tst_safetycopy.moc"
