#include "platform/ui/classic_style.h"

#include "platform/ui/pictures.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

namespace vmz::ui {

namespace {

const QString kFamily = QStringLiteral("Arial");
const QString kIcon = QStringLiteral("bmpico/note14.ico");
constexpr int kButtonPicture = 16;

void arial(QWidget *w)
{
    QFont f = w->font();
    f.setFamily(kFamily);
    w->setFont(f);
}

void arialGrid(QTableView *grid)
{
    arial(grid);
    arial(grid->horizontalHeader());
}

QString pictureOf(const QWidget *w)
{
    return w->property(kPictureProperty).toString();
}

void setButtonPicture(QAbstractButton *b, const QString &file)
{
    b->setProperty(kPictureProperty, file);
    b->setIcon(QIcon(picture(file, kButtonPicture, b->text().trimmed())));
}

void setImagePicture(QLabel *image, const QString &file)
{
    image->setProperty(kPictureProperty, file);
    const int side = qMax(16, qMin(image->width(), image->height()));
    image->setPixmap(picture(file, side, QStringLiteral("?")));
}

void stylePage(QWidget *page)
{
    for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *grid = qobject_cast<QTableView *>(w))
            arialGrid(grid);
        else if (auto *label = qobject_cast<QLabel *>(w); label && !label->property(kPictureProperty).isValid())
            arial(label);
    }
}

}  // namespace

QString classicButtonPicture(const QString &caption, const QString &picturePath)
{
    static const QList<QPair<QString, QString>> byCaption = {
        {QStringLiteral("참고자료"), QStringLiteral("bmpico/note14.ico")},
        {QStringLiteral("입력"), QStringLiteral("bmpico/app1.ico")},
        {QStringLiteral("저장"), QStringLiteral("bmpico/save.bmp")},
        {QStringLiteral("인쇄"), QStringLiteral("bmpico/wzprint.bmp")},
        {QStringLiteral("삭제"), QStringLiteral("bmpico/del.bmp")},
        {QStringLiteral("결제"), QStringLiteral("bmpico/info.ico")},
        {QStringLiteral("종료"), QStringLiteral("bmpico/exit.ico")},
    };
    for (const auto &[prefix, file] : byCaption)
        if (caption.startsWith(prefix))
            return file;
    for (const char *name : {"wztop.bmp", "wzback.bmp", "wznext.bmp", "wzend.bmp"})
        if (picturePath.contains(QLatin1String(name), Qt::CaseSensitive))
            return QStringLiteral("bmpico/") + QLatin1String(name);
    return {};
}

QString classicImagePicture(const QString &picturePath)
{
    if (picturePath.contains(QStringLiteral("maker_logo")))
        return QStringLiteral("bmpico/maker_logo.gif");
    if (picturePath.contains(QStringLiteral("배합설계자료입력1")))
        return QStringLiteral("bmpico/배합설계자료입력1_메뉴얼.jpg");
    return {};
}

void text_backcol(QWidget *form)
{
    if (!form)
        return;
    form->setWindowIcon(QIcon(picture(kIcon, 32, QStringLiteral("N"))));
    for (QWidget *w : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *check = qobject_cast<QCheckBox *>(w)) {
            arial(check);
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            arial(button);
            const QString file = classicButtonPicture(button->text(), pictureOf(button));
            if (!file.isEmpty())
                setButtonPicture(button, file);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->property(kPictureProperty).isValid()) {
                const QString file = classicImagePicture(pictureOf(label));
                if (!file.isEmpty())
                    setImagePicture(label, file);
            } else {
                arial(label);
            }
        } else if (auto *box = qobject_cast<QLineEdit *>(w)) {
            arial(box);
            box->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(255, 255, 255); "
                                              "border: 1px solid rgb(64, 128, 128); }"));
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            arial(combo);
        } else if (auto *grid = qobject_cast<QTableView *>(w)) {
            arialGrid(grid);
        } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            arial(tabs->tabBar());
            for (int i = 0; i < qMin(tabs->count(), 9); ++i)
                stylePage(tabs->widget(i));
        }
    }
}

}  // namespace vmz::ui
