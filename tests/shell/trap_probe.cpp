// A program with the real TrappingApplication whose timer handler throws. It prints what
// the trap asks and what the close does, so that a test can watch the trap from outside.
// Argument: "yes" or "no", the answer to the trap's box.
#include "shell/app_error.h"
#include "shell/close_steps.h"
#include "shell/error_trap.h"
#include "shell/prompts.h"
#include "shell/trapping_application.h"

#include "platform/text/utf8_locale.h"

#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

class AnsweringPrompter : public vmz::shell::Prompter {
public:
    explicit AnsweringPrompter(bool yes) : yes_(yes) {}
    bool askYesNo(const QString &title, const QString &text) override
    {
        std::printf("ASK %s|%s\n", qPrintable(title), qPrintable(QString(text).replace('\n', '|')));
        std::fflush(stdout);
        return yes_;
    }
    void inform(const QString &, const QString &, Icon) override {}

private:
    bool yes_;
};

}  // namespace

int main(int argc, char **argv)
{
    vmz::text::ensureUtf8Locale();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool yes = argc > 1 && std::strcmp(argv[1], "yes") == 0;
    vmz::shell::TrappingApplication app(argc, argv);
    vmz::shell::setPrompter(std::make_unique<AnsweringPrompter>(yes));
    vmz::shell::installErrorTrap();
    vmz::shell::addCloseStep(QStringLiteral("probe"), [] {
        std::printf("CLOSED\n");
        std::fflush(stdout);
    });

    QObject worker;
    worker.setObjectName(QStringLiteral("probe_worker"));
    QTimer::singleShot(0, &worker, [] {
        throw vmz::shell::AppError(1098, QStringLiteral("처리 중 오류"));
    });
    QTimer::singleShot(50, &worker, [] {
        std::printf("NEXT\n");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return QCoreApplication::exec();
}
