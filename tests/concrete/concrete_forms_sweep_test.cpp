// Every fresh-concrete and strength form the registry opens, on a fresh program folder offscreen
// as a first-time user meets it: it fits the main window's work area and shows its boxes apart;
// a new document shows and prints no verdict and writes no error log; Tab and a click through
// every box change no stored field; opening and closing it changes no other table; and deleting
// the shown document empties every result. A form joins by being registered.
#include "concrete/concrete_forms.h"
#include "concrete_fixture.h"
#include "form_steps.h"
#include "shell/form_registry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QTabWidget>
#include <QTableView>

using namespace vmz;

namespace {

// The main window's work area on a 1920 x 1080 screen, and where work forms open in it.
const QRect kWorkArea(QPoint(230, 150), QPoint(1682, 1030));

// Words a verdict is written with, in any of the forms' spellings.
const QRegularExpression kVerdict(QStringLiteral("합\\s*격|불\\s*합\\s*격|기준없음"));

class ConcreteFormsSweep : public concrete::test::ConcreteFormTest {
protected:
    ConcreteFormsSweep()
    {
        // The specimen register lives in the shipping database the start-up opens.
        store::Database &shipping = shell::session().openDatabase(folder.path(), tables::kShippingDb,
                                                                  store::OpenMode::CreateIfMissing);
        shipping.ensureTable(tables::tableSpec(u"공시체대장")->def);
        shell::pv().최초사용일자 = QDate(2020, 1, 1);
        shell::pv().vleft = 230.0;
        shell::pv().vtop = 150.0;
        concrete::installConcreteForms();
        for (const char *style : {"print", "print_j", "print_k"}) {
            const QDir shipped(QStringLiteral(VMZ_SOURCE_DIR "/data/") + QString::fromLatin1(style));
            QDir().mkpath(folder.file(QString::fromLatin1(style)));
            for (const QString &file : shipped.entryList(QDir::Files))
                QFile::copy(shipped.filePath(file), folder.file(QString::fromLatin1(style) + u'/' + file));
        }
    }

    // Runs `check` on each registered form of this family, opened alone on the folder.
    void eachForm(const std::function<void(const QString &name, documents::TestForm &form)> &check)
    {
        int seen = 0;
        for (const shell::FormInfo &info : shell::registeredForms()) {
            if (!info.factory)
                continue;
            std::unique_ptr<QWidget> opened(info.factory(nullptr));
            auto *f = qobject_cast<documents::TestForm *>(opened.get());
            if (!f || !QByteArray(f->metaObject()->className()).startsWith("vmz::concrete::")) {
                if (opened)
                    opened->close();
                continue;
            }
            ++seen;
            opened.release();
            form.reset(f);
            f->setToday([] { return QDate(2026, 12, 26); });
            f->show();
            QCoreApplication::processEvents();
            SCOPED_TRACE(info.name.toStdString());
            check(info.name, *f);
            closeForm();
            QDir(folder.file(QStringLiteral("edbf"))).removeRecursively();
            QDir().mkpath(folder.file(QStringLiteral("edbf")));
        }
        EXPECT_GE(seen, 14) << "the family's forms are registered";
    }

    static QString tableOf(documents::TestForm &f) { return f.table().definition().name; }
    static qint64 revisions(const QString &table)
    {
        const auto rows = shell::session().fetch(QStringLiteral("SELECT coalesce(sum(_rev), 0) + count(*) FROM %1").arg(table)).rows;
        return rows.isEmpty() ? 0 : rows.first().first().toLongLong();
    }
    // The revisions of every table of the test, mix and shipping databases but `except`. (The
    // masters and the print settings are the shared pickers' and the print's to keep.)
    static QMap<QString, qint64> otherTables(const QString &except)
    {
        QMap<QString, qint64> out;
        for (const QString &db : shell::session().databaseNames()) {
            if (db == tables::kMasterDb || db == tables::kPrintDb)
                continue;
            for (const QString &table : shell::session().database(db)->tableNames())
                if (table.compare(except, Qt::CaseInsensitive) != 0)
                    out[db + u'.' + table] = revisions(table);
        }
        return out;
    }
    static QStringList verdictsShown(QWidget &f)
    {
        QStringList out;
        for (QWidget *w : f.findChildren<QWidget *>()) {
            if (!w->isVisibleTo(&f))
                continue;
            QString text;
            if (auto *e = qobject_cast<QLineEdit *>(w))
                text = e->text();
            else if (auto *l = qobject_cast<QLabel *>(w))
                text = l->text();
            if (text.contains(kVerdict) && !text.contains(QStringLiteral("판정")))
                out << w->objectName() + u'=' + text;
        }
        return out;
    }
    // The visible pieces a user reads or clicks, each taken whole.
    static QList<QWidget *> pieces(QWidget &f)
    {
        QList<QWidget *> out;
        for (QWidget *w : f.findChildren<QWidget *>()) {
            if (!w->isVisible() || w->isWindow())
                continue;
            bool inside = false;
            for (const QWidget *p = w->parentWidget(); p && p != &f; p = p->parentWidget())
                inside = inside || qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QComboBox *>(p)
                         || qobject_cast<const QAbstractSpinBox *>(p) || p->inherits("vmz::ui::TitleBar");
            if (inside || w->inherits("vmz::ui::TitleBar"))
                continue;
            const auto *label = qobject_cast<QLabel *>(w);
            if ((label && (!label->text().trimmed().isEmpty() || label->frameShape() != QFrame::NoFrame))
                || qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)
                || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QAbstractSpinBox *>(w))
                out << w;
        }
        return out;
    }
    static QRect placeOn(const QWidget *w, const QWidget &f) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); }
};

TEST_F(ConcreteFormsSweep, EachFormFitsAndShowsItsPiecesApart)
{
    eachForm([](const QString &, documents::TestForm &f) {
        EXPECT_TRUE(kWorkArea.contains(f.frameGeometry()))
            << f.frameGeometry().x() << "," << f.frameGeometry().y() << " " << f.frameGeometry().width() << "x"
            << f.frameGeometry().height();
        const QList<QWidget *> shown = pieces(f);
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j) {
                QWidget *a = shown[i], *b = shown[j];
                if (a->isAncestorOf(b) || b->isAncestorOf(a))
                    continue;
                const QRect both = placeOn(a, f) & placeOn(b, f);
                EXPECT_TRUE(both.width() <= 1 || both.height() <= 1)
                    << a->objectName().toStdString() << " lies over " << b->objectName().toStdString();
            }
    });
}

TEST_F(ConcreteFormsSweep, ANewDocumentShowsAndPrintsNoVerdictAndLogsNoError)
{
    eachForm([this](const QString &name, documents::TestForm &f) {
        f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
        QCoreApplication::processEvents();
        ASSERT_TRUE(f.table().onRow());
        EXPECT_EQ(verdictsShown(f), QStringList());
        EXPECT_EQ(errorLogs(), 0);
        if (f.findChild<QPushButton *>(QStringLiteral("Qprint"))) {
            printing::installPrinting();
            printing::testing::CapturingOutput output;
            f.findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
            // The register prints the rows of its period; a print of nothing has no verdict either.
            if (!output.runs.empty()) {
                QString printed =
                    printing::testing::pdfText(printing::testing::writeRuns(output.runs, folder.file(QStringLiteral("sweep.pdf"))));
                printed.remove(QRegularExpression(QStringLiteral("\\s")));
                // The layouts' own notes say when an item passes ("…이내이면합격").
                printed.remove(QStringLiteral("이면합격"));
                EXPECT_FALSE(printed.contains(QRegularExpression(QStringLiteral("합격|불합격|기준없음")))) << printed.toStdString();
            }
        }
        EXPECT_EQ(errorLogs(), 0) << name.toStdString();
    });
}

TEST_F(ConcreteFormsSweep, TabAndAClickThroughEveryBoxChangeNothingStored)
{
    eachForm([](const QString &, documents::TestForm &f) {
        f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
        const QString table = tableOf(f);
        const qint64 before = revisions(table);
        const QMap<QString, qint64> others = otherTables(table);
        for (QLineEdit *e : f.findChildren<QLineEdit *>()) {
            if (!e->isVisibleTo(&f) || !e->isEnabled() || e->isReadOnly())
                continue;
            QTest::mouseClick(e, Qt::LeftButton);
            QTest::keyClick(e, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(revisions(table), before) << "after " << e->objectName().toStdString();
        }
        f.grid()->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(revisions(table), before);
        EXPECT_FALSE(f.table().hasPending());
        EXPECT_EQ(otherTables(table), others);
    });
}

TEST_F(ConcreteFormsSweep, OpeningAndClosingChangesNoOtherTable)
{
    const QMap<QString, qint64> before = otherTables(QString());
    eachForm([](const QString &, documents::TestForm &) {});
    // Each form makes its own table when it first opens; every table there was before keeps its rows.
    const QMap<QString, qint64> after = otherTables(QString());
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(ConcreteFormsSweep, DeletingTheShownDocumentEmptiesEveryResult)
{
    eachForm([this](const QString &, documents::TestForm &f) {
        f.findChild<QPushButton *>(QStringLiteral("입력"))->click();
        // Readings typed into every box that recomputes, so that results show.
        for (const documents::TestForm::BoundBox &b : f.boundBoxes())
            if (b.binding->kind == documents::BoxKind::Input && b.edit->isVisibleTo(&f) && !b.edit->isReadOnly())
                vmz::test::typeAndEnter(f, b.edit->objectName(), QStringLiteral("1"));
        prompter.answer = documents::Answer::Yes;
        vmz::test::whenModal([](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("삭제"))->click(); });
        f.findChild<QPushButton *>(QStringLiteral("삭제"))->click();
        QCoreApplication::processEvents();
        ASSERT_FALSE(f.table().onRow()) << "the only document is gone";
        for (const documents::TestForm::BoundBox &b : f.boundBoxes()) {
            if (b.binding->kind == documents::BoxKind::Result) {
                EXPECT_EQ(b.edit->text(), QString()) << b.edit->objectName().toStdString();
            }
        }
        // The result cells: the framed labels the forms fill.
        for (QLabel *l : f.findChildren<QLabel *>()) {
            if (l->frameShape() != QFrame::NoFrame && l->isVisibleTo(&f) && !l->objectName().isEmpty()) {
                EXPECT_EQ(l->text().trimmed(), QString()) << l->objectName().toStdString();
            }
        }
    });
}

}  // namespace
