#include "documents/master_codes.h"

#include "platform/text/number_text.h"

#include <cmath>

namespace vmz::documents {

std::optional<QString> nextCode(const QStringList &codes, int width)
{
    double highest = 0;
    for (const QString &code : codes)
        highest = std::max(highest, std::floor(text::leadingNumber(code.trimmed())));
    const double next = highest + 1;
    if (next >= std::pow(10.0, width))
        return std::nullopt;
    return QStringLiteral("%1").arg(qlonglong(next), width, 10, QLatin1Char('0'));
}

NewCode addMasterCode(store::Cursor &master, int width, const QVariantMap &values)
{
    NewCode out;
    store::Backend &b = master.database().backend();
    if (b.inTransaction()) {
        out.status = NewCode::Status::Failed;
        out.error = QStringLiteral("%1: a transaction is already open").arg(master.alias());
        return out;
    }
    const QString table = store::quoted(master.tableName());
    try {
        if (b.beginWrite() == store::LockResult::Refused) {
            out.status = NewCode::Status::LockRefused;
            return out;
        }
        QStringList codes;
        auto st = b.prepare(QStringLiteral("SELECT code FROM %1 WHERE _deleted = 0").arg(table));
        while (st->step())
            codes << st->column(0).toString();
        st.reset();
        const std::optional<QString> code = nextCode(codes, width);
        if (!code) {
            b.rollback();
            out.status = NewCode::Status::Full;
            return out;
        }
        QStringList cols{QStringLiteral("code")}, marks{QStringLiteral("?")};
        QVariantList params{*code};
        const store::TableDef &def = master.definition();
        for (auto it = values.begin(); it != values.end(); ++it) {
            const store::FieldDef *f = def.field(it.key());
            if (!f)
                throw store::StoreError(QStringLiteral("%1: no field %2").arg(master.alias(), it.key()));
            cols << store::quoted(f->name);
            marks << QStringLiteral("?");
            params << f->normalize(it.value());
        }
        b.execute(QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(table, cols.join(u','), marks.join(u',')), params);
        out.recno = b.lastInsertId();
        if (b.commit() == store::LockResult::Refused) {
            out = NewCode{};
            out.status = NewCode::Status::LockRefused;
            return out;
        }
        out.code = *code;
    } catch (const store::StoreError &e) {
        b.rollback();
        out = NewCode{};
        out.status = NewCode::Status::Failed;
        out.error = e.message();
        return out;
    }
    master.database().noteLocalWrite();
    master.refresh();
    master.go(out.recno);
    return out;
}

}  // namespace vmz::documents
