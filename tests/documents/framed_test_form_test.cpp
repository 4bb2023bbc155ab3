// The frame of the impurity and binder forms, through a small member unlike the aggregate
// ones: a header with one date box and no pickers, a limit table held open, an extra button,
// generated readings, and the kinds of box the frame's forms use.
#include "documents/FramedTestForm.h"
#include "documents/DateField.h"
#include "documents/document_life.h"
#include "documents/generated_values.h"
#include "documents/limit_tables.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"
#include "recording_prompter.h"
#include "test_support.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace vmz;
using namespace vmz::documents;
using shell::pv;
using store::FieldDef;

namespace {

const QString kSeeds = QStringLiteral(VMZ_SOURCE_DIR "/data/seed");

FrameMember probeMember()
{
    FrameMember m;
    m.name = QStringLiteral("frameprobe");
    m.caption = QStringLiteral("틀시험");
    m.title = QStringLiteral("틀  시험");
    QList<FieldDef> f = FramedTestForm::commonFields();
    f << FieldDef::numeric("mass", 8, 2) << FieldDef::numeric("pct", 6, 2) << FieldDef::numeric("gen", 4, 0);
    m.table = store::TableDef(QStringLiteral("frameprobe"), f);
    m.reportVariables = {QStringLiteral("probe1"), QStringLiteral("probe2")};
    m.gridWidth3 = 120;
    m.gridWidth4 = 140;
    m.pickers = {};
    m.dates = {QStringLiteral("tdate")};
    m.limitEditor = QStringLiteral("혼화재기준치");
    m.limitTable = QStringLiteral("플라이애시기준치");
    m.generatedField = QStringLiteral("gen");
    return m;
}

// mass is a reading; pct a result the user may type over (it rewrites mass); 동작 runs its
// action on every leave; 메모 takes notes.
class ProbeForm : public FramedTestForm {
public:
    explicit ProbeForm(store::Session &session) : FramedTestForm(probeMember(), session)
    {
        place(BoxBinding::input("mass").named(QStringLiteral("질량")).withMask(QStringLiteral("99999.99")).withoutSign(),
              QRect(460, 240, 100, 24));
        place(BoxBinding::backCalc({}, [this] { ++backCalcs; }).named(QStringLiteral("율")), QRect(460, 270, 100, 24));
        BoxBinding action = BoxBinding::input("pct").named(QStringLiteral("동작"));
        action.kind = BoxKind::Action;
        action.trigger = [this] {
            ++actions;
            화면계산표시();
        };
        place(action, QRect(460, 300, 100, 24));
        addNoteBox(QStringLiteral("메모"), QRect(460, 330, 100, 24));
    }
    int computes = 0, backCalcs = 0, actions = 0;

protected:
    void compute() override
    {
        ++computes;
        showText(QStringLiteral("율"), QStringLiteral("12.50"));
        markGenerated(QStringLiteral("질량"), table().number(u"gen") != 0);
    }
};

class FramedTestFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pv().reset();
        session.setLockSettings({.retries = 3, .retrySleepMs = 1});
        QDir::setCurrent(folder.path());
        QDir(folder.path()).mkpath(QStringLiteral("edbf"));
        setLimitSeedFolder(kSeeds);
        kdbf = &session.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
    }
    void TearDown() override
    {
        form.reset();
        session.closeAll();
        setLimitSeedFolder({});
    }
    ProbeForm &open()
    {
        form = std::make_unique<ProbeForm>(session);
        form->open();
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    void addDocument(const QVariantMap &values)
    {
        FramedTestForm::ensureTable(*kdbf, probeMember().table);
        store::Cursor c(session.databasePtr(u"ZNQC_KDBF"), QStringLiteral("frameprobe"));
        c.append();
        c.setValue(u"docuno", QStringLiteral("2026122601"));
        for (auto it = values.begin(); it != values.end(); ++it)
            c.setValue(it.key(), it.value());
    }
    QLineEdit *edit(const char *name) const { return form->findChild<QLineEdit *>(QString::fromUtf8(name)); }
    // The box has the focus (the box before it has been left); `typed` is typed, then Tab.
    void enter(const char *name) const { edit(name)->setFocus(); }
    void leave(const char *name, const QString &typed = {}) const
    {
        QLineEdit *e = edit(name);
        e->setFocus();
        if (!typed.isEmpty()) {
            e->selectAll();
            QTest::keyClicks(e, typed);
        }
        QTest::keyClick(e, Qt::Key_Tab);
    }

    vmz::test::TempFolder folder;
    store::Session session;
    store::Database *kdbf = nullptr;
    std::unique_ptr<ProbeForm> form;
};

// The table a framed form makes declares the document order, so that its index is made with
// the structure; a table stored without it gets it, with the fields it lacks.
TEST_F(FramedTestFormTest, TheTableItMakesDeclaresTheDocumentOrder)
{
    const store::TableDef bare = probeMember().table;
    ASSERT_TRUE(bare.orders.isEmpty());
    const QString order = documentOrder(bare.name).name;
    FramedTestForm::ensureTable(*kdbf, bare);
    ASSERT_NE(kdbf->definition(bare.name).order(order), nullptr);
    EXPECT_FALSE(kdbf->ensureTable(testTable(bare.name, bare.fields)));  // its index is there too

    kdbf->dropTable(bare.name);
    kdbf->createTable(store::TableDef(bare.name, bare.fields.mid(0, 3)));
    FramedTestForm::ensureTable(*kdbf, bare);
    const store::TableDef stored = kdbf->definition(bare.name);
    EXPECT_NE(stored.order(order), nullptr);
    EXPECT_EQ(stored.fields.size(), bare.fields.size());
    EXPECT_FALSE(kdbf->ensureTable(testTable(bare.name, bare.fields)));
}

TEST_F(FramedTestFormTest, TheMemberMakesTheWindowHeaderGridAndLoad)
{
    ProbeForm &f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("틀시험"));
    EXPECT_TRUE(kdbf->hasTable(u"frameprobe"));  // created at load
    QStringList headers;
    for (int c = 0; c < f.grid()->model()->columnCount(); ++c)
        headers << f.grid()->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, (QStringList{"서류번호", "시험일자", "납품처", "규격명"}));
    EXPECT_EQ(f.grid()->columnWidth(2), 120);
    EXPECT_EQ(f.grid()->columnWidth(3), 140);
    // One date box, no pickers; the member's extra button.
    EXPECT_NE(f.findChild<DateField *>(QStringLiteral("시험일자1")), nullptr);
    EXPECT_EQ(f.findChild<DateField *>(QStringLiteral("입고일자1")), nullptr);
    EXPECT_EQ(f.findChild<QWidget *>(QStringLiteral("시험자1")), nullptr);
    EXPECT_NE(f.findChild<QPushButton *>(QStringLiteral("기준치")), nullptr);
    EXPECT_NE(f.edit(QStringLiteral("서류번호")), nullptr);
    EXPECT_NE(f.edit(QStringLiteral("Ribbontextbox1")), nullptr);
    // The limit table is open under its alias while the form is; so are its report values.
    EXPECT_NE(session.find(u"F기준치"), nullptr);
    EXPECT_TRUE(pv().exists(QStringLiteral("probe1")));
    EXPECT_TRUE(pv().exists(QStringLiteral("생성값")));
    f.close();
    EXPECT_EQ(session.find(u"F기준치"), nullptr);
    EXPECT_FALSE(pv().exists(QStringLiteral("probe1")));
    EXPECT_FALSE(pv().exists(QStringLiteral("생성값")));
}

TEST_F(FramedTestFormTest, GeneratedReadingsAreMarkedAndTold)
{
    addDocument({{"mass", 500.0}, {"gen", 1}});
    ProbeForm &f = open();
    auto *notice = f.findChild<QLabel *>(QStringLiteral("생성값표시"));
    auto *mark = f.findChild<QLabel *>(QStringLiteral("생성값질량"));
    ASSERT_TRUE(notice && mark);
    EXPECT_TRUE(notice->isVisibleTo(&f));
    EXPECT_TRUE(mark->isVisibleTo(&f));
    EXPECT_EQ(pv().var(QStringLiteral("생성값")).text(), QStringLiteral("※ 생성값 포함"));

    f.table().setValue(u"gen", 0);
    f.화면계산표시();
    EXPECT_FALSE(notice->isVisibleTo(&f));
    EXPECT_FALSE(mark->isVisibleTo(&f));
    EXPECT_EQ(pv().var(QStringLiteral("생성값")).text(), QString());

    // The one source: replaced, it gives the numbers asked for; restored, numbers in [0, 1).
    setUniformSource([] { return 0.25; });
    EXPECT_EQ(uniformRandom(), 0.25);
    EXPECT_EQ(uniformSource()(), 0.25);
    setUniformSource({});
    for (int i = 0; i < 100; ++i) {
        const double u = uniformRandom();
        EXPECT_TRUE(u >= 0 && u < 1) << u;
    }
}

TEST_F(FramedTestFormTest, BoxesRunWhatTheirKindSays)
{
    addDocument({{"mass", 500.0}});
    ProbeForm &f = open();
    const struct {
        const char *box;
        QString typed;
        int computes, backCalcs, actions;
    } steps[] = {
        {"율", {}, 1, 0, 0},                       // an unbound result shown by the form: passing only recomputes
        {"율", QStringLiteral("7"), 0, 1, 0},     // typed over: its back-calculation
        {"동작", {}, 1, 0, 1},                     // an action box runs on every leave
        {"동작", QStringLiteral("3"), 1, 0, 1},
        {"메모", QStringLiteral("note"), 0, 0, 0},  // notes run nothing
    };
    for (const auto &s : steps) {
        enter(s.box);
        const int computes = f.computes, backCalcs = f.backCalcs, actions = f.actions;
        leave(s.box, s.typed);
        EXPECT_EQ(f.computes - computes, s.computes) << s.box << " " << s.typed.toStdString();
        EXPECT_EQ(f.backCalcs - backCalcs, s.backCalcs) << s.box << " " << s.typed.toStdString();
        EXPECT_EQ(f.actions - actions, s.actions) << s.box << " " << s.typed.toStdString();
    }
    EXPECT_EQ(f.table().number(u"pct"), 3.0);
    // A reading refuses a sign, telling the user so; the stored mass stays.
    test::RecordingPrompter told;
    ScopedDocumentPrompter scoped(&told);
    leave("질량", QStringLiteral("-12"));
    EXPECT_EQ(f.table().number(u"mass"), 500.0);
    ASSERT_EQ(told.messages.size(), 1);
    EXPECT_TRUE(told.messages[0].contains(QStringLiteral("음수"))) << told.messages[0].toStdString();
}

}  // namespace
