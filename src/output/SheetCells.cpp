#include "output/SheetCells.h"

#include "store/ShortText.h"

#include <cstring>

namespace {

// Writes Windows-1252 bytes at `out` with the three markup characters escaped and every line
// break as a blank, the runs between them in one piece; returns where the written bytes end.
// Every path of a cell comes here, so none keeps a line break: the file has none, and one inside
// a text (pasted, or from a record written elsewhere) goes as the blank it shows as in a cell.
char* writeEscaped(char* out, const char* in, qsizetype size) {
    qsizetype run = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char byte = in[i];
        if (byte != '&' && byte != '<' && byte != '>' && byte != '\r' && byte != '\n')
            continue;
        if (i > run)
            std::memcpy(out, in + run, size_t(i - run));
        out += i - run;
        const QByteArrayView replacement = byte == '&'   ? QByteArrayView("&amp;")
                                           : byte == '<' ? QByteArrayView("&lt;")
                                           : byte == '>' ? QByteArrayView("&gt;")
                                                         : QByteArrayView(" ");
        std::memcpy(out, replacement.data(), size_t(replacement.size()));
        out += replacement.size();
        run = i + 1;
    }
    if (size > run)
        std::memcpy(out, in + run, size_t(size - run));
    return out + (size - run);
}

void appendEscaped(QByteArray& out, const char* bytes, qsizetype size) {
    const qsizetype at = out.size();
    out.resize(at + SheetCells::maxBytesFor(size));
    char* end = writeEscaped(out.data() + at, bytes, size);
    out.resize(end - out.constData());
}

} // namespace

void SheetCells::appendText(QByteArray& out, const QString& value) {
    const QByteArray bytes = ShortText::toWindows1252(ShortText::trim(value));
    appendEscaped(out, bytes.constData(), bytes.size());
}

void SheetCells::appendBytes(QByteArray& out, QByteArrayView windows1252) {
    // Windows-1252 bytes up to 32 are exactly the characters up to U+0020, which trimming drops.
    const QByteArrayView text = ShortText::trimmed(windows1252);
    appendEscaped(out, text.data(), text.size());
}

char* SheetCells::writeBytes(char* out, QByteArrayView windows1252) {
    const QByteArrayView text = ShortText::trimmed(windows1252);
    return writeEscaped(out, text.data(), text.size());
}
