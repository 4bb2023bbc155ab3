#pragma once

#include "shell/prompts.h"
#include "test_support.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <ostream>

// Lets failure messages take Qt texts (`<< text`).
inline std::ostream &operator<<(std::ostream &os, const QString &s)
{
    return os << s.toStdString();
}

namespace vmz::test {

// A fresh program folder that is the current folder while the fixture lives.
class ProgramFolderScope {
public:
    ProgramFolderScope() : previous_(QDir::currentPath())
    {
        EXPECT_TRUE(QDir::setCurrent(folder_.path()));
    }
    ~ProgramFolderScope() { QDir::setCurrent(previous_); }
    ProgramFolderScope(const ProgramFolderScope &) = delete;
    ProgramFolderScope &operator=(const ProgramFolderScope &) = delete;

    QString path() const { return folder_.path(); }
    QString file(const QString &name) const { return folder_.file(name); }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    void remove(const QString &name) const { QFile::remove(file(name)); }
    void makeFolder(const QString &name) const { QDir(path()).mkpath(name); }

private:
    QString previous_;
    TempFolder folder_;
};

// Answers the program's message boxes offscreen and keeps what they said.
class RecordingPrompter : public shell::Prompter {
public:
    struct Shown {
        QString kind;  // "ask" or "inform"
        QString title;
        QString text;
    };

    // Answers given to askYesNo in turn; Yes once they run out.
    std::deque<bool> answers;
    std::vector<Shown> shown;

    bool askYesNo(const QString &title, const QString &text) override
    {
        shown.push_back({QStringLiteral("ask"), title, text});
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void inform(const QString &title, const QString &text, Icon) override
    {
        shown.push_back({QStringLiteral("inform"), title, text});
    }
};

// Installs a RecordingPrompter for the fixture's life.
class PrompterScope {
public:
    PrompterScope()
    {
        auto p = std::make_unique<RecordingPrompter>();
        prompter_ = p.get();
        previous_ = shell::setPrompter(std::move(p));
    }
    ~PrompterScope() { shell::setPrompter(std::move(previous_)); }
    PrompterScope(const PrompterScope &) = delete;
    PrompterScope &operator=(const PrompterScope &) = delete;

    RecordingPrompter &operator*() const { return *prompter_; }
    RecordingPrompter *operator->() const { return prompter_; }

private:
    RecordingPrompter *prompter_;
    std::unique_ptr<shell::Prompter> previous_;
};

}  // namespace vmz::test
