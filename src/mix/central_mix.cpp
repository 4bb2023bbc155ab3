#include "mix/central_mix.h"

#include "platform/text/number_text.h"

namespace vmz::mix {

namespace {

QStringList quantities(bool withG13)
{
    QStringList f{QStringLiteral("g25"), QStringLiteral("g40"), QStringLiteral("g19")};
    if (withG13)
        f << QStringLiteral("g13");
    f << QStringLiteral("sand") << QStringLiteral("sand2") << QStringLiteral("sand3");
    f << QStringLiteral("cement");
    for (int i = 2; i <= 5; ++i)
        f << QStringLiteral("cement%1").arg(i);
    f << QStringLiteral("water") << QStringLiteral("water2") << QStringLiteral("water3");
    f << QStringLiteral("adm");
    for (int i = 1; i <= 6; ++i)
        f << QStringLiteral("adm%1").arg(i);
    return f;
}

// Columns of the inserted row that take the local row's value.
QStringList copiedColumns()
{
    QStringList f{QStringLiteral("code"), QStringLiteral("hcgd"), QStringLiteral("slmp"), QStringLiteral("wc"),
                  QStringLiteral("sa")};
    f << quantities(true);
    for (int i = 1; i <= 4; ++i)
        f << QStringLiteral("gol%1").arg(i);
    return f;
}

// Columns of the inserted row that take 0.
QStringList zeroColumns()
{
    QStringList f;
    for (const char *c : {"g44", "utw", "wc1", "sa1", "hhsy", "bdgs", "mc1", "mabw", "mbsa", "psa", "mw", "mabsa"})
        f << QString::fromLatin1(c);
    for (int i = 7; i <= 15; ++i)
        f << QStringLiteral("adm%1").arg(i);
    f << QStringLiteral("mmult");
    for (int i = 1; i <= 15; ++i)
        f << QStringLiteral("mmult%1").arg(i);
    f << QStringLiteral("ad_gu") << QStringLiteral("ad_sei");
    return f;
}

double number(const QVariantMap &row, const QString &field)
{
    const QVariant v = row.value(field);
    return v.isNull() ? 0.0 : v.toDouble();
}

QString withoutBlanks(const QVariant &v)
{
    QString s = v.toString();
    s.remove(u' ');
    return s;
}

}  // namespace

const QStringList &centralColumns()
{
    static const QStringList columns = [] {
        QStringList f{QStringLiteral("법인코드"), QStringLiteral("공장코드"), QStringLiteral("msx"),
                      QStringLiteral("code"),     QStringLiteral("gmax"),     QStringLiteral("hcgd"),
                      QStringLiteral("slmp"),     QStringLiteral("wc"),       QStringLiteral("sa"),
                      QStringLiteral("type"),     QStringLiteral("mname")};
        return f + quantities(true);
    }();
    return columns;
}

const QStringList &centralGridFields()
{
    static const QStringList fields = [] {
        QStringList f{QStringLiteral("msx"),  QStringLiteral("code"), QStringLiteral("gmax"), QStringLiteral("hcgd"),
                      QStringLiteral("slmp"), QStringLiteral("wc"),   QStringLiteral("sa")};
        return f + quantities(false);
    }();
    return fields;
}

const QStringList &centralGridCaptions()
{
    static const QStringList captions = [] {
        QStringList c{QStringLiteral("msx"), QStringLiteral("CODE"), QStringLiteral("골재"), QStringLiteral("강도"),
                      QStringLiteral("슬럼"), QStringLiteral("WC"),  QStringLiteral("S/a")};
        for (int i = 1; i <= 3; ++i)
            c << QStringLiteral("G%1").arg(i);
        for (int i = 1; i <= 3; ++i)
            c << QStringLiteral("S%1").arg(i);
        for (int i = 1; i <= 5; ++i)
            c << QStringLiteral("C%1").arg(i);
        for (int i = 1; i <= 3; ++i)
            c << QStringLiteral("W%1").arg(i);
        for (int i = 1; i <= 7; ++i)
            c << QStringLiteral("A%1").arg(i);
        return c;
    }();
    return captions;
}

const QStringList &centralUploadColumns()
{
    static const QStringList columns = QStringList{QStringLiteral("법인코드"), QStringLiteral("공장코드"),
                                                   QStringLiteral("msx")}
                                       + copiedColumns()
                                       + QStringList{QStringLiteral("gmax"), QStringLiteral("ks_gu"),
                                                     QStringLiteral("mname"), QStringLiteral("type")}
                                       + zeroColumns();
    return columns;
}

bool needsBuiltText(const QVariantMap &local)
{
    return local.value(QStringLiteral("mname")).toString().trimmed().isEmpty()
           || local.value(QStringLiteral("type")).toString().trimmed().isEmpty();
}

QVariantList centralUploadValues(const QVariantMap &local, const QString &corporation, const QString &plant,
                                 const QString &mmsx, const QString &builtText)
{
    QVariantList v{corporation, plant, mmsx};
    for (const QString &c : copiedColumns())
        v << number(local, c);
    v << withoutBlanks(local.value(QStringLiteral("gmax"))).right(2);
    v << withoutBlanks(local.value(QStringLiteral("ks_gu"))).right(1);
    const bool built = needsBuiltText(local);
    v << (built ? builtText : local.value(QStringLiteral("mname")).toString().trimmed());
    v << (built ? builtText : local.value(QStringLiteral("type")).toString().trimmed());
    for (qsizetype i = 0, n = zeroColumns().size(); i < n; ++i)
        v << 0.0;
    return v;
}

QString centralPanelQuestion(int line, int rows)
{
    return QString::number(line) + QStringLiteral("번 판넬서버로 ") + text::fixedNumber(rows, 4, 0)
           + QStringLiteral("개 배합을 전송합니다.");
}

QString centralDeleteQuestion(double code)
{
    return QStringLiteral("판넬서버 ") + text::fixedNumber(code, 4, 0) + QStringLiteral("배합 삭제?");
}

}  // namespace vmz::mix
