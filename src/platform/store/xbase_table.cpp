#include "platform/store/xbase_table.h"

#include "platform/store/store_error.h"
#include "platform/text/cp949.h"
#include "platform/text/number_text.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace vmz::store {

namespace {

quint32 le32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return u[0] | (u[1] << 8) | (u[2] << 16) | (quint32(u[3]) << 24);
}

quint32 be32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return (quint32(u[0]) << 24) | (u[1] << 16) | (u[2] << 8) | u[3];
}

quint16 le16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return static_cast<quint16>(u[0] | (u[1] << 8));
}

QByteArray trimmedRight(QByteArray bytes)
{
    qsizetype n = bytes.size();
    while (n > 0 && (bytes[n - 1] == ' ' || bytes[n - 1] == '\0'))
        --n;
    bytes.truncate(n);
    return bytes;
}

// One field of the file: where its bytes lie in a record and what they are.
struct RawField {
    char type = 'C';
    int offset = 0;  // from the start of the record, deleted flag included
    int length = 0;
    FieldDef def;
};

// The memo file and how its blocks are read.
class MemoFile {
public:
    explicit MemoFile(const QString &path) : path_(path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw StoreError(QStringLiteral("%1: memo file cannot be read").arg(path));
        data_ = f.readAll();
        fox_ = path.endsWith(QStringLiteral(".fpt"), Qt::CaseInsensitive);
        if (data_.size() < 512)
            throw StoreError(QStringLiteral("%1: memo file too short").arg(path));
        if (fox_) {
            blockSize_ = (static_cast<unsigned char>(data_[6]) << 8) | static_cast<unsigned char>(data_[7]);
        } else {
            blockSize_ = le16(data_.constData() + 20);
            if (blockSize_ == 0 || blockSize_ % 512 != 0)
                blockSize_ = 512;  // dBASE III: always 512
        }
        if (blockSize_ <= 0)
            throw StoreError(QStringLiteral("%1: memo file has no block size").arg(path));
    }

    QString text(quint32 block) const
    {
        if (block == 0)
            return {};
        const qint64 start = qint64(block) * blockSize_;
        if (start >= data_.size())
            throw StoreError(QStringLiteral("%1: memo block %2 lies beyond the file").arg(path_).arg(block));
        const char *p = data_.constData() + start;
        const qint64 room = data_.size() - start;
        QByteArray bytes;
        if (fox_) {
            if (room < 8)
                throw StoreError(QStringLiteral("%1: memo block %2 cut short").arg(path_).arg(block));
            const qint64 length = be32(p + 4);
            if (length > room - 8)
                throw StoreError(QStringLiteral("%1: memo block %2 cut short").arg(path_).arg(block));
            bytes = QByteArray(p + 8, length);
        } else if (room >= 8 && static_cast<unsigned char>(p[0]) == 0xFF && static_cast<unsigned char>(p[1]) == 0xFF
                   && p[2] == 0x08 && p[3] == 0x00) {
            // dBASE IV: the length counts the block's own 8 leading bytes.
            const qint64 length = le32(p + 4);
            if (length < 8 || length - 8 > room - 8)
                throw StoreError(QStringLiteral("%1: memo block %2 cut short").arg(path_).arg(block));
            bytes = QByteArray(p + 8, length - 8);
        } else {
            const void *end = std::memchr(p, 0x1A, static_cast<size_t>(room));
            bytes = QByteArray(p, end ? static_cast<const char *>(end) - p : room);
        }
        while (!bytes.isEmpty() && (bytes.back() == '\x1A' || bytes.back() == '\0'))
            bytes.chop(1);
        return text::fromCp949(bytes);
    }

private:
    QString path_;
    QByteArray data_;
    bool fox_ = false;
    int blockSize_ = 512;
};

QVariant valueOf(const RawField &f, const char *p, const MemoFile *memo)
{
    const QByteArray raw(p, f.length);
    switch (f.type) {
    case 'C':
        return text::fromCp949(trimmedRight(raw));
    case 'N':
    case 'F':
        return text::leadingNumber(QString::fromLatin1(raw.trimmed()));
    case 'D': {
        const QByteArray digits = raw.trimmed();
        const QDate d = QDate::fromString(QString::fromLatin1(digits), QStringLiteral("yyyyMMdd"));
        return d.isValid() ? d : QDate();
    }
    case 'L':
        return raw.size() > 0 && QByteArrayView("TtYy").contains(raw[0]);
    case 'I':
        return qlonglong(static_cast<qint32>(le32(p)));
    case 'M': {
        // FoxPro keeps the block number as 4 binary bytes, dBASE as 10 digits.
        const quint32 block = f.length == 4 ? le32(p) : raw.trimmed().toUInt();
        return memo ? memo->text(block) : QString();
    }
    }
    return {};
}

}  // namespace

QString xbaseMemoFile(const QString &dbfPath)
{
    const QFileInfo info(dbfPath);
    const QDir dir = info.dir();
    for (const QString &name : dir.entryList(QDir::Files)) {
        const QFileInfo candidate(name);
        if (candidate.completeBaseName() == info.completeBaseName()
            && (candidate.suffix().compare(QLatin1String("fpt"), Qt::CaseInsensitive) == 0
                || candidate.suffix().compare(QLatin1String("dbt"), Qt::CaseInsensitive) == 0))
            return dir.filePath(name);
    }
    return {};
}

XbaseTable readXbaseTable(const QString &dbfPath)
{
    QFile file(dbfPath);
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(QStringLiteral("%1: cannot be read").arg(dbfPath));
    const QByteArray data = file.readAll();
    if (data.size() < 33)
        throw StoreError(QStringLiteral("%1: not an xBase table (too short)").arg(dbfPath));
    const char *h = data.constData();
    const qint64 records = le32(h + 4);
    const int headerLength = le16(h + 8);
    const int recordLength = le16(h + 10);
    if (headerLength < 33 || headerLength > data.size() || recordLength < 1)
        throw StoreError(QStringLiteral("%1: not an xBase table (bad header)").arg(dbfPath));

    QList<RawField> raw;
    int offset = 1;
    bool hasMemo = false;
    for (int at = 32; at + 32 <= headerLength && h[at] != '\x0D'; at += 32) {
        RawField f;
        const char *d = h + at;
        f.type = static_cast<char>(QChar::toUpper(static_cast<unsigned char>(d[11])));
        f.length = static_cast<unsigned char>(d[16]);
        f.offset = offset;
        const int decimals = static_cast<unsigned char>(d[17]);
        if (f.type == 'C')
            f.length |= decimals << 8;  // long character fields keep the high byte here
        offset += f.length;
        const QString name = text::fromCp949(QByteArray(d, static_cast<qsizetype>(qstrnlen(d, 11)))).trimmed();
        switch (f.type) {
        case 'C':
            f.def = FieldDef::character(name, qMax(1, f.length));
            break;
        case 'N':
        case 'F':
            f.def = FieldDef::numeric(name, qMax(1, f.length), qMin(decimals, 15));
            break;
        case 'D':
            f.def = FieldDef::date(name);
            break;
        case 'L':
            f.def = FieldDef::logical(name);
            break;
        case 'M':
            f.def = FieldDef::memo(name);
            hasMemo = true;
            break;
        case 'I':
            if (f.length != 4)
                continue;
            f.def = FieldDef::integer(name);
            break;
        default:
            continue;  // other types (and FoxPro's hidden null flags) are not read
        }
        if (!isValidName(name))
            continue;
        raw << f;
    }
    if (offset > recordLength)
        throw StoreError(QStringLiteral("%1: fields longer than the record").arg(dbfPath));

    std::unique_ptr<MemoFile> memo;
    if (hasMemo) {
        const QString memoPath = xbaseMemoFile(dbfPath);
        if (memoPath.isEmpty())
            throw StoreError(QStringLiteral("%1: memo file (.fpt/.dbt) missing").arg(dbfPath));
        memo = std::make_unique<MemoFile>(memoPath);
    }

    XbaseTable table;
    for (const RawField &f : raw)
        table.fields << f.def;
    // A file cut short keeps the records that are whole.
    const qint64 whole = qMin(records, (data.size() - headerLength) / recordLength);
    for (qint64 r = 0; r < whole; ++r) {
        const char *rec = h + headerLength + r * recordLength;
        if (rec[0] == '*') {
            ++table.deletedRows;
            continue;
        }
        QVariantList row;
        row.reserve(raw.size());
        for (const RawField &f : raw)
            row << valueOf(f, rec + f.offset, memo.get());
        table.rows << row;
    }
    return table;
}

}  // namespace vmz::store
