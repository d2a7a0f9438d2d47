// The index of a safety copy, read when a copy is chosen for a restore: a folder on a stick may
// hold anything. The first byte chooses the input's kind: even, the rest is an index's bytes as
// found; odd, the rest describes entries (a name's bytes, a size, a checksum) that are written
// as an index, so that runs reach past the closing checksum. The last byte says where a copy of
// the bytes is cut.
#include "FuzzSupport.h"
#include "store/Checksum.h"
#include "store/CopyIndex.h"

#include <QSet>

namespace {

CopyIndex described(const uint8_t* data, size_t size) {
    CopyIndex index;
    index.made = QDateTime(QDate(2025, 7, 5), QTime(14, 7, int(size % 60)));
    size_t at = 0;
    while (at < size && index.entries.size() < 8) {
        const size_t want = data[at++] % 24;
        const size_t n = std::min<size_t>(want, size - at);
        CopyIndex::Entry e;
        e.name = QString::fromUtf8(Fuzz::bytes(data + at, n));
        at += n;
        if (at < size) {
            e.size = qint64(data[at]) << (at % 40);
            ++at;
        }
        e.sum = ContentSum::of(e.name.toUtf8());
        index.entries.append(e);
    }
    return index;
}

void checkShape(const CopyIndex& index) {
    QSet<QString> names;
    for (const CopyIndex::Entry& e : index.entries) {
        FUZZ_CHECK(CopyIndex::safeName(e.name));
        FUZZ_CHECK(!e.name.startsWith(QLatin1Char('/')) &&
                   !e.name.split(QLatin1Char('/')).contains(QStringLiteral("..")));
        FUZZ_CHECK(e.size >= 0 && e.sum.size() == 16);
        FUZZ_CHECK(!names.contains(e.name));
        names.insert(e.name);
    }
    FUZZ_CHECK(index.made.isValid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    QByteArray bytes;
    if (data[0] & 1) {
        const CopyIndex index = described(data + 1, size - 2);
        bytes = index.toBytes();
        bool safe = true;
        QSet<QString> names;
        for (const CopyIndex::Entry& e : index.entries) {
            safe = safe && CopyIndex::safeName(e.name) && !names.contains(e.name);
            names.insert(e.name);
        }
        const std::optional<CopyIndex> back = CopyIndex::parse(bytes);
        // An index of safe, distinct names reads back as written; any other is refused whole.
        FUZZ_CHECK(bool(back) == safe);
        if (back)
            FUZZ_CHECK(back->made == index.made && back->entries == index.entries);
    } else {
        bytes = Fuzz::bytes(data + 1, size - 2);
    }
    const std::optional<CopyIndex> index = CopyIndex::parse(bytes);
    if (!index)
        return 0;
    checkShape(*index);
    // One way only of writing an index: what is read is written back byte for byte.
    FUZZ_CHECK(index->toBytes() == bytes);
    // No piece of it is an index.
    const qsizetype cut = bytes.size() * data[size - 1] / 256;
    FUZZ_CHECK(!CopyIndex::parse(bytes.left(cut)));
    return 0;
}
