#include "platform/text/cp949.h"

#include <cerrno>
#include <iconv.h>

namespace vmz::text {
namespace {

// One converter pair per thread: iconv descriptors carry shift state and are not
// shareable between threads.
class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Converts `in`; at an unconvertible sequence it writes `bad` and skips
    // `skipOnError` bytes of input (one code unit of the source encoding).
    QByteArray run(const char *in, size_t inLen, size_t skipOnError, QByteArrayView bad)
    {
        QByteArray out;
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            return out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.resize(static_cast<qsizetype>(inLen * 2 + 16));
        char *src = const_cast<char *>(in);
        size_t srcLeft = inLen;
        char *dst = out.data();
        size_t dstLeft = static_cast<size_t>(out.size());
        while (srcLeft > 0) {
            const size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            if (r != static_cast<size_t>(-1))
                break;
            if (errno == E2BIG) {
                const auto used = dst - out.data();
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dstLeft = static_cast<size_t>(out.size() - used);
                continue;
            }
            // EILSEQ or EINVAL (a truncated sequence at the end): substitute and go on.
            const size_t skip = std::min(skipOnError, srcLeft);
            src += skip;
            srcLeft -= skip;
            if (dstLeft < static_cast<size_t>(bad.size()) + 8) {
                const auto used = dst - out.data();
                out.resize(out.size() * 2 + bad.size());
                dst = out.data() + used;
                dstLeft = static_cast<size_t>(out.size() - used);
            }
            memcpy(dst, bad.data(), static_cast<size_t>(bad.size()));
            dst += bad.size();
            dstLeft -= static_cast<size_t>(bad.size());
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(dst - out.data());
        return out;
    }

private:
    iconv_t cd_;
};

bool isAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Byte offsets at which characters start, for CP949 bytes: a lead byte of 0x81..0xFE
// starts a two-byte character.
qsizetype charEndNotAfter(const QByteArray &bytes, qsizetype limit)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const qsizetype len = (b >= 0x81 && b <= 0xFE && i + 1 < bytes.size()) ? 2 : 1;
        if (i + len > limit)
            break;
        i += len;
    }
    return i;
}

}  // namespace

QByteArray toCp949(QStringView text)
{
    if (isAscii(text))
        return text.toLatin1();
    thread_local Converter conv("CP949", "UTF-16LE");
    // The text is handed over as UTF-16LE; a bad character is one 16-bit unit (a surrogate
    // pair becomes two '?', which CP949 could not hold anyway).
    return conv.run(reinterpret_cast<const char *>(text.utf16()), static_cast<size_t>(text.size()) * 2, 2,
                    "?");
}

QString fromCp949(QByteArrayView bytes)
{
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    thread_local Converter conv("UTF-8", "CP949");
    const QByteArray utf8 = conv.run(bytes.data(), static_cast<size_t>(bytes.size()), 1, "?");
    return QString::fromUtf8(utf8);
}

int cp949Length(QStringView text)
{
    if (isAscii(text))
        return static_cast<int>(text.size());
    return static_cast<int>(toCp949(text).size());
}

QString leftBytes(QStringView text, int maxBytes)
{
    if (maxBytes <= 0)
        return QString();
    if (isAscii(text))
        return text.first(std::min<qsizetype>(text.size(), maxBytes)).toString();
    const QByteArray bytes = toCp949(text);
    if (bytes.size() <= maxBytes)
        return fromCp949(bytes);
    return fromCp949(QByteArrayView(bytes).first(charEndNotAfter(bytes, maxBytes)));
}

QString midBytes(QStringView text, int start, int length)
{
    if (length <= 0 || start < 1)
        return QString();
    const QByteArray bytes = toCp949(text);
    const qsizetype from = start - 1;
    const qsizetype to = std::min<qsizetype>(bytes.size(), from + length);
    // Walk from the front so that lead and trail bytes are told apart.
    qsizetype i = 0;
    QByteArray out;
    while (i < bytes.size() && i < to) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const qsizetype len = (b >= 0x81 && b <= 0xFE && i + 1 < bytes.size()) ? 2 : 1;
        if (i >= from && i + len <= to)
            out.append(bytes.mid(i, len));
        i += len;
    }
    return fromCp949(out);
}

QString padRightBytes(QStringView text, int width)
{
    if (width <= 0)
        return QString();
    QString s = leftBytes(text, width);
    const int used = cp949Length(s);
    s.append(QString(width - used, QLatin1Char(' ')));
    return s;
}

QString padLeftBytes(QStringView text, int width)
{
    if (width <= 0)
        return QString();
    QString s = leftBytes(text, width);
    const int used = cp949Length(s);
    return QString(width - used, QLatin1Char(' ')) + s;
}

}  // namespace vmz::text
