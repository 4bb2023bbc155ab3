#include "shell/calc_log_page.h"

#include "platform/text/cp949.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/ribbon_settings.h"
#include "shell/status_panels.h"
#include "shell/app_error.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace vmz::shell {

QString calcLogFile()
{
    const QString folder = ui::RibbonSettings::instance()->programFolder();
    return QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(QStringLiteral("tdbf/gaesan.txt"));
}

CalcLogPage::CalcLogPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("시방계산에러확인"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(6, 6, 6, 6);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("edit1"));
    box->addWidget(text_);
    ui::setFormMethod(this, QStringLiteral("refresh"), [this] { reload(); });  // hosts after a run
    reload();
}

void CalcLogPage::reload()
{
    QFile file(calcLogFile());
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly))
            throw AppError(error_number::kFileAccess,
                           QStringLiteral("계산 기록 파일을 만들 수 없습니다: %1").arg(file.fileName()));
        file.close();
    }
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(error_number::kFileAccess,
                       QStringLiteral("계산 기록 파일을 읽을 수 없습니다: %1").arg(file.fileName()));
    text_->setPlainText(text::fromCp949(file.readAll()));
}

void CalcLogPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintStyleGradient(painter, rect());
}

void registerCalcLogPage()
{
    if (!ui::RibbonPageRegistry::has(QStringLiteral("시방계산에러확인")))
        ui::RibbonPageRegistry::registerClass(QStringLiteral("시방계산에러확인"),
                                              [](QWidget *parent) { return new CalcLogPage(parent); });
}

}  // namespace vmz::shell
