// Which document the form stands on, and shows, after steps that re-read or remove rows: a
// save that meets another workstation's change, a deletion of the current document.
#include "documents/TestForm.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"
#include "test_support.h"

#include <functional>

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace vmz;
using namespace vmz::documents;
using store::FieldDef;

namespace {

class TellingPrompter final : public DocumentPrompter {
public:
    QStringList told;
    std::function<void()> whileTelling;
    Answer answer = Answer::Cancel;
    Answer ask(QWidget *, const QString &, const QString &text, Answer) override
    {
        told << text;
        return answer;
    }
    void inform(QWidget *, const QString &, const QString &text) override
    {
        told << text;
        if (whileTelling)
            whileTelling();
    }
};

// A form whose mass box only recomputes, as the sieve forms' boxes do: its edit waits in
// the buffer for the next save. The recompute shows twice the mass in a box of its own, bound
// to no field, as the sieve forms show their passing percentages.
class MassForm : public TestForm {
public:
    static FormSpec spec()
    {
        FormSpec s;
        s.name = QStringLiteral("masstest");
        s.caption = QStringLiteral("질량시험");
        return s;
    }
    explicit MassForm(store::Session &session) : TestForm(spec(), session)
    {
        bind(BoxBinding::backCalc(QStringLiteral("a"), [] {}).named(QStringLiteral("a")));
        bind(BoxBinding::result(QString()).named(QStringLiteral("twice")));
    }

protected:
    void compute() override
    {
        findChild<QLineEdit *>(QStringLiteral("twice"))->setText(QString::number(table().number(u"a") * 2));
    }
};

class CurrentRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::pv().reset();
        session.setLockSettings({.retries = 3, .retrySleepMs = 1});
        QDir::setCurrent(folder.path());
        auto &kdbf = session.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"), store::OpenMode::CreateIfMissing);
        kdbf.createTable(store::TableDef(QStringLiteral("masstest"),
                                         {FieldDef::character("docuno", 10), FieldDef::date("tdate"),
                                          FieldDef::date("cdate"), FieldDef::character("tno", 20),
                                          FieldDef::numeric("a", 8, 1)}));
        store::Cursor &seed = session.open(2, kdbf, QStringLiteral("masstest"), QStringLiteral("seed"), store::Buffering::Table);
        double mass = 0;
        for (const char *n : {"2026122601", "2026122602", "2026122603"}) {
            seed.append();
            seed.setValue(u"docuno", QString::fromLatin1(n));
            seed.setValue(u"a", ++mass);
        }
        ASSERT_TRUE(seed.commit().ok());
        session.close(2);
    }
    void TearDown() override
    {
        form.reset();
        session.closeAll();
    }

    test::TempFolder folder;
    store::Session session;
    std::unique_ptr<MassForm> form;
    TellingPrompter prompter;
    ScopedDocumentPrompter scopedPrompter{&prompter};
};

TEST_F(CurrentRowTest, TheFormStaysOnTheDocumentTheUserWentTo)
{
    form = std::make_unique<MassForm>(session);
    form->open();
    form->show();
    QTableView *grid = form->grid();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QLineEdit *mass = form->findChild<QLineEdit *>(QStringLiteral("a"));
    mass->selectAll();
    QTest::keyClicks(mass, QStringLiteral("61"));
    QTest::keyClick(mass, Qt::Key_Return);
    ASSERT_TRUE(form->table().hasPending());

    store::Session other(store::LockSettings{.retries = 3, .retrySleepMs = 1});
    other.openDatabase(folder.path(), QStringLiteral("ZNQC_KDBF"));
    store::Cursor &theirs = other.open(1, *other.database(u"ZNQC_KDBF"), QStringLiteral("masstest"), QString(),
                                       store::Buffering::Table);
    theirs.first();
    theirs.setValue(u"a", 62.0);
    ASSERT_TRUE(theirs.commit().ok());
    form->refreshFromDatabase();

    // While the message is up the window system hands the focus back to the grid (its
    // window became active with the click), as it does on a real desktop.
    prompter.whileTelling = [grid] {
        QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(grid, &focusIn);
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 0)).center());
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_EQ(form->table().text(u"docuno"), QStringLiteral("2026122603"));
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->selectionModel()->selectedRows(), QModelIndexList{grid->model()->index(2, 0)});
    EXPECT_EQ(shell::pv().ddocuno.text(), QStringLiteral("2026122603"));
}

// The delete dialog's own steps, once it is up.
void whenDialogUp(std::function<void(QWidget *)> drive)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, drive] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            drive(w);
        }
    });
    timer->start();
}

TEST_F(CurrentRowTest, DeletingTheCurrentDocumentShowsTheNextOneComputed)
{
    form = std::make_unique<MassForm>(session);
    form->open();
    form->show();
    QLineEdit *twice = form->findChild<QLineEdit *>(QStringLiteral("twice"));
    ASSERT_EQ(twice->text(), QStringLiteral("6"));  // ...03, mass 3
    prompter.answer = Answer::Yes;
    whenDialogUp([](QWidget *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("삭제"))->click(); });
    form->findChild<QPushButton *>(QStringLiteral("삭제"))->click();
    ASSERT_EQ(form->table().text(u"docuno"), QStringLiteral("2026122602"));
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("a"))->text(), QStringLiteral("2.0"));
    EXPECT_EQ(twice->text(), QStringLiteral("4"));
    EXPECT_EQ(shell::pv().ddocuno.text(), QStringLiteral("2026122602"));
}

}  // namespace
