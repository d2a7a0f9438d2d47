#pragma once
#include "store/RecordFile.h"
#include "store/TRientro.h"

#include <functional>

// The file of expected returns Rientri_previsti.pro in the program folder: one TRientro per card,
// at the card's position, rewritten in place, so it never grows beyond the fleet. The only code
// that touches its bytes. The fleet file knows nothing of it.
class ExpectedReturnsFile {
public:
    static constexpr const char* kFileName = "Rientri_previsti.pro";
    static constexpr int kRecordSize = TRientro::kSize;
    static QString path();
    // Whether bytes look like the record at a position of this file (see TRientro::plausible).
    static bool plausible(const char* bytes, qsizetype size, qint64 position) {
        return TRientro::plausible(bytes, size, position);
    }

    ExpectedReturnsFile();
    // Start-up: finishes a rewrite that a crash or a power cut cut short.
    static void finishInterruptedRewrite() {
        RecordFile::finishInterruptedRewrite(path(), kRecordSize, &TRientro::plausible);
    }
    // Opens with a shared lock, for reading, when the file exists; false when it does not (it is
    // not created by a reader).
    bool openForReading();
    // Opens (creating it when missing) with an exclusive lock, for a write.
    void openForWriting() { file_.openOrCreate(RecordFile::Lock::Exclusive); }
    qint64 count() const { return file_.count(); }
    // The entry at a card's position; an empty one past the end of the file.
    TRientro readAt(qint64 position);
    // Puts the entry of the card at `position` in place: rewritten where the file reaches that
    // far, otherwise appended after empty entries for the cards before it, in one write.
    // Raises FileError, also for an entry that is not of its form (nothing is written then).
    void put(qint64 position, const TRientro& entry);
    // Every record in file order, empty ones included; the visitor returns false to stop.
    void scan(const std::function<bool(qint64 position, const TRientro& entry)>& visit);
    // The raw scan, for readers that decode only the few entries they look for.
    void scanRaw(const std::function<bool(qint64 position, const char* bytes)>& visit) {
        file_.scan(visit);
    }
    void close() { file_.close(); }

private:
    RecordFile file_;
};
