// A second copy of the program for the single-instance tests: runs dubstart in the folder
// given, printing every box it shows as "box:<text>|"; prints "running" when dubstart
// returned and then waits until its input closes.
#include "shell/prompts.h"
#include "shell/single_instance.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

class PrintingPrompter final : public vmz::shell::Prompter {
public:
    bool askYesNo(const QString &, const QString &text) override
    {
        print(text);
        return true;
    }
    void inform(const QString &, const QString &text, Icon) override { print(text); }

private:
    static void print(const QString &text)
    {
        std::printf("box:%s|\n", text.toUtf8().constData());
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1])))
        return 2;
    vmz::shell::setPrompter(std::make_unique<PrintingPrompter>());
    vmz::shell::dubstart();
    std::printf("running\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}
