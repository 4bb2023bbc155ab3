#pragma once

#include "platform/text/cp949.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <cstring>

// Writes small xBase tables (.dbf with .fpt or .dbt memos) byte by byte after the published
// layout, as fixtures of the readers of older installations' data.
namespace vmz::test {

struct XbaseField {
    QByteArray name;  // CP949 bytes, at most 10
    char type;
    int length;
    int decimals = 0;
};

struct XbaseRecord {
    bool deleted = false;
    QList<QByteArray> values;  // raw bytes of each field, padded to its length by the writer
};

enum class MemoKind { FoxPro, DBase3, DBase4 };

class XbaseWriter {
public:
    XbaseWriter(unsigned char version, QList<XbaseField> fields) : version_(version), fields_(std::move(fields)) {}

    // Puts a memo text into the memo file; returns its block number.
    quint32 memo(const QString &text, MemoKind kind)
    {
        kind_ = kind;
        const QByteArray bytes = text::toCp949(text);
        const int block = kind == MemoKind::FoxPro ? 64 : 512;
        if (memo_.isEmpty())
            memo_ = QByteArray(kind == MemoKind::FoxPro ? 512 : 512, '\0');
        const quint32 number = static_cast<quint32>(memo_.size() / block);
        QByteArray data;
        if (kind == MemoKind::FoxPro) {
            data = be32(1) + be32(static_cast<quint32>(bytes.size())) + bytes;
        } else if (kind == MemoKind::DBase4) {
            data = QByteArray("\xFF\xFF\x08\x00", 4) + le32(static_cast<quint32>(bytes.size() + 8)) + bytes;
        } else {
            data = bytes + "\x1A\x1A";
        }
        data.append(QByteArray((block - data.size() % block) % block, '\0'));
        memo_ += data;
        return number;
    }

    void add(XbaseRecord record) { records_ << std::move(record); }

    // Writes <base>.dbf and, when memo() was used, <base>.fpt or <base>.dbt.
    void write(const QString &base, const QString &dbfSuffix = QStringLiteral(".dbf")) const
    {
        int recordLength = 1;
        for (const XbaseField &f : fields_)
            recordLength += f.length;
        const int headerLength = 32 + 32 * static_cast<int>(fields_.size()) + 1;
        QByteArray out(32, '\0');
        out[0] = static_cast<char>(version_);
        out[1] = 96;  // 1996.1.1
        out[2] = 1;
        out[3] = 1;
        std::memcpy(out.data() + 4, le32(static_cast<quint32>(records_.size())).constData(), 4);
        std::memcpy(out.data() + 8, le32(static_cast<quint32>(headerLength)).constData(), 2);
        std::memcpy(out.data() + 10, le32(static_cast<quint32>(recordLength)).constData(), 2);
        for (const XbaseField &f : fields_) {
            QByteArray d(32, '\0');
            std::memcpy(d.data(), f.name.constData(), static_cast<size_t>(qMin<qsizetype>(f.name.size(), 10)));
            d[11] = f.type;
            d[16] = static_cast<char>(f.length);
            d[17] = static_cast<char>(f.decimals);
            out += d;
        }
        out += '\x0D';
        for (const XbaseRecord &r : records_) {
            out += r.deleted ? '*' : ' ';
            for (int i = 0; i < fields_.size(); ++i) {
                QByteArray v = r.values.value(i);
                v = v.left(fields_[i].length);
                const bool numeric = fields_[i].type == 'N' || fields_[i].type == 'F';
                const QByteArray pad(fields_[i].length - v.size(), fields_[i].type == 'I' ? '\0' : ' ');
                out += numeric ? pad + v : v + pad;
            }
        }
        out += '\x1A';
        save(base + dbfSuffix, out);
        if (!memo_.isEmpty()) {
            QByteArray memo = memo_;
            const quint32 next = static_cast<quint32>(memo.size() / (kind_ == MemoKind::FoxPro ? 64 : 512));
            if (kind_ == MemoKind::FoxPro) {
                std::memcpy(memo.data(), be32(next).constData(), 4);
                memo[6] = 0;
                memo[7] = 64;
            } else {
                std::memcpy(memo.data(), le32(next).constData(), 4);
                if (kind_ == MemoKind::DBase4)
                    std::memcpy(memo.data() + 20, le32(512).constData(), 2);
            }
            save(base + (kind_ == MemoKind::FoxPro ? QStringLiteral(".fpt") : QStringLiteral(".dbt")), memo);
        }
    }

    static QByteArray le32(quint32 v)
    {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    }
    static QByteArray be32(quint32 v)
    {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[3 - i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    }

private:
    static void save(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
    }

    unsigned char version_;
    QList<XbaseField> fields_;
    QList<XbaseRecord> records_;
    QByteArray memo_;
    MemoKind kind_ = MemoKind::FoxPro;
};

}  // namespace vmz::test
