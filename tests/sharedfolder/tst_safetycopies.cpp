// Safety copies and restores among real processes: a copy taken while another desk picks up and
// returns in a loop, restored elsewhere; a restore stopped dead at each of its syncs, and one
// killed at random moments. After each, the next start-up (or a desk that was running all along)
// finds one whole archive, the old one or the restored one, and card and history agree.
#include "FleetFixtures.h"
#include "TestSupport.h"
#include "store/ArchiveFixtures.h"

#include "store/Durable.h"
#include "store/PendingReturn.h"
#include "store/Recovery.h"
#include "store/Restore.h"
#include "store/SafetyCopy.h"

#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace ArchiveFixtures;

namespace {

QString deskProgram() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("onderia_worker_desk"));
}

quint32 seedFromEnvironment() {
    return qEnvironmentVariableIsSet("ONDERIA_KILL_SEED")
               ? qEnvironmentVariable("ONDERIA_KILL_SEED").toUInt()
               : QRandomGenerator::global()->generate();
}

void waitUntilReady(QProcess& desk) {
    QVERIFY(desk.waitForStarted());
    while (!desk.canReadLine())
        QVERIFY2(desk.waitForReadyRead(60000), "the desk did not start");
    QCOMPARE(desk.readLine().trimmed(), QByteArray("ready"));
}

// The start-up of a desk, as the program runs it.
void startUp() {
    Restore::finishInterrupted();
    Recovery::finishInterrupted();
}

bool restoreLeftNothing() {
    return !QFileInfo::exists(ProgramFolder::file(QString::fromLatin1(Restore::kJournalName))) &&
           !QFileInfo::exists(ProgramFolder::file(QString::fromLatin1(Restore::kStagingName)));
}

// A copy's files, as the archive holds them once it is restored.
QMap<QString, QByteArray> restoredFrom(const QString& copy) {
    QMap<QString, QByteArray> files = filesIn(copy);
    files.remove(QString::fromLatin1(CopyIndex::kFileName));
    return files;
}

// An archive built in a folder of its own and copied to `into`; its copy's folder.
QString copiedArchive(const QString& tag, bool expected, const QString& into) {
    StoreSandbox box;
    build(4, 5, tag, expected);
    return SafetyCopy::make(into, QDateTime(QDate(2025, 7, 5), QTime(9, 0)), {});
}

// Card and history agree: a craft back has its rental in the history once, one still out has
// none, and no return waits unfinished.
void checkAgreement() {
    QHash<QString, int> byPickUp;
    HistoryFile history;
    history.openForReading();
    history.scan([&](qint64, const TNoleggio& r) {
        ++byPickUp[r.PersonaRit];
        return true;
    });
    history.close();
    QList<TScheda> cards;
    FleetFile fleet;
    fleet.openForReading();
    fleet.scan([&](qint64, const TScheda& c) {
        cards.append(c);
        return true;
    });
    fleet.close();
    for (const TScheda& c : cards) {
        if (c.PersonaRit.isEmpty())
            continue;
        if (c.Stato == QStringLiteral("Disponibile"))
            QVERIFY2(byPickUp.value(c.PersonaRit) == 1,
                     "a returned craft is not in the history once");
        else
            QVERIFY2(byPickUp.value(c.PersonaRit) == 0, "a craft still out is in the history");
    }
    QVERIFY(PendingReturn::pendingFiles().isEmpty());
}

} // namespace

class TestSafetyCopies : public QObject {
    Q_OBJECT

private slots:
    void aCopyTakenWhileADeskWorksRestoresWhole() {
        TestSandbox box;
        writeFleet(
            {fleetCard(QStringLiteral("K-1"), QStringLiteral("Kayak"), QStringLiteral("10 €"))});
        setPassword(QStringLiteral("0A1B2C"));
        const quint32 seed = seedFromEnvironment();
        qInfo("seed: %u (ONDERIA_KILL_SEED=%u repeats it)", seed, seed);
        QRandomGenerator random(seed);

        QProcess desk;
        desk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        desk.start(deskProgram(), {QStringLiteral("backs"), box.folder(), QStringLiteral("1")});
        waitUntilReady(desk);
        if (QTest::currentTestFailed())
            return;
        QStringList acknowledged;
        auto readAcknowledged = [&] {
            while (desk.waitForReadyRead(1)) {
            }
            while (desk.canReadLine()) {
                const QByteArray line = desk.readLine().trimmed();
                if (line.startsWith("back "))
                    acknowledged.append(QString::fromUtf8(line.mid(5)));
            }
        };

        QTemporaryDir copies;
        int withJournal = 0, withRedo = 0;
        const int rounds = 12;
        for (int i = 0; i < rounds; ++i) {
            QThread::msleep(random.bounded(200));
            readAcknowledged();
            const QStringList before = acknowledged; // reported done before the copy began
            ProgramFolder::setOverride(box.folder());
            const QString copy = SafetyCopy::make(copies.path(), QDateTime::currentDateTime(), {});
            QTemporaryDir elsewhere;
            ProgramFolder::setOverride(elsewhere.path());
            const Restore::Copy found = Restore::inspect(copy);
            for (const CopyIndex::Entry& e : found.index.entries) {
                withJournal += Archive::isJournal(e.name);
                withRedo += Archive::isRedoFile(e.name);
            }
            Restore::run(found, QDateTime::currentDateTime(), {});
            checkAgreement();
            HistoryFile history;
            history.openForReading();
            QSet<QString> inHistory;
            history.scan([&](qint64, const TNoleggio& r) {
                inHistory.insert(r.PersonaRit);
                return true;
            });
            for (const QString& name : before)
                QVERIFY2(inHistory.contains(name),
                         qPrintable(name + QStringLiteral(" was reported done before the copy")));
            if (QTest::currentTestFailed()) {
                qWarning("copy %d of seed %u", i + 1, seed);
                break;
            }
        }
        ProgramFolder::setOverride(box.folder());
        QVERIFY2(desk.state() == QProcess::Running, "the desk stopped: an action was refused");
        desk.kill();
        desk.waitForFinished(30000);
        qInfo("%d copies while %lld returns were reported done; %d held a return's journal, %d a "
              "redo file",
              rounds, static_cast<long long>(acknowledged.size()), withJournal, withRedo);
        QVERIFY(!acknowledged.isEmpty());
    }

    // The restoring desk stops dead at its first sync, its second, ... until it no longer
    // reaches one; then the next start-up, or a desk that was running all along and opens the
    // fleet file, finds the old archive or the restored one.
    void aRestoreStoppedAtEverySyncLeavesOneWholeArchive() {
        QTemporaryDir copies;
        const QString copy = copiedArchive(QStringLiteral("A"), true, copies.path());
        const QMap<QString, QByteArray> a = restoredFrom(copy);
        int k = 1, old = 0, restored = 0;
        for (;; ++k) {
            TestSandbox box;
            build(3, 2, QStringLiteral("B"));
            const QMap<QString, QByteArray> b = archive();
            QProcess desk;
            desk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            desk.start(deskProgram(),
                       {QStringLiteral("restore"), box.folder(), copy, QString::number(k)});
            QVERIFY(desk.waitForFinished(60000));
            QVERIFY(desk.exitStatus() == QProcess::NormalExit);
            const bool stopped = desk.exitCode() == 9;
            QVERIFY2(stopped || desk.exitCode() == 0, "the restore failed");
            if (k % 2 == 1) {
                // A desk at work opens the fleet file: a restore decided is finished first.
                Restore::install();
                FleetFile fleet;
                fleet.openForReading();
                fleet.close();
                const QMap<QString, QByteArray> seen = archive();
                QVERIFY2(seen == a || seen == b,
                         qPrintable(QStringLiteral("a mix seen after sync %1").arg(k)));
            }
            startUp();
            const QMap<QString, QByteArray> now = archive();
            QVERIFY2(now == a || now == b,
                     qPrintable(QStringLiteral("a mix after sync %1").arg(k)));
            QVERIFY(restoreLeftNothing());
            (now == a ? restored : old) += 1;
            if (!stopped)
                break;
        }
        qInfo("stopped at %d syncs: %d left the old archive, %d the restored one", k - 1, old,
              restored - 1);
        QVERIFY(old > 0 && restored > 1);
    }

    void aRestoreKilledAtRandomMomentsLeavesOneWholeArchive() {
        QTemporaryDir copies;
        const QString copyA = copiedArchive(QStringLiteral("A"), true, copies.path());
        const QString copyB = copiedArchive(QStringLiteral("B"), false, copies.path());
        const QMap<QString, QByteArray> a = restoredFrom(copyA);
        const QMap<QString, QByteArray> b = restoredFrom(copyB);
        const quint32 seed = seedFromEnvironment();
        const int kills = qEnvironmentVariableIntValue("ONDERIA_KILLS") > 0
                              ? qEnvironmentVariableIntValue("ONDERIA_KILLS")
                              : 60;
        qInfo("restore kill seed: %u (ONDERIA_KILL_SEED=%u repeats it)", seed, seed);
        QRandomGenerator random(seed);
        TestSandbox box;
        build(4, 5, QStringLiteral("A"), true);
        int inside = 0, decided = 0, asA = 0;
        for (int i = 0; i < kills; ++i) {
            QProcess desk;
            desk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            desk.start(deskProgram(), {QStringLiteral("restores"), box.folder(), copyA, copyB});
            waitUntilReady(desk);
            if (QTest::currentTestFailed())
                return;
            QThread::msleep(random.bounded(400));
            desk.kill();
            QVERIFY(desk.waitForFinished(30000));
            QVERIFY2(desk.exitStatus() == QProcess::CrashExit, "the desk's restore stopped");

            const QString journal = ProgramFolder::file(QString::fromLatin1(Restore::kJournalName));
            inside += QFileInfo::exists(journal);
            decided += Restore::interrupted();
            startUp();
            const QMap<QString, QByteArray> now = archive();
            QVERIFY2(
                now == a || now == b,
                qPrintable(QStringLiteral("a mix after kill %1 of seed %2").arg(i + 1).arg(seed)));
            QVERIFY(restoreLeftNothing());
            asA += now == a;
            // The old archives put aside are the desks' own business here.
            for (const QString& aside :
                 QDir(box.folder())
                     .entryList({Restore::kAsidePrefix + QLatin1Char('*')}, QDir::Dirs))
                QDir(box.file(aside)).removeRecursively();
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("%d kills: %d inside a restore, %d of them once it was decided; the archive was "
              "the first copy %d times, the second %d",
              kills, inside, decided, asA, kills - asA);
        QVERIFY(inside > 0);
    }
};

QTEST_MAIN(TestSafetyCopies)
#include "tst_safetycopies.moc"
