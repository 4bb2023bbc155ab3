/*
 * Drives the report's windows as a user would and gives the cases access to what lies beneath:
 * settings rows, layout files and paths handed to the layout designer. A case first adds and
 * computes a document, then opens the chooser through the form's output button, and a page's
 * dialog through the chooser. SetUp installs one layout for each page, and TearDown closes the
 * windows before the base fixture ends the session they work on.
 */
#pragma once

// The W/C estimation report's page chooser 인쇄_NASA and page dialog nasa_set over a worked
// document: the fixture the cases share.
#include "mix/NasaPrintForms.h"

#include "form_steps.h"
#include "nasatest_fixture.h"
#include "platform/report/layout.h"
#include "printing/PageSettingsPanel.h"
#include "printing/print_output.h"
#include "printing/print_settings.h"
#include "printing/SpecialPrintDialog.h"
#include "report_capture.h"
#include "shell/form_switch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace vmz::test {

class NasaPrintTest : public NasatestFormTest {
protected:
    void SetUp() override
    {
        NasatestFormTest::SetUp();
        for (int page = 1; page <= mix::kNasaPages; ++page)
            ASSERT_TRUE(program->installLayout(QStringLiteral("print"), QStringLiteral("NASATEST%1.json").arg(page)));
        // The layout designer is replaced by a recorder, so asking for it only notes the path in
        // `designed`.
        printing::layoutDesignerOpener() = [this](const QString &path, QWidget *) { designed << path; };
    }
    void TearDown() override
    {
        closeWindows();
        // The recorder captured this fixture, which is about to die; an opener without captures
        // takes its place.
        printing::layoutDesignerOpener() = [](const QString &, QWidget *) {};
        NasatestFormTest::TearDown();
    }
    // The dialog goes before the chooser it was opened from, and the posted deletions are sent by
    // hand since no event loop runs here.
    void closeWindows()
    {
        for (const char *name : {"nasa_set", "인쇄_NASA"})
            if (QWidget *w = shell::openFormNamed(QString::fromUtf8(name)))
                w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    store::Cursor &seo() { return session().slot(printing::kSettingsSlot); }
    // Appends and commits a row through the shared settings slot, which then stands on the new
    // row. A failed ASSERT leaves only this helper, not the calling test.
    void settingsRow(const QString &key, const QVariantMap &values)
    {
        seo().append();
        seo().setValue(u"seo", key);
        for (auto it = values.begin(); it != values.end(); ++it)
            seo().setValue(it.key(), it.value());
        ASSERT_TRUE(seo().commit().ok());
    }
    // The stored settings row of `key`, past the slot's buffer.
    QVariantMap storedRow(const QString &key)
    {
        // A second cursor on the table sees what was committed, not edits pending in the slot. The
        // first matching row wins, and an unknown key gives an empty map.
        store::Cursor c(session().databasePtr(tables::kPrintDb), QStringLiteral("SEO"));
        for (c.first(); c.onRow(); c.next())
            if (c.text(u"seo").trimmed() == key) {
                QVariantMap row;
                for (const char *f : {"prt_type", "t1_margin", "t2_margin", "no1", "prtname", "prtmodel"})
                    row.insert(QString::fromLatin1(f), c.value(QString::fromLatin1(f)));
                return row;
            }
        return {};
    }
    mix::NasaPrintChooser &chooser()
    {
        child<QPushButton>(QStringLiteral("출력"))->click();
        auto *c = qobject_cast<mix::NasaPrintChooser *>(shell::openFormNamed(QStringLiteral("인쇄_NASA")));
        // ASSERT macros need a void function, so a function returning a reference can only EXPECT.
        EXPECT_TRUE(c);
        return *c;
    }
    mix::NasaPageDialog &pageDialog(mix::NasaPrintChooser &c, int page)
    {
        c.findChild<QPushButton *>(QStringLiteral("페이지%1").arg(page))->click();
        auto *d = qobject_cast<mix::NasaPageDialog *>(shell::openFormNamed(QStringLiteral("nasa_set")));
        EXPECT_TRUE(d);
        return *d;
    }
    // One digest over the layouts in page order: equal values before and after an action mean that
    // no layout file changed.
    QByteArray layoutHashes()
    {
        QCryptographicHash h(QCryptographicHash::Sha1);
        for (int page = 1; page <= mix::kNasaPages; ++page) {
            QFile f(program->path(QStringLiteral("print/NASATEST%1.json").arg(page)));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            h.addData(f.readAll());
        }
        return h.result();
    }
    // The worked document with its batches generated and its report texts built.
    mix::NasatestForm &workedDocument()
    {
        addDocument(design());
        mix::NasatestForm &f = open();
        // The batches have to exist before the texts are built, because the texts are computed
        // from them.
        child<QPushButton>(QStringLiteral("배치생성"))->click();
        f.화면계산표시();
        return f;
    }

    QStringList designed;
};

}  // namespace vmz::test
