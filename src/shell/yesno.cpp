#include "shell/yesno.h"

#include "platform/text/cp949.h"
#include "platform/text/number_text.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace vmz::shell {

QStringList parseOptionList(const QString &list)
{
    const qsizetype comma1 = list.indexOf(QLatin1Char(','));
    const qsizetype comma2 = comma1 < 0 ? -1 : list.indexOf(QLatin1Char(','), comma1 + 1);
    if (comma2 < 0)
        return {};
    const int count = static_cast<int>(text::leadingNumber(list.left(comma1)));
    const int width = static_cast<int>(text::leadingNumber(list.mid(comma1 + 1, comma2 - comma1 - 1)));
    const QString options = list.mid(comma2 + 1);
    QStringList out;
    if (width < 1)
        return out;
    const int bytes = text::cp949Length(options);
    for (int i = 0; i < count && (i + 1) * width <= bytes; ++i)
        out << text::midBytes(options, 1 + i * width, width);
    return out;
}

YesNoDialog::YesNoDialog(const QString &message, const QStringList &options, int first, QWidget *parent)
    : QDialog(parent), options_(options)
{
    setObjectName(QStringLiteral("yesno"));
    setModal(true);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto *box = new QVBoxLayout(this);
    auto *text = new QLabel(message.size() >= 2 ? message.mid(1, message.size() - 2) : QString(), this);
    text->setObjectName(QStringLiteral("message"));
    text->setFont(fixed);
    text->setAlignment(Qt::AlignCenter);
    box->addWidget(text);
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < options_.size(); ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("option%1").arg(i + 1));
        label->setFont(fixed);
        label->installEventFilter(this);
        labels_ << label;
        row->addWidget(label);
        row->addStretch();
    }
    box->addLayout(row);
    choose(first >= 1 && first <= options_.size() ? first : 1);
}

QString YesNoDialog::shownOption(int number) const
{
    const QString option = options_.value(number - 1);
    if (number == choice_)
        return option;
    return QLatin1Char(' ') + text::midBytes(option, 3, text::cp949Length(option) - 2) + QLatin1Char(' ');
}

void YesNoDialog::choose(int choice)
{
    choice_ = choice;
    for (int i = 0; i < labels_.size(); ++i) {
        labels_[i]->setText(shownOption(i + 1));
        labels_[i]->setStyleSheet(i + 1 == choice_ ? QStringLiteral("background: palette(highlight); color: palette(highlighted-text);")
                                                   : QString());
    }
}

void YesNoDialog::keyPressEvent(QKeyEvent *event)
{
    const int n = static_cast<int>(options_.size());
    switch (event->key()) {
    case Qt::Key_Left:
        choose(choice_ == 1 ? n : choice_ - 1);
        break;
    case Qt::Key_Right:
        choose(choice_ == n ? 1 : choice_ + 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done(choice_);
        break;
    case Qt::Key_Escape:
        choice_ = 0;
        done(0);
        break;
    default:
        break;
    }
    event->accept();
}

void YesNoDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        choice_ = 0;
        done(0);
    }
    event->accept();
}

bool YesNoDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton) {
            const int number = static_cast<int>(labels_.indexOf(static_cast<QLabel *>(watched))) + 1;
            if (number > 0) {
                choose(number);
                done(number);
                return true;
            }
        }
        if (press->button() == Qt::RightButton) {
            choice_ = 0;
            done(0);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int yesno(const QString &message, const QString &optionList, int first, int row, QWidget *parent)
{
    Q_UNUSED(row);
    const QStringList options = parseOptionList(optionList);
    if (options.isEmpty())
        return 0;
    YesNoDialog dialog(message, options, first, parent);
    dialog.exec();
    return dialog.choice();
}

}  // namespace vmz::shell
