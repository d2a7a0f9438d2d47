/*
 * Builds a checksum over a stream of bytes. add() feeds each whole 32-byte block to four 64-bit
 * lanes, eight bytes per lane, and holds any shorter remainder in tail_ until later data completes
 * it, so the result does not depend on how the bytes were split between calls. hex() folds the
 * lanes, the byte count and the held tail into one value without changing the state.
 */
#include "store/Checksum.h"

#include <QtEndian>

#include <algorithm>

#include <cstring>

namespace {

constexpr quint64 kP1 = 0x9E3779B185EBCA87ULL;
constexpr quint64 kP2 = 0xC2B2AE3D27D4EB4FULL;
constexpr quint64 kP3 = 0x165667B19E3779F9ULL;
constexpr quint64 kP4 = 0x85EBCA77C2B2AE63ULL;
constexpr quint64 kP5 = 0x27D4EB2F165667C5ULL;

// r must be 1 to 63, because 0 would shift by 64; every call here passes 1 to 31.
constexpr quint64 rotl(quint64 x, int r) {
    return (x << r) | (x >> (64 - r));
}

constexpr quint64 round(quint64 acc, quint64 word) {
    return rotl(acc + word * kP2, 31) * kP1;
}

// Read as little-endian so the sum is the same on any host.
quint64 word(const unsigned char* bytes) {
    return qFromLittleEndian<quint64>(bytes);
}

} // namespace

void ContentSum::block(const unsigned char* bytes) {
    for (int i = 0; i < 4; ++i)
        lanes_[i] = round(lanes_[i], word(bytes + 8 * i));
}

void ContentSum::add(const char* data, qsizetype size) {
    auto bytes = reinterpret_cast<const unsigned char*>(data);
    total_ += quint64(size);
    // A remainder from an earlier call is filled first. For example, with 20 bytes held and 50
    // added: 12 bytes complete a block, the remaining 38 give one more block, and 6 are held.
    if (tailSize_ > 0) {
        const qsizetype take = std::min<qsizetype>(kBlock - tailSize_, size);
        std::memcpy(tail_ + tailSize_, bytes, size_t(take));
        tailSize_ += int(take);
        bytes += take;
        size -= take;
        if (tailSize_ < kBlock)
            return;
        block(tail_);
        tailSize_ = 0;
    }
    for (; size >= kBlock; bytes += kBlock, size -= kBlock)
        block(bytes);
    std::memcpy(tail_, bytes, size_t(size));
    tailSize_ = int(size);
}

QByteArray ContentSum::hex() const {
    quint64 h = rotl(lanes_[0], 1) + rotl(lanes_[1], 7) + rotl(lanes_[2], 12) + rotl(lanes_[3], 18);
    for (const quint64 lane : lanes_)
        h = (h ^ round(0, lane)) * kP1 + kP4;
    // total_ counts every byte added, so the length is part of the sum.
    h += total_;
    int at = 0;
    for (; at + 8 <= tailSize_; at += 8)
        h = rotl(h ^ round(0, word(tail_ + at)), 27) * kP1 + kP4;
    for (; at < tailSize_; ++at)
        h = rotl(h ^ (tail_[at] * kP5), 11) * kP1;
    h ^= h >> 33;
    h *= kP2;
    h ^= h >> 29;
    h *= kP3;
    h ^= h >> 32;
    // Zero-padded on the left to 16 lower-case digits, the only form isSum() in CopyIndex accepts.
    return QByteArray::number(h, 16).rightJustified(16, '0');
}
