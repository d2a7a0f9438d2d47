#include "store/Archive.h"

#include "store/Durable.h"
#include "store/ExpectedReturnsFile.h"
#include "store/FleetFile.h"
#include "store/HistoryFile.h"
#include "store/IniFile.h"
#include "store/PasswordFile.h"
#include "store/PendingReturn.h"
#include "store/ProgramFolder.h"
#include "store/StoreError.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Shape = Archive::RecordFileShape;

const Shape kRecordFiles[] = {
    {FleetFile::kFileName, TScheda::kSize, &TScheda::plausible, false},
    {HistoryFile::kFileName, TNoleggio::kSize, &TNoleggio::plausible, false},
    // The expected returns of the board of craft at sea: none before a pick-up has one.
    {ExpectedReturnsFile::kFileName, ExpectedReturnsFile::kRecordSize,
     &ExpectedReturnsFile::plausible, true},
};

QString nameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace

std::span<const Shape> Archive::recordFiles() {
    return kRecordFiles;
}

const Shape* Archive::recordFile(const QString& name) {
    for (const Shape& shape : kRecordFiles)
        if (name == QLatin1String(shape.name))
            return &shape;
    return nullptr;
}

QString Archive::passwordStore() {
    return QString::fromLatin1(PasswordFile::kFileName);
}

QStringList Archive::redoFiles() {
    return QDir(ProgramFolder::path())
        .entryList({QStringLiteral("*.jrn")}, QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList Archive::journals() {
    QStringList names;
    for (const QString& path : PendingReturn::pendingFiles())
        names.append(nameOf(path));
    return names;
}

bool Archive::isRedoFile(const QString& name) {
    return !name.contains(QLatin1Char('/')) && name.endsWith(QStringLiteral(".jrn")) &&
           name.size() > 4;
}

bool Archive::isJournal(const QString& name) {
    return !name.contains(QLatin1Char('/')) &&
           name.startsWith(QStringLiteral("Riconsegna_in_corso_")) &&
           name.endsWith(QStringLiteral(".dat"));
}

bool Archive::fits(const Shape& shape, const char* bytes, qsizetype size, qint64 position) {
    if (shape.recordSize <= 0 || !shape.plausible)
        return true;
    qsizetype at = 0;
    for (; at + shape.recordSize <= size; at += shape.recordSize, ++position)
        if (!shape.plausible(bytes + at, shape.recordSize, position))
            return false;
    const qsizetype piece = size - at;
    if (piece == 0)
        return true;
    // What an append cut short leaves: the start of the next record, or bytes the system had
    // not yet written when the power went.
    const QByteArrayView rest(bytes + at, piece);
    return rest.count('\0') == piece || shape.plausible(bytes + at, piece, position);
}

bool Archive::storeHoldsPassword(const QByteArray& bytes) {
    const QString value =
        IniFile::readBytes(bytes, QStringLiteral("Accesso"), QStringLiteral("Valore")).trimmed();
    if (value.size() < 2)
        return false;
    for (const QChar c : value)
        if (!c.isDigit() && !(c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F')))
            return false;
    return true;
}

void Archive::Locks::take(const QString& name, FileLock::Mode mode, bool create, bool journal) {
    const QString path = ProgramFolder::file(name);
    const bool exclusive = mode == FileLock::Mode::Exclusive;
    const QIODevice::OpenMode open =
        (exclusive ? QIODevice::ReadWrite : QIODevice::ReadOnly) | QIODevice::Unbuffered;
    // The store is replaced whole by a password change: one that came while this waited for its
    // lock leaves the old file locked here, and the new one is taken instead.
    for (int attempt = 0; attempt < 20; ++attempt) {
        auto file = std::make_unique<QFile>(path);
        bool created = false;
        if (!Durable::openFile(*file, open | QIODevice::ExistingOnly)) {
            if (QFileInfo::exists(path))
                throw FileError(QStringLiteral("cannot open %1").arg(path));
            if (!create)
                return; // none: nothing to hold
            if (!Durable::openFile(*file, QIODevice::ReadWrite | QIODevice::NewOnly |
                                              QIODevice::Unbuffered)) {
                if (QFileInfo::exists(path))
                    continue; // another desk created it a moment ago
                if (!exclusive)
                    return; // a folder nobody can write to: the file cannot begin meanwhile
                throw FileError(QStringLiteral("cannot create %1").arg(path));
            }
            Durable::syncFolder(ProgramFolder::path());
            created = true;
        }
        FileLock::acquire(*file, mode);
        if (!FileLock::stillAt(*file, path)) {
            if (journal)
                return; // finished and removed meanwhile
            continue;
        }
        held_.push_back({name, std::move(file), journal, created});
        return;
    }
    throw FileError(QStringLiteral("%1 keeps changing").arg(path));
}

void Archive::Locks::takeShared() {
    release();
    try {
        for (const Shape& shape : kRecordFiles)
            take(QString::fromLatin1(shape.name), FileLock::Mode::Shared, !shape.optional);
        take(passwordStore(), FileLock::Mode::Shared, false);
    } catch (...) {
        release();
        throw;
    }
}

void Archive::Locks::takeExclusive(const QStringList& create) {
    release();
    try {
        bool first = true;
        for (const Shape& shape : kRecordFiles) {
            const QString name = QString::fromLatin1(shape.name);
            take(name, FileLock::Mode::Exclusive, !shape.optional || create.contains(name));
            if (first) {
                // Under the fleet file's lock no return begins: the journals there are now are
                // all there will be until the locks go.
                first = false;
                for (const QString& journal : Archive::journals())
                    take(journal, FileLock::Mode::Exclusive, false, true);
            }
        }
        take(passwordStore(), FileLock::Mode::Exclusive, create.contains(passwordStore()));
    } catch (...) {
        release();
        throw;
    }
}

QFile* Archive::Locks::file(const QString& name) const {
    for (const Held& h : held_)
        if (h.name == name)
            return h.file.get();
    return nullptr;
}

bool Archive::Locks::created(const QString& name) const {
    for (const Held& h : held_)
        if (h.name == name)
            return h.created;
    return false;
}

QStringList Archive::Locks::journals() const {
    QStringList names;
    for (const Held& h : held_)
        if (h.journal)
            names.append(h.name);
    return names;
}

void Archive::Locks::release() {
    while (!held_.empty()) {
        held_.back().file->close();
        held_.pop_back();
    }
}
