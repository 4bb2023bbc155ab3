#pragma once

// The test host of the older library: a test form over a table with the header fields, the
// busy mark USE_CHK, hon, YUPAN and yu_code, which counts its recomputes; the master tables
// in table slots 2 to 5 as the start-up opens them. Widgets are placed after the form's load
// (they act on its current document when they are made) and shown one below the other.
#include "documents/TestForm.h"
#include "documents/document_prompts.h"
#include "form_steps.h"
#include "platform/store/store.h"
#include "recording_prompter.h"
#include "shell/pub_var.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace vmz::test {

inline store::FieldDef C(const char *name, int width) { return store::FieldDef::character(QString::fromUtf8(name), width); }
inline store::FieldDef N(const char *name, int width, int decimals = 0)
{
    return store::FieldDef::numeric(QString::fromUtf8(name), width, decimals);
}

inline store::TableDef hostTable(const QString &name, bool busyMark = true, const QList<store::FieldDef> &extra = {})
{
    using store::FieldDef;
    QList<FieldDef> f = {C("docuno", 10), C("tno", 20), FieldDef::date("tdate"), FieldDef::date("cdate"),
                         FieldDef::date("ndate"), FieldDef::date("ndate1"), FieldDef::date("jdate"), C("nap_code", 4),
                         C("nap", 40), C("hjang", 40), C("m_code", 4), C("man", 20), C("h_code", 4), C("hman", 20),
                         C("c_code", 4), C("cman", 20), C("sa_code", 4), C("sanji", 40), C("j_code", 4), C("agg", 40),
                         C("type", 20), C("msx", 3), N("sno", 4), C("msx1", 3), N("sno1", 4), C("type1", 20),
                         C("goman", 20), N("air", 4, 1), N("sl", 3), N("s", 6, 3), N("h", 6), C("BINDO", 8),
                         C("GONGNO", 10), N("BP", 1), N("S21", 5, 1), N("S22", 5, 1), N("S23", 5, 1), N("S71", 5, 1),
                         N("S72", 5, 1), N("S73", 5, 1), N("hon", 1), C("YUPAN", 10), N("yu_code", 2), N("lot", 8),
                         C("chae", 20)};
    if (busyMark)
        f << N("USE_CHK", 1);
    f << extra;
    return store::TableDef(name, f);
}

class LibraryHost : public documents::TestForm {
public:
    LibraryHost(const QString &name, store::Session &session) : TestForm(hostSpec(name), session) {}

    // Shows `w` below the widgets placed before.
    template <class W>
    W *place(W *w)
    {
        w->move(4, 4 + nextY_);
        w->resize(std::max(w->sizeHint().width(), 600), w->sizeHint().height());
        w->show();
        nextY_ += w->height() + 4;
        return w;
    }

    int computed = 0;

protected:
    void compute() override { ++computed; }
    // The organic-impurity verdict the host prints.
    void declareReportVariables() override
    {
        declareReportVariable(QStringLiteral("pan_yugi"));
        declareReportVariable(QStringLiteral("ptot_pan"));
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
    int nextY_ = 0;
};

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::pv().reset();
        prompter.messages.clear();
        prompter.answer = documents::Answer::Yes;
        session = std::make_unique<store::Session>();
        shell::pv().amsx.dimension(90);
        for (int i = 1; i <= 50; ++i)
            shell::pv().amsx.setAt(i, QString::number(i).rightJustified(3, QLatin1Char('0')));
        shell::pv().보정방법.dimension(2);
        shell::pv().보정방법.setAt(1, "1");
        shell::pv().보정방법.setAt(2, "2");
        session->setLockSettings({.retries = 2, .retrySleepMs = 1});
        // A table of cases starts over in a folder of its own.
        path = folder.file(QString::number(++runs_));
        QDir().mkpath(path);
        QDir::setCurrent(path);
        auto byName = [](const char *f) {
            return store::Order::byFields({QString::fromUtf8(f)}, false, QStringLiteral("이름별"));
        };
        auto &sdbf = session->openDatabase(path, QStringLiteral("ZNQC_SDBF"), store::OpenMode::CreateIfMissing);
        sdbf.createTable(store::TableDef(QStringLiteral("GORAE"), {C("code", 4), C("goname", 40), C("hyname", 40)},
                                         {byName("goname")}));
        for (const char *t : {"MAN", "SANJI"})
            sdbf.createTable(store::TableDef(QString::fromUtf8(t), {C("code", 4), C("name", 40)}, {byName("name")}));
        // The specifications with their passing limits, for the sieve panels.
        QList<store::FieldDef> jong = {C("code", 4), C("name", 40)};
        for (int k = 1; k <= 10; ++k)
            jong << N(QStringLiteral("SA%1").arg(k).toUtf8().constData(), 3) << N(QStringLiteral("HA%1").arg(k).toUtf8().constData(), 3);
        sdbf.createTable(store::TableDef(QStringLiteral("JONG"), jong, {byName("name")}));
        session->openDatabase(path, QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
    }

    void TearDown() override
    {
        host.reset();
        session->closeAll();
        session.reset();
    }

    // Rows of a master (ZNQC_SDBF) or of the host's table (ZNQC_KDBF), stored at once.
    void rows(const QString &database, const QString &table, const QList<QVariantMap> &values)
    {
        store::Cursor c(session->databasePtr(database), table);
        for (const QVariantMap &row : values) {
            c.append();
            for (auto it = row.begin(); it != row.end(); ++it)
                c.setValue(it.key(), it.value());
        }
    }
    void masters(const char *table, std::initializer_list<std::pair<const char *, const char *>> list)
    {
        const bool gorae = QByteArray(table) == "GORAE";
        QList<QVariantMap> out;
        for (const auto &[code, name] : list)
            out << QVariantMap{{QStringLiteral("code"), QString::fromUtf8(code)},
                               {gorae ? QStringLiteral("goname") : QStringLiteral("name"), QString::fromUtf8(name)}};
        rows(QStringLiteral("ZNQC_SDBF"), QString::fromUtf8(table), out);
    }

    // The start-up's master slots, then the host over `documents` (docuno first) under `name`.
    LibraryHost &openHost(const QList<QVariantMap> &documents = {{{QStringLiteral("docuno"), QStringLiteral("2026122801")}}},
                          const QString &name = QStringLiteral("libhost"), bool busyMark = true,
                          const QList<store::FieldDef> &extra = {})
    {
        session->database(u"ZNQC_KDBF")->createTable(hostTable(name, busyMark, extra));
        rows(QStringLiteral("ZNQC_KDBF"), name, documents);
        const char *masterNames[] = {"GORAE", "MAN", "JONG", "SANJI"};
        for (int slot = 2; slot <= 5; ++slot)
            session->open(slot, QStringLiteral("ZNQC_SDBF"), QString::fromUtf8(masterNames[slot - 2]), {}, store::Buffering::Table)
                .setOrder(u"이름별");
        host = std::make_unique<LibraryHost>(name, *session);
        host->open();
        host->show();
        host->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
        return *host;
    }

    QStringList stored(const QString &sql)
    {
        QStringList out;
        for (const auto &row : session->fetch(sql).rows) {
            QStringList cells;
            for (const QVariant &v : row)
                cells << v.toString().trimmed();
            out << cells.join(u'|');
        }
        return out;
    }

    QString doc(const char *field) { return host->table().text(QString::fromUtf8(field)).trimmed(); }

    // The focus moves from `from` to `to` as a click would move it.
    static void focusFromTo(QWidget *to)
    {
        to->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }

    TempFolder folder;
    QString path;  // the program folder of this run
    int runs_ = 0;
    std::unique_ptr<store::Session> session;
    std::unique_ptr<LibraryHost> host;
    RecordingPrompter prompter{documents::Answer::Yes};
    documents::ScopedDocumentPrompter scoped{&prompter};
};

}  // namespace vmz::test
