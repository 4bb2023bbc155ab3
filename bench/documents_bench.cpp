// One edit of a document on a large table: the recompute of a test form and the save that
// ends it (commit of table slot 1 under the table lock).
#include "documents/TestForm.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vmz;
using store::FieldDef;

namespace {

constexpr int kRows = 100000;

class BenchForm : public documents::TestForm {
public:
    explicit BenchForm(store::Session &session)
        : TestForm(spec(), session)
    {
        bind(documents::BoxBinding::input("a"));
        bind(documents::BoxBinding::input("b"));
        bind(documents::BoxBinding::result("total"));
        bind(documents::BoxBinding::result("pan"));
    }

    static documents::FormSpec spec()
    {
        documents::FormSpec s;
        s.name = QStringLiteral("benchtest");
        s.caption = QStringLiteral("bench");
        return s;
    }

protected:
    void compute() override
    {
        const double total = table().number(u"a") + table().number(u"b");
        setField(u"total", total);
        setField(u"pan", total <= 10 ? QStringLiteral("합  격") : QStringLiteral("불합격"));
    }
};

struct LargeTable {
    QTemporaryDir dir;
    store::Session session;

    LargeTable()
    {
        store::Database &db = session.openDatabase(dir.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        db.createTable(store::TableDef(
            QStringLiteral("benchtest"),
            {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::date("cdate"),
             FieldDef::character("tno", 20), FieldDef::character("nap", 40), FieldDef::character("type", 30),
             FieldDef::numeric("a", 8, 2), FieldDef::numeric("b", 8, 2), FieldDef::numeric("total", 9, 2),
             FieldDef::character("pan", 6)}));
        store::Backend &b = db.backend();
        b.beginWrite();
        auto insert = b.prepare(QStringLiteral("INSERT INTO benchtest(docuno, tdate, cdate, tno, nap, type, a, b, total, pan) "
                                               "VALUES(?, ?, ?, ?, '한국건설', '25-24-150', 1, 2, 3, '합  격')"));
        const QDate first(2000, 1, 1);
        for (int i = 0; i < kRows; ++i) {
            const QDate day = first.addDays(i / 50);
            const QString number = day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(i % 50 + 1, 2, 10, QLatin1Char('0'));
            insert->bind(1, number);
            insert->bind(2, day);
            insert->bind(3, day);
            insert->bind(4, number.left(8));
            insert->run();
            insert->reset();
        }
        b.commit();
    }
};

void BM_RecomputeAndSaveAfterOneEdit(benchmark::State &state)
{
    LargeTable large;
    shell::pv().reset();
    BenchForm form(large.session);
    form.open();
    double a = 1;
    for (auto _ : state) {
        a = a > 5 ? 1 : a + 0.25;
        form.table().setValue(u"a", a);  // the user's edit
        form.화면계산표시();
        if (form.saveState() != documents::SaveState::Saved)
            state.SkipWithError("the save did not commit");
    }
}
BENCHMARK(BM_RecomputeAndSaveAfterOneEdit)->Unit(benchmark::kMillisecond);

void BM_SaveOneEditedRow(benchmark::State &state)
{
    LargeTable large;
    store::Cursor &c = documents::openFormTable(large.session, QStringLiteral("ZNQC_KDBF"), QStringLiteral("benchtest"));
    double a = 1;
    for (auto _ : state) {
        a = a > 5 ? 1 : a + 0.25;
        c.setValue(u"a", a);
        if (!documents::saveTable(c).saved())
            state.SkipWithError("the save did not commit");
    }
}
BENCHMARK(BM_SaveOneEditedRow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
