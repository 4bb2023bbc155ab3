/*
 * Turns a typed folder and file name into a layout path and opens the layout designer on it. The
 * edit button hands both boxes to the path function, which answers with a path, or with an empty
 * string and a reason. The reason is shown to the user; a path goes to a replaceable opener. A
 * refusal comes before anything is created on disk.
 */
#include "printing/ModiPrtWindow.h"

#include "documents/document_prompts.h"
#include "platform/report/LayoutDesigner.h"
#include "platform/report/layout.h"
#include "platform/ui/styled_widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vmz::printing {

QString modiPrtLayoutPath(const QString &programFolder, const QString &folder, const QString &name,
                          QString *refusal)
{
    const auto refuse = [refusal](const QString &why) {
        if (refusal)
            *refusal = why;
        return QString();
    };
    const QString wanted = folder.trimmed().toLower();
    if (wanted != u"print" && wanted != u"print_j" && wanted != u"print_k")
        return refuse(QStringLiteral("수정할 폴더는 print, print_j, print_k 중 하나입니다."));
    // A name is a file of the folder: "../x", "a/b" and "a\\b" name x and b there.
    QString plain = name.trimmed();
    plain.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the last part of the name survives, and the extension is cut after that: "..\Form.JSON"
    // becomes "../Form.JSON", then "Form.JSON", then "Form". A name such as "a/" leaves nothing.
    plain = QFileInfo(plain).fileName();
    if (plain.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive))
        plain.chop(5);
    // Tested after the extension is cut, since ".json" and "...json" only then turn out to be
    // empty or "..".
    if (plain.isEmpty() || plain == u"." || plain == u"..")
        return refuse(QStringLiteral("수정할 파일이름을 입력하십시오."));
    const QString dir = QDir(programFolder).filePath(wanted);
    const QString found = report::findLayoutFile(dir, plain);
    return found.isEmpty() ? QDir(dir).filePath(plain + QStringLiteral(".json")) : found;
}

// The reference leads to one static function, so assigning to it replaces the opener for every
// later call in the process.
std::function<void(const QString &, QWidget *)> &modiPrtDesigner()
{
    static std::function<void(const QString &, QWidget *)> opener = [](const QString &path, QWidget *parent) {
        report::LayoutDesigner designer(parent);
        designer.resize(1200, 1000);
        if (designer.openLayout(path))
            designer.exec();
    };
    return opener;
}

ModiPrtWindow::ModiPrtWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("modi_prt"));
    setWindowTitle(QStringLiteral("프린트양식수정"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new ui::StyledLabel(QStringLiteral("수정할파일이름"), this), 0, 0);
    file_ = new ui::StyledTextBox(this);
    file_->setObjectName(QStringLiteral("파일이름"));
    grid->addWidget(file_, 0, 1);
    grid->addWidget(new ui::StyledLabel(QStringLiteral("수정할폴더이름"), this), 1, 0);
    folder_ = new ui::StyledTextBox(this);
    folder_->setObjectName(QStringLiteral("폴더이름"));
    folder_->setText(QStringLiteral("print"));
    grid->addWidget(folder_, 1, 1);
    grid->addWidget(new ui::StyledLabel(QStringLiteral("printmkprint,jprint"), this), 1, 2);

    auto *buttons = new QHBoxLayout;
    auto *edit = new ui::StyledButton(QStringLiteral("양식수정"), this);
    edit->setObjectName(QStringLiteral("양식수정"));
    connect(edit, &QPushButton::clicked, this, [this] { editLayout(); });
    auto *end = new ui::StyledButton(QStringLiteral("수정종료"), this);
    end->setObjectName(QStringLiteral("수정종료"));
    connect(end, &QPushButton::clicked, this, [this] { close(); });
    buttons->addWidget(edit);
    buttons->addWidget(end);
    grid->addLayout(buttons, 2, 0, 1, 3);
}

void ModiPrtWindow::editLayout()
{
    QString refusal;
    const QString path = modiPrtLayoutPath(QDir::currentPath(), folder_->text(), file_->text(), &refusal);
    if (path.isEmpty()) {
        documents::documentPrompter().inform(this, windowTitle(), refusal);
        return;
    }
    // Runs only for an accepted path, so the folder made here is one of the three layout folders;
    // a new layout then has a place to be saved in.
    QDir().mkpath(QFileInfo(path).absolutePath());
    modiPrtDesigner()(path, this);
}

}  // namespace vmz::printing
