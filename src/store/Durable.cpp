/*
 * Wraps the platform calls that make a write reach the disk before success is reported: syncing
 * files and folders, renaming over a target, opening files that other handles may delete, and
 * writing a file aside before putting it in place. Each change to the disk passes through step()
 * first, where a fault installed by a test can turn it into FileError, and each file sync is
 * reported to a test observer once it succeeds. SafeFile builds on these and is used as open,
 * write, then commit, which syncs the data before the rename. On Windows it writes a temporary
 * file beside the target and moves it over with MoveFileExW; elsewhere QSaveFile does the writing
 * aside.
 */
#include "store/Durable.h"

#include "store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QUuid>

#include <string>

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// A function-local static, so the hook exists whenever it is first asked for; it stays empty, and
// is skipped, until a test sets it.
Durable::Observer& observer() {
    static Durable::Observer o;
    return o;
}
Durable::Fault& fault() {
    static Durable::Fault f;
    return f;
}
} // namespace

#ifdef Q_OS_WIN
std::wstring Durable::windowsPath(const QString& path) {
    QString native = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // Paths shorter than MAX_PATH are returned as they are; longer ones get the long-path prefix,
    // and a share path such as \\server\share becomes \\?\UNC\server\share by dropping its two
    // leading backslashes.
    if (native.size() >= MAX_PATH) {
        if (native.startsWith(QStringLiteral("\\\\")))
            native = QStringLiteral("\\\\?\\UNC\\") + native.mid(2);
        else
            native = QStringLiteral("\\\\?\\") + native;
    }
    return native.toStdWString();
}
#endif

void Durable::step(Step step, const QString& path) {
    // The fault is asked before anything touches the disk, so a refused step leaves the disk
    // exactly as it was.
    if (fault() && fault()(step, path))
        throw FileError(QStringLiteral("step refused on %1").arg(path));
}

bool Durable::remove(const QString& path) {
    try {
        // A refused step is reported as the file staying, not raised, to match this function's
        // boolean contract.
        step(Step::Remove, path);
    } catch (const FileError&) {
        return false;
    }
    // A file that was already missing counts as removed.
    return QFile::remove(path) || !QFileInfo::exists(path);
}

void Durable::moveReplacing(const QString& from, const QString& to) {
    // The step is named after the target, the name whose contents change.
    step(Step::Rename, to);
#ifdef Q_OS_WIN
    if (!MoveFileExW(windowsPath(from).c_str(), windowsPath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw FileError(QStringLiteral("cannot move %1 (error %2)").arg(to).arg(GetLastError()));
#else
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw FileError(QStringLiteral("cannot move %1").arg(to));
#endif
    // The rename itself is an entry of the target's folder; syncing that folder makes the new name
    // durable.
    syncFolder(QFileInfo(to).absolutePath());
}

void Durable::setFaultForTest(Fault f) {
    fault() = std::move(f);
}

void Durable::syncFile(QFileDevice& file) {
    syncFile(file, file.fileName());
}

void Durable::syncFile(QFileDevice& file, const QString& name) {
    // Qt's own buffer is flushed into the system first, so the system's sync then covers every
    // byte written. A closed file (handle below zero) fails as not synced.
    step(Step::Sync, name);
    if (!file.flush())
        throw FileError(QStringLiteral("cannot flush %1").arg(name));
    const int fd = file.handle();
#ifdef Q_OS_WIN
    const bool ok = fd >= 0 && FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
#elif defined(Q_OS_DARWIN)
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
#else
    // fdatasync skips metadata that reading the data back does not need.
    const bool ok = fd >= 0 && ::fdatasync(fd) == 0;
#endif
    if (!ok)
        throw FileError(QStringLiteral("cannot sync %1").arg(name));
    // The observer hears only of syncs that succeeded.
    if (observer())
        observer()(name);
}

// Never raises and reports nothing: a folder that cannot be flushed is left as it is.
void Durable::syncFolder(const QString& folder) {
#ifdef Q_OS_WIN
    // A folder opened for writing can be flushed as a file is: its new entries reach the disk.
    // Some file systems and shares refuse it; the file itself is synced already.
    const HANDLE h = CreateFileW(Durable::windowsPath(folder).c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    FlushFileBuffers(h);
    CloseHandle(h);
#else
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return; // some file systems do not open folders; the file itself is synced already
    ::fsync(fd);
    ::close(fd);
#endif
}

bool Durable::openFile(QFile& file, QIODevice::OpenMode mode) {
#ifdef Q_OS_WIN
    const bool writes = mode & QIODevice::WriteOnly;
    DWORD disposition = OPEN_EXISTING;
    // NewOnly wins over every other flag. For example, WriteOnly|Truncate gives CREATE_ALWAYS,
    // with ExistingOnly added TRUNCATE_EXISTING, WriteOnly alone OPEN_ALWAYS, and a read
    // OPEN_EXISTING.
    if (mode & QIODevice::NewOnly)
        disposition = CREATE_NEW;
    else if (writes && (mode & QIODevice::Truncate))
        disposition = (mode & QIODevice::ExistingOnly) ? TRUNCATE_EXISTING : CREATE_ALWAYS;
    else if (writes && !(mode & QIODevice::ExistingOnly))
        disposition = OPEN_ALWAYS;
    const std::wstring native = Durable::windowsPath(file.fileName());
    const HANDLE h = CreateFileW(native.c_str(), GENERIC_READ | (writes ? GENERIC_WRITE : 0),
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    int flags = _O_BINARY | (writes ? _O_RDWR : _O_RDONLY);
    if (mode & QIODevice::Append)
        flags |= _O_APPEND;
    // The descriptor takes over the handle; only when that fails is the handle still closed here.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), flags);
    if (fd < 0) {
        CloseHandle(h);
        return false;
    }
    // The creation flags have already done their work in CreateFileW. AutoCloseHandle hands the
    // descriptor to the QFile; when the open fails, _close releases it together with the handle
    // under it.
    if (!file.open(fd, mode & ~(QIODevice::NewOnly | QIODevice::ExistingOnly | QIODevice::Truncate),
                   QFileDevice::AutoCloseHandle)) {
        _close(fd);
        return false;
    }
    return true;
#else
    return file.open(mode);
#endif
}

// Only a hint: its result is ignored, and pages still dirty are not dropped by it.
void Durable::dropCached(QFileDevice& file) {
#ifdef Q_OS_WIN
    Q_UNUSED(file);
#else
    ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_DONTNEED);
#endif
}

// Compares the volume serial and file index on Windows, and the device and inode elsewhere; a path
// that cannot be opened or stat'ed makes the answer false.
bool Durable::sameFile(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
    struct Identity {
        bool known = false;
        DWORD volume = 0, high = 0, low = 0;
    };
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened as well as a file.
    const auto identity = [](const QString& path) {
        Identity id;
        const std::wstring native = Durable::windowsPath(path);
        // No access asked: the file may be held open by anybody, in any sharing mode.
        const HANDLE h =
            CreateFileW(native.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return id;
        BY_HANDLE_FILE_INFORMATION info;
        if (GetFileInformationByHandle(h, &info)) {
            id.known = true;
            id.volume = info.dwVolumeSerialNumber;
            id.high = info.nFileIndexHigh;
            id.low = info.nFileIndexLow;
        }
        CloseHandle(h);
        return id;
    };
    const Identity x = identity(a);
    const Identity y = identity(b);
    return x.known && y.known && x.volume == y.volume && x.high == y.high && x.low == y.low;
#else
    struct stat x, y;
    return ::stat(QFile::encodeName(a).constData(), &x) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &y) == 0 && x.st_dev == y.st_dev &&
           x.st_ino == y.st_ino;
#endif
}

void Durable::replaceLocked(QFile& locked, const QString& path, const QByteArray& contents) {
#ifdef Q_OS_WIN
    const auto putInPlace = [&locked](const QByteArray& bytes) {
        // Cut only after the new contents are there: a cut here leaves a stray tail behind
        // the new lines, never a file without them.
        return locked.seek(0) && locked.write(bytes) == bytes.size() &&
               (locked.size() <= bytes.size() || locked.resize(bytes.size()));
    };
    if (!locked.seek(0))
        throw FileError(QStringLiteral("cannot read %1").arg(path));
    // The old contents are read first, so they can be written back if the new ones fail.
    const QByteArray before = locked.readAll();
    step(Step::Write, path);
    try {
        if (!putInPlace(contents))
            throw FileError(QStringLiteral("cannot write %1").arg(path));
        syncFile(locked, path);
    } catch (const FileError&) {
        // Every reader already sees the new contents: put the old ones back, so that the
        // failure reported is true. Where the disk refuses that too, the change stands and is
        // reported done: a password said unchanged but changed would lock the user out.
        try {
            step(Step::Write, path);
        } catch (const FileError&) {
            return;
        }
        // Restores the old bytes and flushes them, then rethrows the original failure.
        if (!putInPlace(before) || !locked.flush())
            throw FileError(QStringLiteral("cannot write %1 back").arg(path));
        throw;
    }
#else
    Q_UNUSED(locked);
    // Here the lock stays on the old file while SafeFile writes aside and renames over it.
    SafeFile out(path);
    out.open();
    out.write(contents);
    out.commit();
#endif
}

void Durable::setObserverForTest(Observer o) {
    observer() = std::move(o);
}

#ifdef Q_OS_WIN
namespace {
// Beside the target, named after it, within the 255 characters a name may have.
QString tempName(const QString& path) {
    // The suffix is a dot, 8 characters of a fresh UUID and ".tmp", 13 characters in all, so the
    // target's name is cut to 242 characters and the whole name stays within 255.
    const QString suffix = QStringLiteral(".") +
                           QUuid::createUuid().toString(QUuid::Id128).left(8) +
                           QStringLiteral(".tmp");
    const QFileInfo target(path);
    return QDir(target.path()).filePath(target.fileName().left(255 - suffix.size()) + suffix);
}
} // namespace

// file_ is built from temp_, which works only because the header declares temp_ before file_.
SafeFile::SafeFile(const QString& path) : target_(path), temp_(tempName(path)), file_(temp_) {}

SafeFile::~SafeFile() {
    discard();
}

// Only an open temporary file is removed: after commit has closed it, the destructor leaves the
// moved file alone.
void SafeFile::discard() {
    if (file_.isOpen()) {
        file_.close();
        QFile::remove(temp_);
    }
}

void SafeFile::open() {
    // NewOnly makes CreateFileW use CREATE_NEW, so a file already at the temporary name is never
    // reused.
    if (!Durable::openFile(file_, QIODevice::WriteOnly | QIODevice::NewOnly))
        throw FileError(QStringLiteral("cannot write %1").arg(target_));
}

void SafeFile::write(const char* data, qsizetype size) {
    try {
        Durable::step(Durable::Step::Write, target_);
    } catch (const FileError&) {
        // A refused write leaves no temporary file behind, and the target is never touched.
        discard();
        throw;
    }
    if (file_.write(data, size) != size) {
        discard();
        throw FileError(QStringLiteral("cannot write %1").arg(target_));
    }
}

void SafeFile::commit() {
    // Sync and the rename step run while the file is still open, so that a failure can still
    // discard it.
    try {
        Durable::syncFile(file_, target_);
        Durable::step(Durable::Step::Rename, target_);
    } catch (const FileError&) {
        discard();
        throw;
    }
    // Once closed, discard() no longer removes the temporary file, so a failed move removes it
    // here itself. MOVEFILE_WRITE_THROUGH makes the move return only once it is on the disk.
    file_.close();
    if (!MoveFileExW(Durable::windowsPath(temp_).c_str(), Durable::windowsPath(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        QFile::remove(temp_);
        throw FileError(QStringLiteral("cannot replace %1 (error %2)").arg(target_).arg(error));
    }
}
#else
SafeFile::SafeFile(const QString& path) : file_(path) {}

SafeFile::~SafeFile() = default;

void SafeFile::open() {
    if (!file_.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("cannot write %1").arg(file_.fileName()));
}

void SafeFile::write(const char* data, qsizetype size) {
    try {
        Durable::step(Durable::Step::Write, file_.fileName());
    } catch (const FileError&) {
        // cancelWriting makes a later commit refuse, so the target keeps its old contents.
        file_.cancelWriting();
        throw;
    }
    if (file_.write(data, size) != size) {
        file_.cancelWriting();
        throw FileError(QStringLiteral("cannot write %1").arg(file_.fileName()));
    }
}

void SafeFile::commit() {
    // A short write or a failed flush must stop here: QSaveFile::commit() would otherwise still
    // put a cut file in place of the good one (a full disk, a refused write).
    try {
        Durable::syncFile(file_);
    } catch (const FileError&) {
        file_.cancelWriting();
        throw;
    }
    // For a QSaveFile, fileName() is the target's name, not that of the file written aside.
    const QString target = file_.fileName();
    try {
        Durable::step(Durable::Step::Rename, target);
    } catch (const FileError&) {
        file_.cancelWriting();
        throw;
    }
    if (!file_.commit())
        throw FileError(QStringLiteral("cannot replace %1").arg(target));
    // QSaveFile's commit renames the file but does not flush the folder; this sync makes the new
    // name durable.
    Durable::syncFolder(QFileInfo(target).absolutePath());
}
#endif
