#include "link/cp949.h"

#include <QByteArray>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

constexpr char Replacement[] = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

// One iconv descriptor per thread, opened on first use and kept.
class Converter
{
public:
    Converter() : cd(iconv_open("UTF-8", "CP949")) {}
    ~Converter()
    {
        if (valid())
            iconv_close(cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return cd != reinterpret_cast<iconv_t>(-1); }

    QString decode(QByteArrayView bytes)
    {
        // Two bytes of code page 949 never need more than three of UTF-8; a
        // single bad byte becomes three bytes of U+FFFD.
        QByteArray out(bytes.size() * 3 + 4, Qt::Uninitialized);
        char *in = const_cast<char *>(bytes.data());
        size_t inLeft = size_t(bytes.size());
        char *outAt = out.data();
        size_t outLeft = size_t(out.size());
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            if (iconv(cd, &in, &inLeft, &outAt, &outLeft) != size_t(-1))
                break;
            if (errno != EILSEQ && errno != EINVAL)
                break;
            // A broken or cut-off sequence: one replacement, then the next byte.
            memcpy(outAt, Replacement, 3);
            outAt += 3;
            outLeft -= 3;
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        return QString::fromUtf8(out.constData(), outAt - out.constData());
    }

private:
    iconv_t cd;
};

bool isAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QString replaceNonAscii(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes)
        text += static_cast<unsigned char>(c) < 0x80 ? QChar(c) : QChar(QChar::ReplacementCharacter);
    return text;
}

} // namespace

QString FromCp949(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), bytes.size());
    thread_local Converter converter;
    if (!converter.valid())
        return replaceNonAscii(bytes);
    return converter.decode(bytes);
}
