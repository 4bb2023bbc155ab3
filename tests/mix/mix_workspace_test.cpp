// A new user's first session with the workspace, opened by name as the main window's tab
// opens it, over the tables a new installation's start-up creates.
#include "mix/MixDesignForm.h"
#include "mix/SpecifiedMixForm.h"
#include "shell/calc_log_page.h"
#include "mix/mix_data.h"

#include "../printing/printing_test_util.h"
#include "../shell/shell_db_fixture.h"
#include "mix_fixture.h"
#include "transfer_peers.h"
#include "documents/document_prompts.h"
#include "platform/report/sinks.h"
#include "printing/print_output.h"
#include "shell/db_open.h"
#include "shell/form_switch.h"
#include "shell/installation.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/ribbon_settings.h"
#include "shell/tables/start_tables.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSqlQuery>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace vmz::test {
namespace {

class YesPrompter final : public documents::DocumentPrompter {
public:
    QStringList told;
    documents::Answer ask(QWidget *, const QString &, const QString &, documents::Answer) override
    {
        return documents::Answer::Yes;
    }
    void inform(QWidget *, const QString &, const QString &text) override { told << text; }
};

// The shell's folders, with the run's look over this test's program folder.
class MixWorkspace : public ShellFolders {
protected:
    void SetUp() override
    {
        ShellFolders::SetUp();
        useProgramFolder(prog());
    }
    void TearDown() override
    {
        ShellFolders::TearDown();
        ui::RibbonSettings::destroy();
    }
};

// Series 001's densities and fineness typed on "N:기본DATA" and stored with "저장".
void typeBasicData(QWidget *form)
{
    // Typing reaches the boxes only in the active window (after the lookup form closed, too).
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    for (auto [box, typed] : {std::pair{"골재25밀도", "2.6"}, {"모래합성조립율", "2.8"}}) {
        auto *edit = form->findChild<QLineEdit *>(QString::fromUtf8(box));
        ASSERT_TRUE(edit) << box;
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromLatin1(typed));
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    form->findChild<QPushButton *>(QStringLiteral("저장"))->click();
}

TEST_F(MixWorkspace, NewUserDesignsPrintsAndComputesASeries)
{
    YesPrompter prompter;
    documents::ScopedDocumentPrompter guard(&prompter);
    QDir(prog()).mkpath(QStringLiteral("print"));
    QDir(prog()).mkpath(QStringLiteral("tdbf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/설계조건.json"),
                            QDir(prog()).filePath(QStringLiteral("print/설계조건.json"))));
    shell::DB_OPEN();
    mix::installMixForms();

    QWidget *opened = shell::openForm(QStringLiteral("건축배합설계"));
    ASSERT_TRUE(opened);
    auto *form = qobject_cast<mix::MixDesignForm *>(opened);
    ASSERT_TRUE(form);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    EXPECT_EQ(shell::pv().mmsx.text(), QStringLiteral("001"));

    // Series 001's conditions on "N:기본DATA", stored.
    typeBasicData(form);
    EXPECT_EQ(shell::session().fetch(QStringLiteral("SELECT gbiju1, sfm FROM MDATA WHERE msx = '001'")).rows,
              (QList<QVariantList>{{2.6, 2.8}}));

    // Series 002 with "추가".
    form->findChild<QPushButton *>(QStringLiteral("추가"))->click();
    EXPECT_EQ(shell::pv().mmsx.text(), QStringLiteral("002"));
    EXPECT_EQ(form->seriesList()->model()->rowCount(), 2);

    // "조건 인쇄" of series 001.
    form->seriesList()->setCurrentIndex(form->seriesList()->model()->index(0, 0));
    const QString pdf = QDir(prog()).filePath(QStringLiteral("sheet.pdf"));
    {
        printing::testing::CapturingOutput output;
        form->findChild<QPushButton *>(QStringLiteral("조건 인쇄"))->click();
        ASSERT_EQ(output.runs.size(), 1u);
        ASSERT_TRUE(report::writePdf(output.runs[0].document, pdf));
    }
    EXPECT_TRUE(printing::testing::pdfText(pdf).remove(QLatin1Char(' ')).contains(QStringLiteral("배합설계조건")));

    // "배합계산" on series 001 holding a mix: its quantities and its log on "E:에러내용".
    {
        store::Cursor mixes(shell::session().databasePtr(tables::kMixDb), QStringLiteral("MDESIGN"));
        mixes.append();
        for (auto [k, v] : {std::pair{"msx", QVariant("001")}, {"code", 1}, {"gmax", "25"}, {"hcgd", 24},
                            {"slmp", 150}})
            mixes.setValue(QString::fromLatin1(k), v);
    }
    shell::session().slot(50).refresh();
    form->findChild<QPushButton *>(QStringLiteral("배합계산"))->click();
    QTest::keyClick(form->startBox(), Qt::Key_Return);
    EXPECT_EQ(prompter.told.last(), mix::failedRunMessage());  // the start rows have no formula in force
    const auto row = shell::session().fetch(QStringLiteral("SELECT wc, cement, type FROM MDESIGN")).rows;
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0][0].toDouble(), 60);
    EXPECT_GT(row[0][1].toDouble(), 0);
    EXPECT_EQ(row[0][2].toString(), QStringLiteral("25-24.0-150"));
    auto *log = form->findChild<shell::CalcLogPage *>()->textBox();
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->toPlainText().contains(QStringLiteral("001번 25mm 강도 24.0에 해당하는  WC비가 0임")));
    EXPECT_TRUE(QFile(QDir(prog()).filePath(QStringLiteral("tdbf/gaesan.txt"))).size() > 0);
    form->close();
}

// "재료량조회" of the workspace: mixes added to series 001, computed with "배합계산", two of them
// ticked and sent with "판넬전송" into the line-1 panel file installation.ini names (test mode).
TEST_F(MixWorkspace, NewUserSendsTwoMixesToTheLineOnePanel)
{
    YesPrompter prompter;
    documents::ScopedDocumentPrompter guard(&prompter);
    QDir(prog()).mkpath(QStringLiteral("tdbf"));
    const QString panelFile = QDir(prog()).filePath(QStringLiteral("panel1.db"));
    {
        OdbcPeer panel(panelFile);
        createPanelTable(panel);
    }
    {
        QSettings ini(shell::installationFile(prog()), QSettings::IniFormat);
        ini.setValue(QStringLiteral("panel1/driver"), QStringLiteral("SQLite3"));
        ini.setValue(QStringLiteral("panel1/test_file"), panelFile);
    }
    const shell::InstallationSettings before = shell::installation();
    shell::setInstallation(shell::loadInstallation(prog()));
    shell::DB_OPEN();
    mix::installMixForms();
    auto *form = qobject_cast<mix::MixDesignForm *>(shell::openForm(QStringLiteral("건축배합설계")));
    ASSERT_TRUE(form);

    // Runs `steps` on the lookup form while "재료량조회" waits for it to close.
    auto lookup = [form](const std::function<void(mix::SpecifiedMixForm &)> &steps) {
        QTimer::singleShot(0, form, [steps] {
            auto *open = qobject_cast<mix::SpecifiedMixForm *>(shell::openFormNamed(QStringLiteral("원재료조회")));
            ASSERT_TRUE(open);
            steps(*open);
            open->close();
        });
        form->findChild<QPushButton *>(QStringLiteral("재료량조회"))->click();
    };
    lookup([](mix::SpecifiedMixForm &f) {
        for (int i = 0; i < 3; ++i)
            f.findChild<QPushButton *>(QStringLiteral("규격추가"))->click();
        QAbstractItemModel *m = f.grid()->model();
        ASSERT_EQ(m->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            m->setData(m->index(row, 2), QStringLiteral("25"), Qt::EditRole);
            m->setData(m->index(row, 3), 21 + 3 * row, Qt::EditRole);
            m->setData(m->index(row, 4), 150, Qt::EditRole);
        }
        f.findChild<QPushButton *>(QStringLiteral("규격저장"))->click();
    });
    // The series' densities and fineness on "N:기본DATA" (without the fineness the start rows'
    // fineness term makes the fine-aggregate ratio negative, and no mix is computed).
    typeBasicData(form);
    EXPECT_EQ(shell::session().fetch(QStringLiteral("SELECT gbiju1, sfm FROM MDATA WHERE msx = '001'")).rows,
              (QList<QVariantList>{{2.6, 2.8}}));
    // The laboratory's base unit water and slump (the start row holds none).
    {
        store::Cursor base(shell::session().databasePtr(tables::kMixDb), QStringLiteral("MIXDATA"));
        for (bool on = base.first(); on && !base.eof(); on = base.next())
            for (auto [k, v] : {std::pair{"pwc", 55.0}, {"pfm", 2.8}, {"psa", 45.0}, {"pwa", 175.0}, {"psl", 80.0}})
                base.setValue(QString::fromLatin1(k), v);
    }
    for (int slot = 50; slot <= 69; ++slot)
        if (shell::session().isOpen(slot))
            shell::session().slot(slot).refresh();
    form->findChild<QPushButton *>(QStringLiteral("배합계산"))->click();
    QTest::keyClick(form->startBox(), Qt::Key_Return);
    EXPECT_EQ(shell::session().fetch(QStringLiteral("SELECT count(*) FROM MDESIGN WHERE cement > 0")).rows.value(0).value(0),
              3);

    QString label;
    lookup([&label](mix::SpecifiedMixForm &f) {
        QAbstractItemModel *m = f.grid()->model();
        m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        m->setData(m->index(2, 0), Qt::Checked, Qt::CheckStateRole);
        f.findChild<QPushButton *>(QStringLiteral("판넬전송"))->click();
        label = f.findChild<QLabel *>(QStringLiteral("ribbonlabel5"))->text();
    });
    EXPECT_EQ(label, QStringLiteral("1호기 완료")) << shownTexts().join('|').toStdString();
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("1번 판넬로 001번 배합을 전송합니다.(   2개)")));
    {
        OdbcPeer panel(panelFile);
        const QList<QVariantMap> b = panel.rows(QStringLiteral("SELECT Sn, Na, SoJa FROM B ORDER BY Sn"));
        ASSERT_EQ(b.size(), 2);
        EXPECT_EQ(b[0][QStringLiteral("Sn")].toInt(), 1);
        EXPECT_EQ(b[1][QStringLiteral("Na")].toString(), QStringLiteral("25-27.0-150"));
        EXPECT_NE(b[1][QStringLiteral("SoJa")].toString().mid(50, 5), QStringLiteral("00000"));  // its binder
    }
    form->close();
    shell::setInstallation(before);
}

// What a user sees of a widget: its rectangle on `form`, clipped by every parent it lies in.
QRect shownPart(const QWidget *w, const QWidget *form)
{
    QRect r(w->mapTo(form, QPoint(0, 0)), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget())
        r &= QRect(p->mapTo(form, QPoint(0, 0)), p->size());
    return r;
}

// The controls a user reads or clicks on a page, each taken whole (a grid, a combo box, a
// group of options counts as one).
QList<QWidget *> controlsOf(QWidget *page)
{
    QList<QWidget *> out;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        bool inside = false;
        for (const QWidget *p = w->parentWidget(); p && p != page; p = p->parentWidget())
            inside = inside || qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QComboBox *>(p)
                     || qobject_cast<const QAbstractSpinBox *>(p);
        if (inside)
            continue;
        const auto *label = qobject_cast<QLabel *>(w);
        if ((label && !label->text().trimmed().isEmpty()) || qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w)
            || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QPlainTextEdit *>(w)
            || qobject_cast<QAbstractSpinBox *>(w))
            out << w;
    }
    return out;
}

// Every page of the workspace shows its controls whole and apart, and the workspace fits the
// main window's work area of a 1920 x 1080 screen where it opens.
TEST_F(MixWorkspace, EveryPageShowsItsControlsWholeAndTheWorkspaceFits)
{
    shell::pv().vleft = 230.0;
    shell::pv().vtop = 150.0;
    QDir(prog()).mkpath(QStringLiteral("tdbf"));
    shell::DB_OPEN();
    mix::installMixForms();
    auto *form = qobject_cast<mix::MixDesignForm *>(shell::openForm(QStringLiteral("건축배합설계")));
    ASSERT_TRUE(form);
    form->show();
    QCoreApplication::processEvents();
    const QRect frame = form->frameGeometry();
    EXPECT_TRUE(QRect(QPoint(230, 150), QPoint(1682, 1030)).contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    for (const QString &tab : form->ribbon()->tabNames()) {
        form->ribbon()->activateTab(tab);
        QCoreApplication::processEvents();
        QWidget *page = form->ribbon()->page(tab);
        ASSERT_TRUE(page) << tab.toStdString();
        const QList<QWidget *> controls = controlsOf(page);
        EXPECT_FALSE(controls.isEmpty()) << tab.toStdString();
        for (QWidget *w : controls) {
            const QRect whole(w->mapTo(form, QPoint(0, 0)), w->size());
            const std::string what = tab.toStdString() + " " + w->metaObject()->className() + " " + w->objectName().toStdString();
            EXPECT_EQ(shownPart(w, form), whole) << what << " is cut";
            EXPECT_GE(w->height(), std::min(w->minimumSizeHint().height(), 20)) << what << " is squeezed";
        }
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j) {
                QWidget *a = controls[i], *b = controls[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                const QRect both = shownPart(a, form) & shownPart(b, form);
                EXPECT_TRUE(both.width() <= 1 || both.height() <= 1)
                    << tab.toStdString() << " " << a->objectName().toStdString() << " lies over "
                    << b->objectName().toStdString();
            }
    }
    form->close();
}

}  // namespace
}  // namespace vmz::test
