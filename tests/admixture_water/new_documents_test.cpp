// A new document of every admixture and water form, as the user's first "입력" makes it on a
// first-run folder: no verdict on the screen or on the print, and nothing in the error log.
#include "family_form_test.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using namespace vmz;
using namespace vmz::admixture_water;
using namespace vmz::admixture_water::test;

namespace {

// The verdict words among the texts the form shows.
QStringList shownVerdicts(const QWidget &form)
{
    QStringList shown;
    // The text comes by value, so removing its blanks leaves the widget alone. The blanks must go
    // because a pass may be written "합  격"; a fail needs no test of its own, since "불합격" contains
    // "합격".
    const auto look = [&](const QString &name, QString text) {
        text.remove(u' ');
        if (text.contains(u"합격") || text.contains(u"기준없음"))
            shown << name + u'=' + text;
    };
    // Both labels and entry boxes are searched, and each hit carries the widget's name, so a
    // failed comparison tells where the verdict stood.
    for (const QLabel *l : form.findChildren<QLabel *>())
        look(l->objectName(), l->text());
    for (const QLineEdit *e : form.findChildren<QLineEdit *>())
        look(e->objectName(), e->text());
    return shown;
}

TEST(AdmixtureWaterForms, ANewDocumentShowsAndPrintsNoVerdictAndLogsNothing)
{
    // Each case gives the layout's folder and file name and a function that opens the form; all
    // are reached through documents::TestForm, so one loop body serves them all.
    const struct {
        const char *form, *style, *layout;
        std::function<documents::TestForm &(AdmixtureFolder &)> open;
    } cases[] = {
        {"adrep", "print_k", "ADREP", [](AdmixtureFolder &fx) -> documents::TestForm & { return fx.openAdrep(); }},
        {"hept", "print", "HEPT", [](AdmixtureFolder &fx) -> documents::TestForm & { return fx.openHept(); }},
        {"uwat", "print", "UWAT", [](AdmixtureFolder &fx) -> documents::TestForm & { return fx.openWater<UwatForm>(); }},
        {"회수수", "print_k", "회수수",
         [](AdmixtureFolder &fx) -> documents::TestForm & { return fx.openWater<RecycledWaterForm>(); }},
        {"susu", "print", "SUSU", [](AdmixtureFolder &fx) -> documents::TestForm & { return fx.openWater<SusuForm>(); }},
        {"wpt", "print", "WPT", [](AdmixtureFolder &fx) -> documents::TestForm & { return fx.openWater<WptForm>(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        // A new folder for each form, so no document or log of the previous one can influence the
        // next. It is declared before the fixture that works in it and therefore outlives it.
        vmz::test::TempFolder folder;
        AdmixtureFolder fx(folder.path());
        ASSERT_TRUE(fx.installLayout(QString::fromUtf8(c.style), QString::fromUtf8(c.layout) + QStringLiteral(".json")));
        documents::TestForm &form = c.open(fx);
        form.findChild<QPushButton *>(QStringLiteral("입력"))->click();
        // The folder starts without documents, so the one counted here was made by the click.
        ASSERT_EQ(form.table().count(), 1);
        EXPECT_EQ(shownVerdicts(form), QStringList());
        QString failure;
        const QString printed = fx.quickPrint(form, folder.file(QStringLiteral("new.pdf")), &failure);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        // Guards the checks that follow: an empty print would hold no verdict words either, so the
        // document number must be there first.
        EXPECT_TRUE(printed.contains(form.table().text(u"docuno").trimmed())) << printed.toStdString();
        for (const char *word : {"합격", "불합격", "기준없음"})
            EXPECT_FALSE(printed.contains(QString::fromUtf8(word))) << word << "\n" << printed.toStdString();
        // Comparing with an empty list, not just counting, makes a failure print the names of the
        // files found.
        EXPECT_EQ(QDir(fx.path(QStringLiteral("edbf"))).entryList(QDir::Files), QStringList());
        form.close();
    }
}

}  // namespace
