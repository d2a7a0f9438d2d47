// The file of expected returns: its record's bytes written down by hand, one entry per card at
// the card's position, and the refusal of a file that is not of this program.
#include "store/StoreSupport.h"

#include "store/Durable.h"
#include "store/ExpectedReturnsFile.h"
#include "store/StoreError.h"
#include "store/TScheda.h"

#include <QFileInfo>
#include <QTest>

namespace {

// Builds the entry the tests expect at a card's position; only the expected time varies, so
// rewriting position 4 with "18:00" is told apart by OraPrev alone.
TRientro entryFor(qint64 position, const QString& time = QStringLiteral("16:07")) {
    TRientro e;
    e.Scheda = TScheda::numberFor(position);
    e.DataRit = QStringLiteral("05/07/2025");
    e.OraRit = QStringLiteral("14:07");
    e.PersonaRit = QStringLiteral("Anna Bianchi");
    e.DataPrev = QStringLiteral("05/07/2025");
    e.OraPrev = time;
    return e;
}

// A field as the format has it: length byte, text, zeros up to the capacity.
QByteArray field(const QByteArray& text, int capacity) {
    return char(text.size()) + text + QByteArray(capacity - text.size(), '\0');
}

void put(qint64 position, const TRientro& entry) {
    ExpectedReturnsFile file;
    file.openForWriting();
    file.put(position, entry);
    file.close();
}

} // namespace

class TestExpectedReturns : public QObject {
    Q_OBJECT

private slots:
    void theRecordsBytes() {
        const QByteArray expected = field("00003", 5) + field("05/07/2025", 10) +
                                    field("14:07", 5) + field("Anna Bianchi", 50) +
                                    field("05/07/2025", 10) + field("16:07", 5);
        QCOMPARE(expected.size(), TRientro::kSize);
        // Position 3 gives the card number "00003" as the first field, so the number is tied to
        // the position.
        QCOMPARE(entryFor(3).toBytes(), expected);
        QCOMPARE(TRientro::fromBytes(expected), entryFor(3));
        // A default entry encodes to all zeros, the same bytes as the gaps left before a written
        // position.
        QCOMPARE(TRientro().toBytes(), QByteArray(TRientro::kSize, '\0'));
    }

    void oneEntryPerCardAtItsPosition() {
        StoreSandbox box;
        {
            ExpectedReturnsFile file;
            QVERIFY(!file.openForReading()); // a reader creates nothing
        }
        QVERIFY(!QFileInfo::exists(ExpectedReturnsFile::path()));
        put(4, entryFor(4));
        const QByteArray first = box.readBytes(QString::fromLatin1(ExpectedReturnsFile::kFileName));
        // Positions count from 1: writing position 4 into a new file leaves three zeroed records
        // before it, 4 × 91 bytes in all.
        QCOMPARE(first.size(), 4 * TRientro::kSize);
        QCOMPARE(first.left(3 * TRientro::kSize), QByteArray(3 * TRientro::kSize, '\0'));
        QCOMPARE(first.mid(3 * TRientro::kSize), entryFor(4).toBytes());

        // Rewritten in place: the file never grows beyond the highest card that had one.
        put(2, entryFor(2));
        put(4, entryFor(4, QStringLiteral("18:00")));
        ExpectedReturnsFile file;
        QVERIFY(file.openForReading());
        QCOMPARE(file.count(), 4);
        // An empty record in a gap, and any position past the end such as 9, reads back as an
        // empty entry instead of failing.
        QVERIFY(file.readAt(1).isEmpty());
        QCOMPARE(file.readAt(2), entryFor(2));
        QCOMPARE(file.readAt(4).OraPrev, QStringLiteral("18:00"));
        QVERIFY(file.readAt(9).isEmpty());
        file.close();
        // Once the writes have finished, no file with the ".jrn" suffix is left beside the file.
        QVERIFY(!QFileInfo::exists(ExpectedReturnsFile::path() + QStringLiteral(".jrn")));
    }

    void anEntryNotOfItsFormIsNeverWritten() {
        StoreSandbox box;
        TRientro wrong = entryFor(1);
        wrong.DataPrev = QStringLiteral("5/7/2025");
        // A date without leading zeros, or a card number that does not match its position, throws
        // FileError before any byte is written.
        QVERIFY_THROWS_EXCEPTION(FileError, put(1, wrong));
        TRientro elsewhere = entryFor(2); // card 2's number at position 1
        QVERIFY_THROWS_EXCEPTION(FileError, put(1, elsewhere));
        QCOMPARE(QFileInfo(ExpectedReturnsFile::path()).size(), 0);
    }

    void aFileNotOfThisProgramIsRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("refused");
        const QByteArray good = QByteArray(TRientro::kSize, '\0') + entryFor(2).toBytes();
        QByteArray otherNumber = good;
        otherNumber[TRientro::kSize + 5] = '7';
        QByteArray badTime = good;
        // OraPrev's length byte sits at offset 85, so offset 88 is the ':' of "16:07".
        badTime[TRientro::kSize + 85 + 3] = '.';
        QByteArray longLength = good;
        // Offset 23 is PersonaRit's length byte; 60 is past its 50-byte capacity.
        longLength[TRientro::kSize + 23] = char(60);
        QTest::newRow("text") << QByteArray("Rientri previsti\r\n").repeated(12) << true;
        QTest::newRow("another card's number") << otherNumber << true;
        QTest::newRow("a time not of its form") << badTime << true;
        QTest::newRow("a length past its field") << longLength << true;
        QTest::newRow("an empty entry with bytes")
            << QByteArray(TRientro::kSize - 1, '\0') + "x" + entryFor(2).toBytes() << true;
        // A partial record or trailing zeros at the end are accepted, but three stray bytes are
        // refused.
        QTest::newRow("an append cut short") << good + entryFor(3).toBytes().left(30) << false;
        QTest::newRow("zeros an append left") << good + QByteArray(40, '\0') << false;
        QTest::newRow("a stray tail") << good + QByteArray("abc") << true;
    }
    void aFileNotOfThisProgramIsRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, refused);
        StoreSandbox box;
        const QString name = QString::fromLatin1(ExpectedReturnsFile::kFileName);
        box.writeBytes(name, bytes);
        if (refused) {
            ExpectedReturnsFile reader;
            QVERIFY_THROWS_EXCEPTION(BadFile, reader.openForReading());
            QVERIFY_THROWS_EXCEPTION(BadFile, put(1, entryFor(1)));
            QCOMPARE(box.readBytes(name), bytes);
        } else {
            // Writing position 3 after an accepted tail leaves exactly three records, so the tail
            // does not become a fourth.
            put(3, entryFor(3));
            ExpectedReturnsFile file;
            QVERIFY(file.openForReading());
            QCOMPARE(file.count(), 3);
            QCOMPARE(file.readAt(3), entryFor(3));
        }
    }

    // An append that fails leaves the file at its whole records, so a retry writes it once.
    void aFailingAppendLeavesWholeRecords() {
        StoreSandbox box;
        put(1, entryFor(1));
        // Each Sync step is made to fail, so the append from one record up to position 5 throws.
        Durable::setFaultForTest(
            [](Durable::Step step, const QString&) { return step == Durable::Step::Sync; });
        QVERIFY_THROWS_EXCEPTION(FileError, put(5, entryFor(5)));
        Durable::setFaultForTest(nullptr);
        // The failed append leaves only the one record, and a retry makes the file exactly five
        // records long.
        QCOMPARE(QFileInfo(ExpectedReturnsFile::path()).size(), TRientro::kSize);
        put(5, entryFor(5));
        QCOMPARE(QFileInfo(ExpectedReturnsFile::path()).size(), 5 * TRientro::kSize);
    }
};

QTEST_MAIN(TestExpectedReturns)
#include "tst_expectedreturns.moc"
