// A workstation for the two-workstations test: the program's own start-up in the current
// (program) folder, without the plant servers and the update check, which this machine does
// not have. Instead of the main window it opens "잔골재 입도시험" (newgr5) by name, as a
// launcher does, and works in it as a tester would:
//
//   workstation N TAG TOTAL
//
// prints "ready" once the form is open and waits for a line on its input (so that two
// workstations start their work together); then makes N documents with "입력", types into
// each the mass TAG*100 + i (i = 1..N) of the first sieve and saves it, printing
// "made <docuno> <mass>" for each; then waits, with the form open, until its grid shows
// TOTAL documents (the other workstation's among them), prints "saw <rows>" and closes.
// Every box the program shows is printed as "box: <text>" and makes the exit code 1.
// N = 0 makes one document and closes at once (it fills a new data folder).
#include "aggregate/aggregate_forms.h"
#include "documents/TestForm.h"
#include "documents/document_prompts.h"
#include "printing/print_dispatch.h"
#include "shell/application.h"
#include "shell/form_registry.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/startup.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

using namespace vmz;

namespace {

int boxes = 0;

void tell(const QString &title, const QString &text)
{
    ++boxes;
    std::printf("box: %s: %s\n", qPrintable(title), qPrintable(QString(text).replace(QLatin1Char('\n'), u' ')));
    std::fflush(stdout);
}

class PrintingPrompter final : public shell::Prompter {
public:
    bool askYesNo(const QString &title, const QString &text) override
    {
        tell(title, text);
        return true;
    }
    void inform(const QString &title, const QString &text, Icon) override { tell(title, text); }
};

class PrintingDocumentPrompter final : public documents::DocumentPrompter {
public:
    documents::Answer ask(QWidget *, const QString &title, const QString &text, documents::Answer) override
    {
        tell(title, text);
        return documents::Answer::No;
    }
    void inform(QWidget *, const QString &title, const QString &text) override { tell(title, text); }
};

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void type(documents::TestForm &form, const QString &box, const QString &text)
{
    auto *edit = form.findChild<QLineEdit *>(box);
    if (!edit) {
        tell(QStringLiteral("workstation"), QStringLiteral("no box ") + box);
        return;
    }
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

int work(int count, int tag, int total)
{
    const shell::FormInfo *info = shell::findForm(QStringLiteral("newgr5"));
    if (!info || !info->factory) {
        tell(QStringLiteral("workstation"), QStringLiteral("newgr5 is not registered"));
        return 1;
    }
    std::unique_ptr<QWidget> widget(info->factory(nullptr));
    auto *form = dynamic_cast<documents::TestForm *>(widget.get());
    if (!form) {
        tell(QStringLiteral("workstation"), QStringLiteral("newgr5 did not open"));
        return 1;
    }
    form->show();
    auto *add = form->findChild<QPushButton *>(QStringLiteral("입력"));
    if (!add) {
        tell(QStringLiteral("workstation"), QStringLiteral("no button 입력"));
        return 1;
    }
    if (count == 0) {
        add->click();
        form->close();
        return boxes == 0 ? 0 : 1;
    }

    say(QStringLiteral("ready"));
    std::string go;
    std::getline(std::cin, go);

    for (int i = 1; i <= count; ++i) {
        const qint64 before = form->table().recno();
        add->click();
        if (form->table().recno() == before)
            tell(QStringLiteral("workstation"), QStringLiteral("입력 made no document"));
        const QString mass = QString::number(tag * 100 + i);
        type(*form, QStringLiteral("남은량1"), mass);
        form->s_save();
        say(QStringLiteral("made %1 %2").arg(form->table().text(u"docuno").trimmed(), mass));
    }

    // The other workstation's documents come in through the form's own watch of the table.
    for (int waited = 0; waited < 30000 && form->grid()->model()->rowCount() < total; waited += 50)
        QTest::qWait(50);
    say(QStringLiteral("saw %1").arg(form->grid()->model()->rowCount()));
    form->close();
    return boxes == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 0;
    const int tag = argc > 2 ? std::atoi(argv[2]) : 1;
    const int total = argc > 3 ? std::atoi(argv[3]) : 0;
    shell::setPrompter(std::make_unique<PrintingPrompter>());
    PrintingDocumentPrompter documentBoxes;
    documents::ScopedDocumentPrompter scoped(&documentBoxes);
    printing::installPrinting();
    aggregate::installAggregateForms();
    shell::StartupCalls calls = shell::defaultStartupCalls();
    calls.updateCheck = {};
    calls.serverConnections = {};
    int code = 1;
    calls.mainWindow = [&] {
        code = work(count, tag, total);
        return code;
    };
    const int ended = shell::runApplication(argc, argv, calls);
    return ended != 0 ? ended : code;
}
