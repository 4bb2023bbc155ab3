#pragma once

// A program folder for the physical-property test forms (unit volume mass, particle shape,
// correction factor): the masters, the print settings, ZNQC_KDBF with the shipped water-
// density seed and the report layouts, a prompter that records what the form tells, and
// the steps a user takes on a form (typing into a box and leaving it, clicking a label).
#include "../printing/printing_test_util.h"
#include "documents/TestForm.h"
#include "documents/document_prompts.h"
#include "modal_driver.h"
#include "newgr5_fixture.h"
#include "printing/print_dispatch.h"
#include "shell/pub_var.h"
#include "test_support.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace vmz::aggregate::test {

using RecordingPrompter = TellingPrompter;

// Runs `drive` on the next modal dialog once it is up.
using vmz::test::whenModal;

class PropertyFormTest : public ::testing::Test {
protected:
    PropertyFormTest() : fx(folder.path())
    {
        QDir().mkpath(folder.file(QStringLiteral("seed")));
        EXPECT_TRUE(QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/seed/water_density.json"),
                                folder.file(QStringLiteral("seed/water_density.json"))));
    }
    ~PropertyFormTest() override { form.reset(); }

    // Appends a document to `table` of ZNQC_KDBF with these field values.
    void addRow(const QString &table, const QList<QPair<QString, QVariant>> &values)
    {
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, fx.kdbf(), table, QStringLiteral("fixture_rows"));
        c.append();
        for (const auto &[field, value] : values)
            c.setValue(field, value);
        s.close(30);
    }

    // Deletes every row of `table` of ZNQC_KDBF.
    void clearTable(const QString &table)
    {
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, fx.kdbf(), table, QStringLiteral("fixture_rows"));
        c.first();
        while (c.onRow())
            c.remove();
        s.close(30);
    }

    template <class Form, class... Args> Form &openForm(Args &&...args)
    {
        form = std::make_unique<Form>(std::forward<Args>(args)..., shell::session());
        form->open();
        form->show();
        return static_cast<Form &>(*form);
    }
    void closeForm()
    {
        if (form)
            form->close();
        form.reset();
    }

    // A bound box of the form, else a box of one of its pickers.
    QLineEdit *edit(const QString &name) const
    {
        if (auto *bound = qobject_cast<QLineEdit *>(form->box(name)))
            return bound;
        return form->findChild<QLineEdit *>(name);
    }
    QString shown(const QString &name) const
    {
        QLineEdit *e = edit(name);
        return e ? e->text() : QStringLiteral("<no box %1>").arg(name);
    }
    QString labelText(const QString &name) const
    {
        auto *l = form->findChild<QLabel *>(name);
        return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
    }
    // The user types into a box and leaves it (Enter, as leaving it does).
    void type(const QString &box, const QString &text) const
    {
        QLineEdit *e = edit(box);
        ASSERT_NE(e, nullptr) << box.toStdString();
        e->setFocus();
        e->selectAll();
        bool ascii = true;
        for (QChar ch : text)
            ascii = ascii && ch.unicode() < 128;
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else if (ascii)
            QTest::keyClicks(e, text);
        else
            e->insert(text);  // Korean arrives through the input method, not as key codes
        QTest::keyClick(e, Qt::Key_Return);
    }
    QVariant stored(const QString &table, const QString &field, const QString &docuno) const
    {
        const auto rows =
            shell::session().fetch(QStringLiteral("SELECT %1 FROM %2 WHERE docuno = ?").arg(field, table), {docuno}).rows;
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }
    int errorLogs() const { return int(QDir(folder.file(QStringLiteral("edbf"))).entryList(QDir::Files).size()); }

    // The certificate of the form's current document through the quick print, as text
    // without blanks (the extraction does not keep the blanks inside words).
    QString printedCertificate(const QString &layout)
    {
        QDir().mkpath(folder.file(QStringLiteral("print")));
        QFile::copy(QStringLiteral(VMZ_SOURCE_DIR "/data/print/") + layout,
                    folder.file(QStringLiteral("print/") + layout));
        printing::installPrinting();
        printing::testing::CapturingOutput output;
        form->findChild<QPushButton *>(QStringLiteral("Qprint"))->click();
        EXPECT_EQ(output.runs.size(), 1u) << output.messages.join(QLatin1Char('\n')).toStdString();
        if (output.runs.empty())
            return {};
        QString text = printing::testing::pdfText(
            printing::testing::writeRuns(output.runs, folder.file(QStringLiteral("certificate.pdf"))));
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        return text;
    }
    static QString dense(const char *text)
    {
        QString s = QString::fromUtf8(text);
        s.remove(QLatin1Char(' '));
        return s;
    }

    vmz::test::TempFolder folder;
    aggregate::test::Newgr5Folder fx;
    RecordingPrompter prompter;
    documents::ScopedDocumentPrompter scoped{&prompter};
    std::unique_ptr<documents::TestForm> form;
};

}  // namespace vmz::aggregate::test
