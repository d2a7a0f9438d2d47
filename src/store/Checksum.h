#pragma once
#include <QByteArray>

// The checksum that tells a whole journal entry from one cut short by a crash (FNV-1a, 64 bits),
// as 16 hexadecimal digits.
inline QByteArray journalChecksum(const char* data, qsizetype size) {
    quint64 h = 1469598103934665603ULL;
    for (qsizetype i = 0; i < size; ++i) {
        h ^= static_cast<unsigned char>(data[i]);
        h *= 1099511628211ULL;
    }
    return QByteArray::number(h, 16).rightJustified(16, '0');
}

// The checksum of a whole file's content in a safety copy, fast enough for a history of hundreds
// of megabytes: four lanes take eight bytes each in turn and are mixed together at the end. It
// tells a damaged or changed file from the one that was copied; it is no defence against
// someone who forges one.
class ContentSum {
public:
    void add(const char* data, qsizetype size);
    void add(const QByteArray& bytes) { add(bytes.constData(), bytes.size()); }
    // 16 lower-case hexadecimal digits.
    QByteArray hex() const;
    static QByteArray of(const QByteArray& bytes) {
        ContentSum sum;
        sum.add(bytes);
        return sum.hex();
    }

private:
    static constexpr int kBlock = 32;
    void block(const unsigned char* bytes);
    quint64 lanes_[4] = {0x60EA27EEADC0B5D6ULL, 0xC2B2AE3D27D4EB4FULL, 0, 0x61C8864E7A143579ULL};
    unsigned char tail_[kBlock] = {};
    int tailSize_ = 0;
    quint64 total_ = 0;
};
