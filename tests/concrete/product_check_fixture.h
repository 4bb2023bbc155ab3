#pragma once

// The fresh-concrete program folder with the tables of the product inspection, the mortar
// strength and the two process logs, the specimen register of the shipping database and
// the chart rows; a pick window driven once it is up; a second workstation's write lock.
#include "concrete/CpktForm.h"
#include "concrete/GongjungForm.h"
#include "concrete/Rchk2Form.h"
#include "concrete/RchkForm.h"
#include "concrete/chart_rows.h"
#include "concrete/CunitForm.h"
#include "log_check_fixture.h"
#include "modal_driver.h"

#include <QKeyEvent>
#include <QTableView>

namespace vmz::concrete::test {

using vmz::test::whenModal;

// The user stands on `row` of the pick window and presses `key` (Enter takes it, Esc
// cancels where the window allows it).
inline void pickRow(int row, int key = Qt::Key_Return)
{
    whenModal([row, key](QDialog *popup) {
        auto *grid = popup->findChild<QTableView *>(QStringLiteral("결과"));
        grid->setCurrentIndex(grid->model()->index(row, 0));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(popup, &press);
    });
}

class ProductCheckFolder : public ConcreteFolder {
public:
    explicit ProductCheckFolder(const QString &folder) : ConcreteFolder(folder)
    {
        store::Session &s = shell::session();
        store::Database &kdbf = *s.database(tables::kTestDb);
        ensureRchkTable(kdbf);
        ensureRchk2Table(kdbf);
        ensureCpktTable(kdbf);
        ensureGongjungTable(kdbf);
        ensureCunitTable(kdbf);
        ensureXbarTable(kdbf);
        register_ = &s.openDatabase(folder, tables::kShippingDb, store::OpenMode::CreateIfMissing);
        for (const tables::TableSpec &spec : tables::databaseTables(tables::kShippingDb))
            if (!register_->hasTable(spec.def.name))
                register_->createTable(spec.def);
    }

    void addRegisterRows(const QList<QVariantMap> &rows)
    {
        store::Cursor c(shell::session().databasePtr(tables::kShippingDb), QStringLiteral("공시체대장"));
        for (const QVariantMap &fields : rows) {
            c.append();
            for (auto it = fields.begin(); it != fields.end(); ++it)
                c.setValue(it.key(), it.value());
        }
    }
    void addCustomer(const QString &code, const QString &name)
    {
        store::Cursor &gorae = shell::session().slot(2);
        gorae.append();
        gorae.setValue(u"code", code);
        gorae.setValue(u"goname", name);
        gorae.commit();
    }

    // Another workstation holding the write lock of the test database while it lives.
    std::shared_ptr<store::Database> holdTestDatabase() const
    {
        auto other = store::Database::open(path(), tables::kTestDb, store::OpenMode::Existing,
                                           {.retries = 1, .retrySleepMs = 1});
        EXPECT_EQ(other->backend().beginWrite(), store::LockResult::Granted);
        return other;
    }

private:
    store::Database *register_ = nullptr;
};

}  // namespace vmz::concrete::test
