#pragma once

// A program folder with the databases the sieve analyses open on (masters in slots 2 to 5,
// JONG in slot 4, the print settings in slot 40, NEWGR5 and NEWGR25 in ZNQC_KDBF), over the
// run's session, with the form `newgr5` or `newgr25` opened on it. Shared by the form tests
// and the screenshot program.
#include "aggregate/BlendForm.h"
#include "aggregate/Newgr25Form.h"
#include "aggregate/Newgr5Form.h"
#include "documents/document_prompts.h"
#include "platform/store/store.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/tables/start_tables.h"
#include "program_folder.h"
#include "recording_prompter.h"
#include "report_capture.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <memory>
#include <utility>

namespace vmz::aggregate::test {

// Records what the form tells the tester instead of showing a box (in `told`); every
// question is answered with `answer`.
class TellingPrompter final : public vmz::test::RecordingPrompter {
public:
    TellingPrompter() : RecordingPrompter(documents::Answer::No) {}
    QStringList &told = messages;
};

// The text of a PDF file as pdftotext reads it, pages apart by form feeds.
using vmz::test::pdfText;

// Limits (upper, lower) of the seven fine sieves.
using FineLimits = std::array<std::pair<double, double>, 7>;

// Limits (upper, lower) of the nine coarse sieves and the pan.
using CoarseLimits = std::array<std::pair<double, double>, 10>;
// Masses of the nine coarse sieves and the pan.
using CoarseMasses = std::array<double, 10>;

// The usual band of a natural sand.
inline constexpr FineLimits kSandBand{{{100, 100}, {100, 95}, {100, 80}, {85, 50}, {60, 25}, {30, 10}, {10, 2}}};

class Newgr5Folder : public vmz::test::ProgramFolder {
public:
    explicit Newgr5Folder(const QString &folder) : ProgramFolder(folder)
    {
        ensureNewgr5Table(*kdbf_);
        ensureNewgr25Table(*kdbf_);
    }

    ~Newgr5Folder()
    {
        form.reset();
    }

    Newgr5Folder(const Newgr5Folder &) = delete;
    Newgr5Folder &operator=(const Newgr5Folder &) = delete;

    // A specification row of JONG, committed. Position 8 (the pan row) gets 0.
    void addSpec(const QString &code, const QString &name, const FineLimits &limits) { addJong(code, name, limits); }

    // A coarse specification row of JONG (all ten limit pairs), committed.
    void addCoarseSpec(const QString &code, const QString &name, const CoarseLimits &limits)
    {
        addJong(code, name, limits);
    }

    // A stored NEWGR25 document.
    void addCoarseDocument(const QString &docuno, const QString &jCode, const QString &agg, const CoarseMasses &masses)
    {
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, *kdbf_, QStringLiteral("NEWGR25"), QStringLiteral("fixture_newgr25"));
        c.append();
        c.setValue(u"docuno", docuno);
        c.setValue(u"j_code", jCode);
        c.setValue(u"agg", agg);
        c.setValue(u"nap", QStringLiteral("한빛건설"));
        c.setValue(u"lot", QStringLiteral("500 m3"));
        c.setValue(u"man", QStringLiteral("김시험"));
        for (int i = 0; i < 10; ++i)
            c.setValue(QStringLiteral("JR%1").arg(i + 1), masses[size_t(i)]);
        s.close(30);
    }

    // A stored blend document of `table` (HAPSUNG or HAPSUN25): masses JR… and JAN… (the
    // last the pan) and the shares.
    void addBlendDocument(const QString &table, const QString &docuno, const QString &jCode, const QString &agg,
                          const QList<double> &first, const QList<double> &second, double bi, double bi1)
    {
        SieveFamilyForm::ensureTable(*kdbf_, table == QStringLiteral("HAPSUNG") ? hapsungTableDef() : hapsun25TableDef());
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, *kdbf_, table, QStringLiteral("fixture_blend"));
        c.append();
        c.setValue(u"docuno", docuno);
        c.setValue(u"j_code", jCode);
        c.setValue(u"agg", agg);
        c.setValue(u"nap", QStringLiteral("한빛건설"));
        c.setValue(u"lot", QStringLiteral("300 m3"));
        for (int i = 0; i < first.size(); ++i)
            c.setValue(QStringLiteral("JR%1").arg(i + 1), first[i]);
        for (int i = 0; i < second.size(); ++i)
            c.setValue(QStringLiteral("JAN%1").arg(i + 1), second[i]);
        c.setValue(u"BI", bi);
        c.setValue(u"BI1", bi1);
        s.close(30);
    }

    // A stored NEWGR5 document.
    void addDocument(const QString &docuno, const QString &jCode, const QString &agg,
                     const std::array<double, 8> &masses, const QString &nap = QStringLiteral("한빛건설"))
    {
        store::Session &s = shell::session();
        store::Cursor &c = s.open(30, *kdbf_, QStringLiteral("NEWGR5"), QStringLiteral("fixture_newgr5"));
        c.append();
        c.setValue(u"docuno", docuno);
        c.setValue(u"j_code", jCode);
        c.setValue(u"agg", agg);
        c.setValue(u"nap", nap);
        c.setValue(u"lot", QStringLiteral("300 m3"));
        c.setValue(u"sanji", QStringLiteral("남한강 야적장"));
        c.setValue(u"man", QStringLiteral("김시험"));
        c.setValue(u"m_code", QStringLiteral("001"));
        c.setValue(u"hman", QStringLiteral("박확인"));
        c.setValue(u"h_code", QStringLiteral("002"));
        c.setValue(u"cman", QStringLiteral("이채취"));
        c.setValue(u"c_code", QStringLiteral("003"));
        for (int i = 0; i < 8; ++i)
            c.setValue(QStringLiteral("jr%1").arg(i + 1), masses[size_t(i)]);
        s.close(30);
    }

    Newgr5Form &openForm() { return open<Newgr5Form>(); }
    Newgr25Form &openCoarseForm() { return open<Newgr25Form>(); }

    template <class Form, class... Args>
    Form &open(Args... args)
    {
        auto *made = new Form(args..., shell::session());
        form.reset(made);
        made->open();
        made->show();
        return *made;
    }

    QLineEdit *edit(const QString &name) const { return form->findChild<QLineEdit *>(name); }
    QString shown(const QString &name) const
    {
        QLineEdit *e = edit(name);
        return e ? e->text() : QStringLiteral("<no box %1>").arg(name);
    }

    // The user types into a box and leaves it (Enter, as a focus change would).
    void type(const QString &box, const QString &text) const
    {
        QLineEdit *e = edit(box);
        if (!e)
            return;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }

    // A stored value of the document, as another workstation reads it.
    QVariant stored(const QString &docuno, const QString &field, const QString &table = QStringLiteral("NEWGR5")) const
    {
        const auto rows = shell::session()
                              .fetch(QStringLiteral("SELECT %1 FROM %2 WHERE docuno = ?").arg(field, table), {docuno})
                              .rows;
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }
    QVariant storedSpec(const QString &code, const QString &field) const
    {
        const auto rows =
            shell::session().fetch(QStringLiteral("SELECT %1 FROM JONG WHERE code = ?").arg(field), {code}).rows;
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }

    std::unique_ptr<documents::TestForm> form;

private:
    // A row of JONG with the limits SA/HA 1 to N, committed.
    template <size_t N>
    static void addJong(const QString &code, const QString &name, const std::array<std::pair<double, double>, N> &limits)
    {
        store::Cursor &jong = shell::session().slot(4);
        jong.append();
        jong.setValue(u"code", code);
        jong.setValue(u"name", name);
        for (size_t i = 0; i < N; ++i) {
            jong.setValue(QStringLiteral("SA%1").arg(i + 1), limits[i].first);
            jong.setValue(QStringLiteral("HA%1").arg(i + 1), limits[i].second);
        }
        jong.commit();
    }
};

}  // namespace vmz::aggregate::test
