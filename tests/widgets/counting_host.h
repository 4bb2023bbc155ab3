#pragma once

// A test host for pages and containers placed on a form: a test form over a table of the given
// definition that counts its recomputes and the methods it registers by name, and records
// the table slot selected when each ran. The program folder, the master slots and the
// prompter are those of the older library's tests.
#include "library_host.h"

#include "platform/ui/form_methods.h"

#include <map>

namespace vmz::test {

class CountingHost : public documents::TestForm {
public:
    CountingHost(const QString &name, store::Session &session) : TestForm(hostSpec(name), session) {}

    // `name` is counted and, as a host's method ends, shows the record again (the host's own
    // methods the pages call).
    void countMethod(const QString &name)
    {
        ui::setFormMethod(this, name, [this, name] {
            ++calls[name];
            slotsSeen << session().selected();
            refreshForm();
        });
    }
    int count(const QString &name) const
    {
        const auto it = calls.find(name);
        return it == calls.end() ? 0 : it->second;
    }
    int computed() const { return count(QStringLiteral("화면계산표시")); }

    std::map<QString, int> calls;
    QList<int> slotsSeen;

protected:
    void compute() override
    {
        ++calls[QStringLiteral("화면계산표시")];
        slotsSeen << session().selected();
    }

private:
    static documents::FormSpec hostSpec(const QString &name)
    {
        documents::FormSpec spec;
        spec.name = name;
        spec.caption = QStringLiteral("시험");
        spec.title = QStringLiteral("시험");
        spec.datesFromNumber = false;
        spec.lotFromNumber = false;
        spec.quickPrint = false;
        return spec;
    }
};

class CountingHostTest : public LibraryTest {
protected:
    void TearDown() override
    {
        counted.reset();
        LibraryTest::TearDown();
    }

    // The host over `def` (created in ZNQC_KDBF with `documents`) under the form name `name`,
    // with the start-up's master slots; its counts start at 0 after its load.
    CountingHost &openCounted(const store::TableDef &def, const QString &name, const QList<QVariantMap> &documents)
    {
        session->database(u"ZNQC_KDBF")->createTable(def);
        rows(QStringLiteral("ZNQC_KDBF"), def.name, documents);
        const char *masterNames[] = {"GORAE", "MAN", "JONG", "SANJI"};
        for (int slot = 2; slot <= 5; ++slot)
            session->open(slot, QStringLiteral("ZNQC_SDBF"), QString::fromUtf8(masterNames[slot - 2]), {}, store::Buffering::Table)
                .setOrder(u"이름별");
        counted = std::make_unique<CountingHost>(name, *session);
        counted->open();
        counted->resize(1000, 800);
        counted->show();
        counted->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(counted.get()));
        counted->calls.clear();
        counted->slotsSeen.clear();
        return *counted;
    }

    static QVariantMap document(const char *number) { return {{QStringLiteral("docuno"), QString::fromUtf8(number)}}; }

    // A PNG of `w` for the screenshots the pages are looked at in (build/screenshots).
    static void snapshot(QWidget *w, const QString &name)
    {
        QDir().mkpath(QStringLiteral(VMZ_BINARY_DIR "/screenshots"));
        w->grab().save(QStringLiteral(VMZ_BINARY_DIR "/screenshots/") + name + QStringLiteral(".png"));
    }

    std::unique_ptr<CountingHost> counted;
};

}  // namespace vmz::test
