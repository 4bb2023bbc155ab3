#include "shell/style_page.h"

#include "platform/ui/message_box.h"
#include "platform/ui/pictures.h"
#include "platform/ui/ribbon_bar.h"
#include "platform/ui/ribbon_settings.h"
#include "platform/ui/title_bar.h"
#include "shell/MainWindow.h"
#include "shell/installation.h"
#include "shell/pub_var.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

Q_LOGGING_CATEGORY(lcStyle, "vmz.shell.style")

namespace vmz::shell {

namespace {

const QString kLibraryName = QStringLiteral("레미콘 품질관리 리본 스타일 1.0");

MainWindow *mainOf(QWidget *w)
{
    return w ? qobject_cast<MainWindow *>(w->window()) : nullptr;
}

QToolButton *pageButton(QWidget *page, const QString &name, const QString &text, const QString &tipTitle,
                        const QString &tip)
{
    auto *b = new QToolButton(page);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(tipTitle + u'\n' + tip);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(26);
    return b;
}

void fillStyleFiles(QComboBox *select)
{
    select->clear();
    const QDir dir(ui::RibbonSettings::instance()->stylesFolder());
    for (const QFileInfo &f : dir.entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
        select->addItem(f.completeBaseName(), f.absoluteFilePath());
}

// The information box of the group's corner button; it closes itself after 10 seconds.
void showLibraryInfo(QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Information, kLibraryName, kLibraryName, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("libraryInfo"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    auto *timer = new QTimer(box);
    timer->setObjectName(QStringLiteral("autoClose"));
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, box, &QMessageBox::close);
    timer->start(10000);
    box->open();
}

QWidget *createDesignerTab(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("designertab"));
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(6, 4, 6, 4);
    auto *box = new QGroupBox(QStringLiteral("화면 스타일"), page);
    box->setObjectName(QStringLiteral("styleGroup"));
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setSpacing(2);
    QToolButton *preset = pageButton(page, QStringLiteral("defaultStyle"), QStringLiteral("기본 스타일"),
                                     QStringLiteral("기본 스타일"), QStringLiteral("스타일을 기본값으로 되돌립니다"));
    QToolButton *open = pageButton(page, QStringLiteral("open"), QStringLiteral("열기"), QStringLiteral("열기"),
                                   QStringLiteral("스타일 파일을 엽니다"));
    QToolButton *save = pageButton(page, QStringLiteral("save"), QStringLiteral("저장"), QStringLiteral("저장"),
                                   QStringLiteral("스타일 파일을 저장합니다"));
    QToolButton *saveAs = pageButton(page, QStringLiteral("saveAs"), QStringLiteral("다른 이름으로 저장"),
                                     QStringLiteral("다른 이름으로 저장"), QStringLiteral("스타일 파일을 다른 이름으로 저장합니다"));
    saveAs->setEnabled(false);
    saveAs->hide();
    QToolButton *props = pageButton(page, QStringLiteral("styleProperties"), QStringLiteral("스타일 속성"),
                                    QStringLiteral("스타일 속성"),
                                    QStringLiteral("속성 창을 열어 스타일을 바꿉니다"));
    auto *select = new QComboBox(page);
    select->setObjectName(QStringLiteral("selectStyle"));
    select->setMinimumWidth(110);
    auto *corner = new QToolButton(box);
    corner->setObjectName(QStringLiteral("corner"));
    corner->setText(QStringLiteral("↘"));
    corner->setAutoRaise(true);
    grid->addWidget(preset, 0, 0);
    grid->addWidget(open, 0, 1);
    grid->addWidget(save, 0, 2);
    grid->addWidget(props, 1, 0, 1, 2);
    grid->addWidget(select, 1, 2);
    grid->addWidget(corner, 1, 3, Qt::AlignRight | Qt::AlignBottom);
    row->addWidget(box);
    QToolButton *keyboard = pageButton(page, QStringLiteral("keyboard"), QStringLiteral("키보드"),
                                       QStringLiteral("화상키보드가 표시됩니다"), QStringLiteral("클릭:화상키보드 사용"));
    keyboard->setProperty("picture", QStringLiteral("bmpico/postl.ico"));
    keyboard->setIcon(QIcon(ui::picture(QStringLiteral("bmpico/postl.ico"), 32, QStringLiteral("K"))));
    keyboard->setIconSize(QSize(32, 32));
    keyboard->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    keyboard->setMinimumSize(64, 56);
    row->addWidget(keyboard);
    row->addStretch(1);
    fillStyleFiles(select);

    QObject::connect(preset, &QToolButton::clicked, page, [page] {
        if (MainWindow *w = mainOf(page))
            w->presetStyle();
    });
    QObject::connect(open, &QToolButton::clicked, page, [page] {
        MainWindow *w = mainOf(page);
        if (w && !ui::RibbonSettings::instance()->styleFile().isEmpty())
            w->saveChanges();
    });
    QObject::connect(save, &QToolButton::clicked, page, [page] {
        if (MainWindow *w = mainOf(page))
            w->saveStyle();
    });
    QObject::connect(props, &QToolButton::clicked, page, [page] {
        if (MainWindow *w = mainOf(page))
            w->titleBar()->propertiesClicked();
    });
    QObject::connect(select, &QComboBox::activated, page, [page, select](int index) {
        MainWindow *w = mainOf(page);
        const QString file = select->itemData(index).toString();
        if (!w || file.isEmpty() || !ui::RibbonSettings::instance()->loadStyleFile(file))
            return;
        w->rememberStyle();
        w->change(false);
        w->refreshWindow();
    });
    QObject::connect(corner, &QToolButton::clicked, page, [page] { showLibraryInfo(page->window()); });
    QObject::connect(keyboard, &QToolButton::clicked, page, [] { startKeyboard(); });
    return page;
}

// Types `digit` into `target`, the field that had the focus.
void typeDigit(QWidget *target, char digit)
{
    if (!target)
        return;
    const QString text = QString(QLatin1Char(digit));
    const auto key = static_cast<Qt::Key>(Qt::Key_0 + (digit - '0'));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

QWidget *createKeyboardPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("keyboard"));
    auto *row = new QHBoxLayout(page);
    auto *group = new QGroupBox(page);
    auto *keys = new QHBoxLayout(group);
    row->addWidget(group);
    row->addStretch(1);
    for (char digit : {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'}) {
        auto *b = new QToolButton(group);
        b->setObjectName(QStringLiteral("key%1").arg(QLatin1Char(digit)));
        b->setText(QString(QLatin1Char(digit)));
        b->setFocusPolicy(Qt::NoFocus);  // the field keeps the focus
        b->setMinimumSize(32, 32);
        keys->addWidget(b);
        if (digit == '0')
            continue;
        QObject::connect(b, &QToolButton::clicked, page, [page, digit] {
            // The message box takes the focus for a while: the digit goes where it was.
            QPointer<QWidget> target = QApplication::focusWidget();
            if (digit == '1' && qobject_cast<QLineEdit *>(target.data())) {
                auto *work = qobject_cast<QWidget *>(pv().form_name.object());
                QWidget *active = work ? work->focusWidget() : nullptr;
                ui::inform(page, active ? active->objectName() : QString(), QStringLiteral("레미콘 품질관리"));
            }
            typeDigit(target, digit);
        });
    }
    return page;
}

QColor parseColour(const QString &text, bool *ok)
{
    const QStringList parts = text.split(u',');
    *ok = parts.size() == 3;
    int rgb[3] = {0, 0, 0};
    for (int i = 0; *ok && i < 3; ++i) {
        rgb[i] = parts[i].trimmed().toInt(ok);
        *ok = *ok && rgb[i] >= 0 && rgb[i] <= 255;
    }
    return *ok ? QColor(rgb[0], rgb[1], rgb[2]) : QColor();
}

QString colourText(const QColor &c)
{
    return QStringLiteral("%1, %2, %3").arg(c.red()).arg(c.green()).arg(c.blue());
}

}  // namespace

void registerStylePages()
{
    using Reg = ui::RibbonPageRegistry;
    if (!Reg::has(QStringLiteral("designertab")))
        Reg::registerClass(QStringLiteral("designertab"), createDesignerTab);
    if (!Reg::has(QStringLiteral("keyboard")))
        Reg::registerClass(QStringLiteral("keyboard"), createKeyboardPage);
    if (!Reg::has(QStringLiteral("sand")))
        Reg::registerClass(QStringLiteral("sand"), [](QWidget *parent) {
            auto *page = new QWidget(parent);
            page->setObjectName(QStringLiteral("sand"));
            return page;
        });
}

QString putfilex(QWidget *parent, const QString &folder)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("putfilex"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("INI (*.ini)"));
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("이름:"));
    if (QDir(folder).exists())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString stylePictureFile(const QString &styleFile)
{
    const QFileInfo f(styleFile);
    return f.dir().filePath(f.completeBaseName() + QStringLiteral(".jpg"));
}

bool saveStyleAction(MainWindow *window, bool askName)
{
    ui::RibbonSettings *s = ui::RibbonSettings::instance();
    QDir().mkpath(s->stylesFolder());
    const QString file = askName ? putfilex(window, s->stylesFolder()) : s->styleFile();
    if (file.isEmpty())
        return false;
    QFile::remove(file);
    if (!s->saveStyleFile(file)) {
        qCWarning(lcStyle) << "the style file could not be written:" << file;
        return false;
    }
    window->refreshWindow();
    window->resize(900, 668);
    QScreen *scr = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (scr) {
        const QRect area = scr->geometry();
        window->move(area.x() + (area.width() - 900) / 2, area.y() + (area.height() - 668) / 2);
    }
    window->rememberStyle();
    window->change(false);
    if (auto *select = window->findChild<QComboBox *>(QStringLiteral("selectStyle")))
        fillStyleFiles(select);
    // The picture shows the window at its new size.
    if (QLayout *l = window->layout())
        l->activate();
    const QImage shot = window->grab().toImage().scaled(450, 334, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!shot.save(stylePictureFile(file), "JPG"))
        qCWarning(lcStyle) << "the style picture could not be written:" << stylePictureFile(file);
    return true;
}

bool startKeyboard()
{
    const QString program = installation().keyboardProgram.trimmed();
    if (program.isEmpty() || !QProcess::startDetached(program, {})) {
        qCWarning(lcStyle) << "the on-screen keyboard did not start:" << program;
        return false;
    }
    return true;
}

StylePanel::StylePanel(MainWindow *window) : QWidget(window), window_(window)
{
    setObjectName(QStringLiteral("styleProperties"));
    setAutoFillBackground(true);
    auto *form = new QFormLayout(this);
    form->setContentsMargins(8, 6, 8, 6);
    form->setVerticalSpacing(2);
    ui::RibbonSettings *settings = ui::RibbonSettings::instance();
    auto current = [settings] { return settings->style(); };

    auto number = [&](const char *name, const char *label, int lo, int hi, int ui::StyleValues::*member) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QLatin1String(name));
        box->setRange(lo, hi);
        form->addRow(QString::fromUtf8(label), box);
        loaders_.push_back([box, current, member] { box->setValue(current().*member); });
        connect(box, &QSpinBox::valueChanged, this, [this, box, current, member, settings] {
            edited([=] {
                ui::StyleValues v = current();
                v.*member = box->value();
                settings->setStyle(v);
            });
        });
    };
    auto colour = [&](const char *name, const char *label, QColor ui::StyleValues::*member) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        form->addRow(QString::fromUtf8(label), edit);
        loaders_.push_back([edit, current, member] { edit->setText(colourText(current().*member)); });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, current, member, settings] {
            bool ok = false;
            const QColor c = parseColour(edit->text(), &ok);
            if (!ok || c == current().*member) {
                edit->setText(colourText(current().*member));  // not a colour: the setting stays
                return;
            }
            edited([=] {
                ui::StyleValues v = current();
                v.*member = c;
                settings->setStyle(v);
            });
        });
    };
    auto flag = [&](const char *name, const char *label, bool ui::StyleValues::*member) {
        auto *box = new QCheckBox(QString::fromUtf8(label), this);
        box->setObjectName(QLatin1String(name));
        form->addRow(QString(), box);
        loaders_.push_back([box, current, member] { box->setChecked(current().*member); });
        connect(box, &QCheckBox::toggled, this, [this, box, current, member, settings] {
            edited([=] {
                ui::StyleValues v = current();
                v.*member = box->isChecked();
                settings->setStyle(v);
            });
        });
    };

    using V = ui::StyleValues;
    number("theme", "테마", 0, 9, &V::theme);
    number("backgroundFactor", "배경 농도", 0, 100, &V::backgroundFactor);
    colour("ribbonBackground", "리본 배경", &V::ribbonBackground);
    colour("gradient1", "그라데이션 색 1", &V::gradient1);
    colour("gradient2", "그라데이션 색 2", &V::gradient2);
    colour("formBackground", "창 배경", &V::formBackground);
    colour("shadow", "그림자", &V::shadow);
    colour("text", "글자", &V::text);
    colour("tabText", "탭 글자", &V::tabText);
    colour("selectedTabText", "선택한 탭 글자", &V::selectedTabText);
    colour("buttonText", "단추 글자", &V::buttonText);
    colour("selectedButtonText", "선택한 단추 글자", &V::selectedButtonText);
    colour("alternateText", "보조 글자", &V::alternateText);
    colour("lines", "선", &V::lines);
    fonts_ = new QFontComboBox(this);
    fonts_->setObjectName(QStringLiteral("fonts"));
    form->addRow(QStringLiteral("글꼴"), fonts_);
    loaders_.push_back([this, current] { fonts_->setCurrentFont(QFont(current().fontName)); });
    connect(fonts_, &QFontComboBox::currentFontChanged, this, [this, current, settings] {
        edited([this, current, settings] {
            ui::StyleValues v = current();
            v.fontName = fonts_->currentFont().family();
            settings->setStyle(v);
        });
    });
    flag("groupOutline", "그룹 테두리", &V::groupOutline);
    colour("selection1", "선택 색 1", &V::selection1);
    colour("selection2", "선택 색 2", &V::selection2);
    flag("autoTabClick", "탭 자동 클릭", &V::autoTabClick);
    flag("pageAnimation", "페이지 애니메이션", &V::pageAnimation);
    number("animationSpeed", "애니메이션 속도", 1, 20, &V::animationSpeed);
    colour("editBackground", "입력칸 배경", &V::editBackground);
    colour("editBackgroundDisabled", "입력칸 배경, 사용 안 함", &V::editBackgroundDisabled);
    colour("editText", "입력칸 글자", &V::editText);
    colour("editTextDisabled", "입력칸 글자, 사용 안 함", &V::editTextDisabled);
    colour("editFrame", "입력칸 테두리", &V::editFrame);
    colour("gridRowBackground", "표 현재 행", &V::gridRowBackground);
    colour("gridRowText", "표 현재 행 글자", &V::gridRowText);
    reload();
    adjustSize();
}

void StylePanel::reload()
{
    loading_ = true;
    for (const auto &load : loaders_)
        load();
    loading_ = false;
}

void StylePanel::edited(const std::function<void()> &apply)
{
    if (loading_)
        return;
    apply();
    window_->change(true);
}

}  // namespace vmz::shell
