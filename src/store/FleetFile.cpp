#include "store/FleetFile.h"

#include "store/ProgramFolder.h"

QString FleetFile::path() {
    return ProgramFolder::file(QString::fromLatin1(kFileName));
}

// A rewrite that a return waits for names its journal; whoever finishes it marks the journal.
FleetFile::FleetFile()
    : file_(path(), TScheda::kSize, &TScheda::plausible, &ReturnJournal::markWritten) {}

void FleetFile::scan(const std::function<bool(qint64, const TScheda&)>& visit) {
    file_.scan([&](qint64 position, const char* bytes) {
        return visit(position, TScheda::fromBytes(bytes));
    });
}
