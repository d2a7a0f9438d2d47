#pragma once
// A small archive in the current program folder, and its files read back as name -> bytes, for
// the tests of safety copies and restores.
#include "store/StoreSupport.h"

#include "store/Archive.h"
#include "store/Checksum.h"
#include "store/CopyIndex.h"
#include "store/ExpectedReturnsFile.h"
#include "store/FleetFile.h"
#include "store/HistoryFile.h"
#include "store/IniFile.h"
#include "store/PasswordFile.h"
#include "store/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

namespace ArchiveFixtures {

inline const QString kExpected = QStringLiteral("Rientri_previsti.pro");

inline TScheda card(qint64 position, const QString& code) {
    TScheda c;
    c.Scheda = TScheda::numberFor(position);
    c.Codice = code;
    c.Tipo = QStringLiteral("Pedalò");
    c.Utilizzo = QStringLiteral("12 € l'ora");
    c.Stato = QStringLiteral("Disponibile");
    c.Smarrita = QStringLiteral("No");
    c.Luogo = QStringLiteral("Spiaggia nord");
    c.Persone = QStringLiteral("Carta d'identità");
    return c;
}

inline TNoleggio rental(const QString& customer) {
    TNoleggio r;
    r.Codice = QStringLiteral("PD-1");
    r.Tipo = QStringLiteral("Pedalò");
    r.PersonaRit = customer;
    r.DataRit = QStringLiteral("05/07/2025");
    r.OraRit = QStringLiteral("10:00");
    r.PersonaRic = customer;
    r.DataRic = QStringLiteral("05/07/2025");
    r.OraRic = QStringLiteral("12:00");
    return r;
}

inline void writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = ProgramFolder::file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// `tag` sets the archives of one test apart: cards, rentals, password and attachments differ.
inline void addCards(int n, const QString& tag) {
    FleetFile fleet;
    fleet.openForWriting();
    for (int i = 0; i < n; ++i)
        fleet.append(card(fleet.count() + 1, QStringLiteral("%1-%2").arg(tag).arg(i)));
}

inline void addRentals(int n, const QString& tag) {
    HistoryFile history;
    history.openForWriting();
    for (int i = 0; i < n; ++i)
        history.append(rental(QStringLiteral("%1 cliente %2").arg(tag).arg(i)));
}

inline void setPassword(const QString& scrambled) {
    IniFile::write(ProgramFolder::file(QString::fromLatin1(PasswordFile::kFileName)),
                   QStringLiteral("Accesso"), QStringLiteral("Valore"), scrambled);
}

// The board's expected return of the second card, as its pick-up put it.
inline void expectReturn(const QString& tag, const QString& at = QStringLiteral("12:00")) {
    ExpectedReturnsFile file;
    file.openForWriting();
    TRientro entry;
    entry.Scheda = TScheda::numberFor(2);
    entry.DataRit = QStringLiteral("05/07/2025");
    entry.OraRit = QStringLiteral("10:00");
    entry.PersonaRit = tag + QStringLiteral(" cliente");
    entry.DataPrev = QStringLiteral("05/07/2025");
    entry.OraPrev = at;
    file.put(2, entry);
}

inline void build(int cards, int rentals, const QString& tag, bool expected = false) {
    addCards(cards, tag);
    addRentals(rentals, tag);
    setPassword(tag == QStringLiteral("A") ? QStringLiteral("0A1B2C") : QStringLiteral("9F8E7D"));
    writeFile(QStringLiteral("Documenti_Allegati/Libretto pedalò.pdf"), "%PDF " + tag.toUtf8());
    writeFile(QStringLiteral("Documenti_Allegati/Fatture 2025/fattura n° 7.txt"),
              "fattura " + tag.toUtf8());
    if (expected)
        expectReturn(tag);
}

inline bool isArchiveFile(const QString& name) {
    return Archive::recordFile(name) || name == Archive::passwordStore() ||
           Archive::isRedoFile(name) || Archive::isJournal(name) ||
           name.startsWith(QStringLiteral("Documenti_Allegati/"));
}

// Every file under `folder`, by its path there.
inline QMap<QString, QByteArray> filesIn(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files.insert(root.relativeFilePath(path), f.readAll());
    }
    return files;
}

// The archive's files in `folder` (the program folder when left out). An optional record file
// that is empty is left out: it holds what none holds (a restore's locks may have made it).
inline QMap<QString, QByteArray> archive(const QString& folder = ProgramFolder::path()) {
    QMap<QString, QByteArray> files;
    const QMap<QString, QByteArray> all = filesIn(folder);
    for (auto it = all.begin(); it != all.end(); ++it) {
        const Archive::RecordFileShape* shape = Archive::recordFile(it.key());
        if (isArchiveFile(it.key()) && !(shape && shape->optional && it.value().isEmpty()))
            files.insert(it.key(), it.value());
    }
    return files;
}

// The index of a copy written afresh over the files it now holds, as a copy made by hand or by
// another program would carry one that matches.
inline void reindex(const QString& copy) {
    CopyIndex index;
    index.made = QDateTime(QDate(2025, 7, 5), QTime(14, 7));
    const QMap<QString, QByteArray> files = filesIn(copy);
    for (auto it = files.begin(); it != files.end(); ++it)
        if (it.key() != QLatin1String(CopyIndex::kFileName))
            index.entries.append({it.key(), it.value().size(), ContentSum::of(it.value())});
    QFile f(QDir(copy).filePath(QString::fromLatin1(CopyIndex::kFileName)));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(index.toBytes());
}

} // namespace ArchiveFixtures
