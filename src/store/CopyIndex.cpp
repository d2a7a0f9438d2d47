/*
 * Writes and reads the text form of a copy's index. It consists of a heading line, a "creata" line
 * with the date, one "file size sum name" line per entry, and a closing "fine" line carrying the
 * ContentSum of every byte before it. parse() checks that closing sum first, then each line, and
 * accepts only bytes exactly as toBytes() would write them, so a cut, edited or foreign file
 * yields nothing.
 */
#include "store/CopyIndex.h"

#include "store/Checksum.h"

#include <QSet>

namespace {

const QByteArray kHeading = QByteArrayLiteral("ONDERIA COPIA DI SICUREZZA 1");
const QByteArray kMade = QByteArrayLiteral("creata ");
const QByteArray kFile = QByteArrayLiteral("file ");
const QByteArray kEnd = QByteArrayLiteral("fine ");
// Every byte but letters, digits and "-._~" is written as %XX: a name never holds a blank or a
// line break there.
QByteArray encoded(const QString& name) {
    return name.toUtf8().toPercentEncoding();
}

// Exactly 16 lower-case hexadecimal digits, the way ContentSum::hex() writes them.
bool isSum(const QByteArray& text) {
    if (text.size() != 16)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

QByteArray CopyIndex::toBytes() const {
    QByteArray bytes = kHeading + '\n';
    bytes += kMade + made.toString(Qt::ISODate).toLatin1() + '\n';
    for (const Entry& e : entries)
        bytes += kFile + QByteArray::number(e.size) + ' ' + e.sum + ' ' + encoded(e.name) + '\n';
    // The sum covers everything from the heading through the last entry line, including its line
    // break.
    bytes += kEnd + ContentSum::of(bytes) + '\n';
    return bytes;
}

std::optional<CopyIndex> CopyIndex::parse(const QByteArray& bytes) {
    if (!bytes.endsWith('\n'))
        return std::nullopt;
    // Searching back from the byte before the final line break finds the break that ends the
    // previous line. Adding 1 gives the start of the closing line, or 0 when there is no earlier
    // break.
    const qsizetype last = bytes.lastIndexOf('\n', bytes.size() - 2) + 1;
    const QByteArray closing = bytes.mid(last, bytes.size() - last - 1);
    // bytes.left(last) is exactly what toBytes() summed, so any change before the closing line, or
    // a closing line lost to a cut, fails here.
    if (!closing.startsWith(kEnd) || closing.mid(kEnd.size()) != ContentSum::of(bytes.left(last)))
        return std::nullopt;
    const QList<QByteArray> lines = bytes.left(last).split('\n');
    // lines ends with the empty text after the last line break
    if (lines.size() < 3 || lines.at(0) != kHeading || !lines.at(1).startsWith(kMade))
        return std::nullopt;
    CopyIndex index;
    index.made =
        QDateTime::fromString(QString::fromLatin1(lines.at(1).mid(kMade.size())), Qt::ISODate);
    // The date must print back to the same text, which refuses other spellings that fromString()
    // would also accept.
    if (!index.made.isValid() ||
        index.made.toString(Qt::ISODate).toLatin1() != lines.at(1).mid(kMade.size()))
        return std::nullopt;
    QSet<QString> seen;
    // Covers entry lines from index 2 up to the one before last; the last element is the empty
    // text after the final line break.
    for (qsizetype i = 2; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> parts = lines.at(i).split(' ');
        // A percent-encoded name holds no blank, so a valid entry splits into exactly four parts.
        if (parts.size() != 4 || parts.at(0) + ' ' != kFile || !isSum(parts.at(2)))
            return std::nullopt;
        Entry e;
        bool ok = false;
        e.size = parts.at(1).toLongLong(&ok);
        // Only the digits that number() writes are accepted, so a sign, leading zeros or spaces
        // fail.
        if (!ok || e.size < 0 || QByteArray::number(e.size) != parts.at(1))
            return std::nullopt;
        e.sum = parts.at(2);
        const QByteArray raw = QByteArray::fromPercentEncoding(parts.at(3));
        e.name = QString::fromUtf8(raw);
        // One way only of writing each name, and a name that stays inside the copy.
        if (e.name.toUtf8() != raw || encoded(e.name) != parts.at(3) || !safeName(e.name) ||
            seen.contains(e.name))
            return std::nullopt;
        seen.insert(e.name);
        index.entries.append(e);
    }
    if (!lines.last().isEmpty())
        return std::nullopt;
    return index;
}

const CopyIndex::Entry* CopyIndex::find(const QString& name) const {
    for (const Entry& e : entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

// Allows up to 4096 characters. Splitting on '/' and refusing empty parts also refuses a leading
// or trailing slash and "//".
bool CopyIndex::safeName(const QString& name) {
    if (name.isEmpty() || name.size() > 4096)
        return false;
    // A drive ("C:...") would lead out of the copy on Windows, as would a parent folder.
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return false;
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QStringLiteral(".") || part == QStringLiteral(".."))
            return false;
        // Control characters and backslashes are refused in every part.
        for (const QChar c : part)
            if (c.unicode() < 32 || c.unicode() == 0x7F || c == QLatin1Char('\\'))
                return false;
    }
    return true;
}
