// Expected returns: the bytes of one 91-byte entry as the file of expected returns holds them,
// and the check that tells an entry of this program from anything else.
#include "RecordChecks.h"
#include "store/TRientro.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::checkRecord<TRientro>(data, size);
    if (size < 1)
        return 0;
    // The first byte picks the card's position; the rest is the record or the piece of one.
    const qint64 position = 1 + data[0] % 200;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const qsizetype length = qsizetype(std::min<size_t>(size - 1, TRientro::kSize));
    if (!TRientro::plausible(bytes, length, position))
        return 0;
    // What passes passes in every piece an append cut short could leave of it.
    for (qsizetype piece = 0; piece < length; ++piece)
        FUZZ_CHECK(TRientro::plausible(bytes, piece, position));
    if (length == TRientro::kSize) {
        // Decoded and written again, an entry stays one of this program's, at the same place.
        const QByteArray again = TRientro::fromBytes(bytes).toBytes();
        FUZZ_CHECK(TRientro::plausible(again.constData(), again.size(), position));
    }
    return 0;
}
