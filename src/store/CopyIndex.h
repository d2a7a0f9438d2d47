#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The index of a safety copy, the file Indice_copia.txt in the copy's folder: when the copy was
// made, and every file it holds with its size and checksum. It is written last, once every file
// has been read back, so a folder whose index is whole holds a whole copy; a restore refuses a
// file that does not match it.
struct CopyIndex {
    static constexpr const char* kFileName = "Indice_copia.txt";

    struct Entry {
        QString name; // path within the copy, folders separated by '/'
        qint64 size = 0;
        QByteArray sum; // ContentSum of the bytes
        bool operator==(const Entry&) const = default;
    };

    QDateTime made; // local time, to the second
    QList<Entry> entries;

    // A line of text per entry, between a heading and a closing line that carries the checksum
    // of everything before it.
    QByteArray toBytes() const;
    // Nothing when the bytes are not a whole index: cut short, changed, or of another program.
    static std::optional<CopyIndex> parse(const QByteArray& bytes);
    const Entry* find(const QString& name) const;
    // Whether a name can be a file of a copy: a relative path of plain names, never one that
    // leads out of the copy's folder.
    static bool safeName(const QString& name);
};
