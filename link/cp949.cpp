/*
 * Converts code page 949 bytes to UTF-8 through a per-thread iconv descriptor. Pure ASCII input is
 * copied as it is, and when iconv cannot be opened every non-ASCII byte becomes U+FFFD. The decode
 * loop resumes after each failure, writing one replacement and stepping over the bad sequence
 * unless iconv has already consumed it. FromCp949 sizes its buffer with Cp949Utf8Bound and fills
 * it through Cp949ToUtf8.
 */
#include "link/cp949.h"

#include <QByteArray>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

constexpr char Replacement[] = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

bool isTrailByte(unsigned char b)
{
    // A byte such as 0x01 or 0x30 cannot end a pair, so it stays a byte of its own after a lead
    // byte.
    return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
}

// The length of the sequence at the front of [at, end): a lead byte with a
// byte that can end a pair is two, anything else one.
qsizetype sequenceLength(const unsigned char *at, const unsigned char *end)
{
    // The at + 1 < end test keeps reads inside the input, so a lead byte at the very end counts as
    // one.
    if (*at >= 0x81 && *at <= 0xFE && at + 1 < end && isTrailByte(at[1]))
        return 2;
    return 1;
}

qsizetype sequenceCount(const unsigned char *at, const unsigned char *end)
{
    qsizetype count = 0;
    // For B0 A1 41 the count is 2: the pair B0 A1, then 41 alone.
    for (; at < end; at += sequenceLength(at, end))
        ++count;
    return count;
}

qsizetype codePointCount(const char *at, const char *end)
{
    qsizetype count = 0;
    for (; at < end; ++at)
        if ((static_cast<unsigned char>(*at) & 0xC0) != 0x80)
            ++count;
    return count;
}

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

    qsizetype decode(QByteArrayView bytes, char *out)
    {
        const auto *end = reinterpret_cast<const unsigned char *>(bytes.data() + bytes.size());
        char *in = const_cast<char *>(bytes.data());
        size_t inLeft = size_t(bytes.size());
        char *outAt = out;
        size_t outLeft = size_t(Cp949Utf8Bound(bytes.size()));
        while (inLeft > 0) {
            // Resets the conversion state, so a sequence that failed in the last call leaves
            // nothing pending in this one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char *const from = in;
            char *const wroteFrom = outAt;
            // A return other than -1 means all the input was converted. Any errno other than an
            // invalid or incomplete sequence also ends the loop.
            if (iconv(cd, &in, &inLeft, &outAt, &outLeft) != size_t(-1))
                break;
            if (errno != EILSEQ && errno != EINVAL)
                break;
            // glibc stops either in front of the bad sequence or, for some
            // unassigned pairs, right after it, having written nothing for it.
            const auto *at = reinterpret_cast<const unsigned char *>(in);
            // If iconv consumed more sequences than the code points it wrote, it swallowed the bad
            // pair without output, and only the replacement is added.
            const bool takenSilently = sequenceCount(reinterpret_cast<const unsigned char *>(from), at) >
                                       codePointCount(wroteFrom, outAt);
            if (!takenSilently && inLeft > 0) {
                // Otherwise in stops in front of the bad sequence, which is skipped as one or two
                // bytes.
                const size_t skip = size_t(sequenceLength(at, end));
                in += skip;
                inLeft -= skip;
            }
            // The three replacement bytes fit the bound because they stand for at least one input
            // byte, and each input byte is allowed three.
            std::memcpy(outAt, Replacement, 3);
            outAt += 3;
            outLeft -= 3;
        }
        return outAt - out;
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

// Without a converter only ASCII survives.
qsizetype replaceNonAscii(QByteArrayView bytes, char *out)
{
    char *at = out;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x80) {
            *at++ = c;
        } else {
            std::memcpy(at, Replacement, 3);
            at += 3;
        }
    }
    return at - out;
}

} // namespace

qsizetype Cp949ToUtf8(QByteArrayView bytes, char *out)
{
    if (isAscii(bytes)) {
        if (!bytes.isEmpty())
            std::memcpy(out, bytes.data(), size_t(bytes.size()));
        return bytes.size();
    }
    // Opened on the first non-ASCII call in each thread and closed when that thread ends.
    thread_local Converter converter;
    if (!converter.valid())
        return replaceNonAscii(bytes, out);
    return converter.decode(bytes, out);
}

QString FromCp949(QByteArrayView bytes)
{
    // ASCII bytes mean the same in Latin-1, so no UTF-8 buffer is needed.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes.data(), bytes.size());
    QByteArray utf8(Cp949Utf8Bound(bytes.size()), Qt::Uninitialized);
    return QString::fromUtf8(utf8.constData(), Cp949ToUtf8(bytes, utf8.data()));
}
