// The older library's document search over 100,000 documents: the rows a number or a
// customer text lists (the pick window's rows), read from the stored table.
#include "documents/document_life.h"
#include "platform/store/store.h"
#include "widgets/search_strips.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vmz;
using store::FieldDef;

namespace {

constexpr int kRows = 100000;

struct LargeTable {
    QTemporaryDir dir;
    store::Session session;
    store::Cursor *table = nullptr;

    LargeTable()
    {
        store::Database &db = session.openDatabase(dir.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        db.createTable(store::TableDef(QStringLiteral("searchtest"),
                                       {FieldDef::character("docuno", 10), FieldDef::date("tdate"), FieldDef::character("nap", 40)}));
        store::Backend &b = db.backend();
        b.beginWrite();
        auto insert = b.prepare(QStringLiteral("INSERT INTO searchtest(docuno, tdate, nap) VALUES(?, ?, ?)"));
        const QDate first(2000, 1, 1);
        for (int i = 0; i < kRows; ++i) {
            const QDate day = first.addDays(i / 50);
            insert->bind(1, day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(i % 50 + 1, 2, 10, QLatin1Char('0')));
            insert->bind(2, day);
            insert->bind(3, QStringLiteral("거래처%1 건설").arg(i % 400));
            insert->run();
            insert->reset();
        }
        b.commit();
        table = &documents::openFormTable(session, QStringLiteral("ZNQC_KDBF"), QStringLiteral("searchtest"));
    }
};

void search(benchmark::State &state, const QString &typed)
{
    LargeTable large;
    int listed = 0;
    for (auto _ : state) {
        listed = int(widgets::documentSearchRows(large.session, *large.table, typed).rows.size());
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = listed;
}

// A month of numbers (1,500 rows), one customer (250 rows), every document (100,000 rows).
void BM_SearchAMonthsNumbers(benchmark::State &state) { search(state, QStringLiteral("200412")); }
void BM_SearchACustomer(benchmark::State &state) { search(state, QStringLiteral("거래처17 ")); }
void BM_SearchEveryDocument(benchmark::State &state) { search(state, QStringLiteral("건설")); }
BENCHMARK(BM_SearchAMonthsNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchACustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchEveryDocument)->Unit(benchmark::kMillisecond);

}  // namespace
