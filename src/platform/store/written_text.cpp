#include "platform/store/written_text.h"

#include "platform/store/store_error.h"

#include <QList>

namespace vmz::store::detail {
namespace {

struct Token {
    enum Kind { Word, Name, Text, Param, Mark } kind;
    QString text;  // a word as written, a name without its quotes, a mark's character
};

// The statement's words, names, texts, parameters and marks; comments left out.
QList<Token> tokens(const QString &sql)
{
    QList<Token> out;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            // A quote written twice stands for itself.
            const QChar close = c == u'[' ? QChar(u']') : c;
            QString text;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (sql[j] == close) {
                    if (close != u']' && j + 1 < n && sql[j + 1] == close) {
                        text += close;
                        ++j;
                        continue;
                    }
                    break;
                }
                text += sql[j];
            }
            out.append({c == u'\'' ? Token::Text : Token::Name, text});
            i = j + 1;
        } else if (c == u'?') {
            ++i;
            while (i < n && sql[i].isDigit())
                ++i;
            out.append({Token::Param, QString()});
        } else if (c.isLetterOrNumber() || c == u'_' || c.unicode() >= 0x80) {
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$' || sql[j].unicode() >= 0x80))
                ++j;
            out.append({Token::Word, sql.mid(i, j - i)});
            i = j;
        } else {
            out.append({Token::Mark, QString(c)});
            ++i;
        }
    }
    return out;
}

class Reader {
public:
    explicit Reader(const QString &sql) : t_(tokens(sql)) {}

    // For each parameter in order, the field it writes into.
    QList<std::optional<WrittenField>> fields()
    {
        if (isWord(u"INSERT") || isWord(u"REPLACE"))
            insert();
        else if (isWord(u"UPDATE"))
            update();
        // Parameters after the part read (conditions, an upsert's own conditions) write nothing.
        for (; i_ < t_.size(); ++i_) {
            if (t_[i_].kind == Token::Param)
                out_.append(std::nullopt);
        }
        return out_;
    }

private:
    bool atEnd() const { return i_ >= t_.size(); }
    bool isWord(QStringView w) const
    {
        return !atEnd() && t_[i_].kind == Token::Word && t_[i_].text.compare(w, Qt::CaseInsensitive) == 0;
    }
    bool isMark(QChar m) const { return !atEnd() && t_[i_].kind == Token::Mark && t_[i_].text[0] == m; }
    bool isName() const { return !atEnd() && (t_[i_].kind == Token::Name || t_[i_].kind == Token::Word); }

    // A parameter written into `field`, or into no field, is taken.
    void take(const std::optional<WrittenField> &field)
    {
        if (!atEnd() && t_[i_].kind == Token::Param)
            out_.append(field);
        ++i_;
    }

    // "schema.table" or "table": the table's name.
    QString tableName()
    {
        QString name;
        while (isName()) {
            name = t_[i_++].text;
            if (!isMark(u'.'))
                break;
            ++i_;
        }
        return name;
    }

    void insert()
    {
        ++i_;
        if (isWord(u"OR"))
            i_ += 2;
        if (!isWord(u"INTO"))
            return;
        ++i_;
        table_ = tableName();
        if (isWord(u"AS"))
            i_ += 2;
        QStringList columns;
        if (isMark(u'(')) {
            for (++i_; !atEnd() && !isMark(u')'); ++i_) {
                if (t_[i_].kind != Token::Mark)
                    columns << t_[i_].text;
            }
            ++i_;
        }
        if (!isWord(u"VALUES"))
            return;
        ++i_;
        // Each group of values, the k-th value of a group going into the k-th column.
        while (isMark(u'(')) {
            ++i_;
            int item = 0, depth = 0;
            while (!atEnd() && !(depth == 0 && isMark(u')'))) {
                if (isMark(u'('))
                    ++depth;
                else if (isMark(u')'))
                    --depth;
                else if (depth == 0 && isMark(u','))
                    ++item;
                const QString column =
                    item < columns.size() ? columns[item] : QStringLiteral("column %1").arg(item + 1);
                take(WrittenField{table_, column});
            }
            ++i_;
            if (!isMark(u','))
                break;
            ++i_;
        }
        // An upsert's DO UPDATE SET writes its values too.
        for (; !atEnd(); ++i_) {
            if (t_[i_].kind == Token::Param)
                out_.append(std::nullopt);
            if (isWord(u"SET")) {
                ++i_;
                sets();
                return;
            }
        }
    }

    void update()
    {
        ++i_;
        if (isWord(u"OR"))
            i_ += 2;
        table_ = tableName();
        if (isWord(u"AS"))
            i_ += 2;
        if (!isWord(u"SET"))
            return;
        ++i_;
        sets();
    }

    // "field = value, ..." up to the clause that follows.
    void sets()
    {
        while (!atEnd()) {
            const QString field = isName() ? t_[i_].text : QString();
            ++i_;
            if (!isMark(u'='))
                return;  // a list of fields set together: not read here
            ++i_;
            int depth = 0;
            while (!atEnd()) {
                if (depth == 0
                    && (isMark(u',') || isMark(u';') || isWord(u"WHERE") || isWord(u"FROM") || isWord(u"RETURNING")
                        || isWord(u"ORDER") || isWord(u"LIMIT")))
                    break;
                if (isMark(u'('))
                    ++depth;
                else if (isMark(u')'))
                    --depth;
                take(WrittenField{table_, field});
            }
            if (!isMark(u','))
                return;
            ++i_;
        }
    }

    QList<Token> t_;
    qsizetype i_ = 0;
    QString table_;
    QList<std::optional<WrittenField>> out_;
};

}  // namespace

qsizetype refusedCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n')
            return i;
    }
    return -1;
}

QString withoutRefused(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (refusedCharacter(QStringView(&c, 1)) < 0)
            out += c;
    }
    return out;
}

QString refusedMessage(const QString &where, const QString &field, QStringView text, qsizetype at)
{
    return QStringLiteral("%1: %2: control character U+%3 at %4 refused")
        .arg(where, field)
        .arg(int(text[at].unicode()), 4, 16, QChar(u'0'))
        .arg(at + 1);
}

std::optional<WrittenField> writtenField(const QString &sql, int index)
{
    const QList<std::optional<WrittenField>> fields = Reader(sql).fields();
    return index >= 1 && index <= fields.size() ? fields[index - 1] : std::nullopt;
}

void checkWrittenText(const QString &where, const QString &sql, int index, QStringView text)
{
    const qsizetype at = refusedCharacter(text);
    if (at < 0)
        return;
    const std::optional<WrittenField> f = writtenField(sql, index);
    // The engine's own tables and columns ("_orders", "_recno") are no fields: its catalog
    // keeps an order's keys apart with U+001F.
    if (f && !f->table.startsWith(u'_') && !f->field.startsWith(u'_'))
        throw StoreError(refusedMessage(where + QStringLiteral(": ") + f->table, f->field, text, at));
}

}  // namespace vmz::store::detail
