#pragma once

#include "platform/store/store.h"
#include "shell/close_steps.h"
#include "shell/error_trap.h"
#include "shell/prompts.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace vmz::test {

// Answers every box Yes and remembers what was shown, in order.
class RecordingPrompter final : public shell::Prompter {
public:
    struct Box {
        QString title;
        QString text;
    };
    explicit RecordingPrompter(std::vector<Box> *boxes) : boxes_(boxes) {}
    bool askYesNo(const QString &title, const QString &text) override
    {
        boxes_->push_back({title, text});
        return true;
    }
    void inform(const QString &title, const QString &text, Icon) override { boxes_->push_back({title, text}); }

private:
    std::vector<Box> *boxes_;
};

// A program folder prog/ (the current folder, in test mode) beside its shared data folder
// sever_data/, the global state fresh, the boxes recorded, the error trap installed.
class ShellFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousFolder_ = QDir::currentPath();
        QDir(root_.path()).mkpath(QStringLiteral("prog"));
        QDir(root_.path()).mkpath(QStringLiteral("sever_data"));
        ASSERT_TRUE(QDir::setCurrent(prog()));
        touch(QStringLiteral("test.txt"));
        shell::pv().reset();
        shell::pv().sha_d = "../sever_data";
        shell::setPrompter(std::make_unique<RecordingPrompter>(&boxes_));
        shell::setProgramEnder([](int) {});
        shell::installErrorTrap();
    }

    void TearDown() override
    {
        shell::closeSession();
        shell::clearCloseSteps();
        shell::uninstallErrorTrap();
        shell::setProgramEnder(nullptr);
        shell::setPrompter(nullptr);
        QDir::setCurrent(previousFolder_);
    }

    QString prog() const { return root_.file(QStringLiteral("prog")); }
    QString data() const { return root_.file(QStringLiteral("sever_data")); }
    void touch(const QString &file)
    {
        QFile f(QDir(prog()).filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    bool exists(const QString &pathInRoot) const { return QFile::exists(root_.file(pathInRoot)); }

    // Texts of the boxes shown so far.
    QStringList shownTexts() const
    {
        QStringList out;
        for (const auto &b : boxes_)
            out << b.text;
        return out;
    }

    TempFolder root_;
    std::vector<RecordingPrompter::Box> boxes_;

private:
    QString previousFolder_;
};

}  // namespace vmz::test
