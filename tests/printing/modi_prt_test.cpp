// The stand-alone layout editor: which layout file the boxes name (only the three layout
// folders, plain file names), and the window driven as the administrator drives it, with the
// real designer opened on the layout, a field moved and saved.
#include "platform/report/LayoutDesigner.h"
#include "printing/ModiPrtWindow.h"
#include "printing/report_driver.h"
#include "printing_test_util.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace vmz;
using namespace vmz::printing;
using namespace vmz::printing::testing;

namespace {

// Runs the layout editor in a temporary program folder that is the current directory while a test
// lives and holds one layout, print/GRADE5.json. One test calls modiPrtLayoutPath directly; the
// others type into a ModiPrtWindow and press its buttons, finding the controls by object name.
// Messages land in prompter.told, where the tests count them. The designer test reads its saved
// change back through the preparation of a print's working layout.
class ModiPrtTest : public ::testing::Test {
protected:
    ModiPrtTest() : prompterScope(&prompter)
    {
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder.path());
        // kdbf exists on disk too, so its refusal comes from the folder's name and not from a
        // missing folder.
        for (const char *d : {"print", "print_j", "print_k", "kdbf"})
            QDir(folder.path()).mkpath(QString::fromUtf8(d));
        report::Layout l = documentLayout({QStringLiteral("p_docu")}, {});
        EXPECT_TRUE(l.save(folder.file(QStringLiteral("print/GRADE5.json"))));
    }
    // This body runs before the members are destroyed, so the process has left the temporary
    // folder by the time folder goes.
    ~ModiPrtTest() override { QDir::setCurrent(previous_); }

    QString relative(const QString &path) const { return QDir(folder.path()).relativeFilePath(path); }

    test::TempFolder folder;
    ScriptedPrompter prompter;
    // Declared after prompter because it holds its address: it is built later and destroyed first.
    documents::ScopedDocumentPrompter prompterScope;

private:
    QString previous_;
};

}  // namespace

TEST_F(ModiPrtTest, TheBoxesNameAPlainLayoutOfTheThreeFolders)
{
    // Just the last part of a typed name counts, with either slash: "..\..\kdbf\seo" in print
    // becomes print/seo.json. The folder box gets no such reduction: "PRINT" matches print, but
    // "print/../kdbf" is refused. A refusal means an empty path together with a filled refusal
    // text.
    const struct {
        const char *folder, *name, *path;
        bool refused;
    } cases[] = {
        {"print", "GRADE5", "print/GRADE5.json", false},
        {"print", " grade5 ", "print/GRADE5.json", false},  // found whatever its letter case
        {"PRINT", "GRADE5.json", "print/GRADE5.json", false},
        {"print_k", "../x", "print_k/x.json", false},  // a missing layout keeps its name
        {"print_j", "a/b/../../c", "print_j/c.json", false},
        {"print", "..\\..\\kdbf\\seo", "print/seo.json", false},
        {"kdbf", "GRADE5", "", true},
        {"print/../kdbf", "GRADE5", "", true},
        {"", "GRADE5", "", true},
        {"print", "", "", true},
        {"print", "..", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.name);
        QString refusal;
        const QString path = modiPrtLayoutPath(folder.path(), QString::fromUtf8(c.folder), QString::fromUtf8(c.name), &refusal);
        EXPECT_EQ(path.isEmpty() ? QString() : relative(path), QString::fromUtf8(c.path));
        EXPECT_EQ(!refusal.isEmpty(), c.refused);
    }
}

TEST_F(ModiPrtTest, TheDesignerOpensOnTheLayoutAndAMovedFieldIsSavedForTheNextPrint)
{
    ModiPrtWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("프린트양식수정"));
    EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("폴더이름"))->text(), QStringLiteral("print"));
    QTest::keyClicks(window.findChild<QLineEdit *>(QStringLiteral("파일이름")), QStringLiteral("GRADE5"));

    // Loaded before the designer saves, so it keeps the old vpos for the comparison at the end.
    const auto before = report::Layout::load(folder.file(QStringLiteral("print/GRADE5.json")));
    const int record = int(before->records.size()) - 1;  // the p_docu field
    QString openedPath;
    QSize openedSize;
    // Queued before the click below, because that click returns after the designer is closed. The
    // lambda therefore runs while the designer is the active modal widget, and its last step, the
    // close button, lets the test go on.
    QTimer::singleShot(0, [&] {
        auto *designer = qobject_cast<report::LayoutDesigner *>(QApplication::activeModalWidget());
        ASSERT_NE(designer, nullptr);
        openedPath = designer->path();
        openedSize = designer->size();
        designer->selectRecord(record);
        auto *vpos = designer->findChild<QSpinBox *>(QStringLiteral("vposSpin"));
        vpos->setValue(vpos->value() + 1500);
        designer->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        designer->findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
    });
    window.findChild<QPushButton *>(QStringLiteral("양식수정"))->click();
    EXPECT_EQ(relative(openedPath), QStringLiteral("print/GRADE5.json"));
    EXPECT_EQ(openedSize, QSize(1200, 1000));
    EXPECT_TRUE(prompter.told.isEmpty());

    // The next print's working layout takes the moved field.
    QString error;
    // Goes the way a print does instead of loading the file directly: GRADE5 is taken from print,
    // and PRT_DOCU.json is the working file.
    const auto working = report::prepareWorkingLayout(folder.file(QStringLiteral("print")), QStringLiteral("GRADE5"),
                                                      folder.file(QStringLiteral("print/PRT_DOCU.json")), {}, &error);
    ASSERT_TRUE(working.has_value()) << error.toStdString();
    EXPECT_EQ(working->records[std::size_t(record)].vpos, before->records[std::size_t(record)].vpos + 1500);
}

TEST_F(ModiPrtTest, OtherFoldersAreRefusedAndTheEndButtonEndsWithoutAsking)
{
    int opened = 0;
    // modiPrtDesigner() gives a reference to a shared function, so the copy is put back at the end
    // for the tests that follow. The replacement counts its calls and opens nothing.
    auto saved = modiPrtDesigner();
    modiPrtDesigner() = [&](const QString &, QWidget *) { ++opened; };
    ModiPrtWindow window;
    window.show();
    auto *folderBox = window.findChild<QLineEdit *>(QStringLiteral("폴더이름"));
    // The box starts out holding "print", which the typed name has to replace.
    folderBox->selectAll();
    QTest::keyClicks(folderBox, QStringLiteral("kdbf"));
    QTest::keyClicks(window.findChild<QLineEdit *>(QStringLiteral("파일이름")), QStringLiteral("GRADE5"));
    window.findChild<QPushButton *>(QStringLiteral("양식수정"))->click();
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(prompter.told.size(), 1);
    EXPECT_TRUE(prompter.told.first().contains(QStringLiteral("print_k")));

    // Emptied so that the check after the end button sees messages of that button alone.
    prompter.told.clear();
    window.findChild<QPushButton *>(QStringLiteral("수정종료"))->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(prompter.told.isEmpty());
    modiPrtDesigner() = saved;
}
