// The gathering of a coarse acceptance summary's attached tests over nine test tables of
// 100,000 documents each (the tables as their forms create them, document numbers in an
// order unlike the record order, the lot's documents near the end), each with the index on
// the trimmed number that its form keeps.
//
// Goal: one gathering under 200 ms.
#include "aggregate/DensityForm.h"
#include "aggregate/GunitForm.h"
#include "aggregate/IptestForm.h"
#include "aggregate/JumtoForm.h"
#include "aggregate/LosForm.h"
#include "aggregate/Newgr25Form.h"
#include "aggregate/No200Form.h"
#include "aggregate/SoundnessForm.h"
#include "aggregate/YunsukForm.h"
#include "aggregate/acceptance_gather.h"
#include "documents/document_life.h"
#include "platform/store/store.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace vmz;
using namespace vmz::aggregate;

namespace {

constexpr qint64 kDocuments = 100000;

QString numberOf(qint64 r)
{
    const qint64 key = (r * 7919) % 100000000;
    return QStringLiteral("20%1").arg(key, 8, 10, QChar(u'0'));
}

struct Lot {
    QTemporaryDir dir;
    store::Session session;
    store::Database *db = nullptr;
    QString number = numberOf(kDocuments - 10);

    Lot()
    {
        db = &session.openDatabase(dir.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        const QList<store::TableDef> defs = {densityTableDef(DensityMethod::Coarse), gunitTableDef(), jumtoTableDef(),
                                             no200TableDef(), soundnessTableDef(SoundKind::Coarse), losTableDef(),
                                             yunsukTableDef(), iptestTableDef(), newgr25TableDef()};
        store::Backend &b = db->backend();
        for (const store::TableDef &def : defs) {
            db->ensureTable(def);
            b.beginWrite();
            auto ins = b.prepare(QStringLiteral("INSERT INTO %1(docuno) VALUES(?)").arg(store::quoted(def.name)));
            for (qint64 r = 0; r < kDocuments; ++r) {
                ins->bind(1, numberOf(r));
                ins->run();
                ins->reset();
            }
            b.commit();
            // Each table has been opened by its own form, which keeps its index on the number.
            session.open(1, *db, def.name).setOrder(documents::documentOrder(def.name.toLower()));
            session.close(1);
        }
    }
};

void BM_GatherCoarseLot(benchmark::State &state)
{
    static Lot lot;
    for (auto _ : state) {
        const QList<GatheredField> fields = gatherAttachedTests(lot.session, *lot.db, SummaryKind::Coarse, lot.number);
        benchmark::DoNotOptimize(fields.size());
    }
}
BENCHMARK(BM_GatherCoarseLot)->Unit(benchmark::kMillisecond);

}  // namespace
