#include "shell/ribbon_pages.h"

#include "platform/store/cursor.h"
#include "platform/ui/message_box.h"
#include "platform/ui/pictures.h"
#include "platform/ui/ribbon_bar.h"
#include "shell/form_switch.h"
#include "shell/group_forms.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vmz::shell {

namespace {

const QString kUnused = QStringLiteral("bmpico/postl.ico");
const QString kUsed = QStringLiteral("bmpico/app.bmp");

using Action = LaunchButton::Action;

struct ButtonDef {
    const char *caption;
    Action action;
    const char *form;
};

struct PageDef {
    const char *className;
    std::vector<ButtonDef> buttons;
    bool keepsEnabled = false;  // enabling or disabling the page leaves its buttons alone
};

const std::vector<PageDef> &pageDefs()
{
    static const std::vector<PageDef> defs = {
        {"공정관리",
         {{"공정관리일지", Action::OpenForm, "gongjung"},
          {"표면수및입도", Action::OpenForm, "pyo1"},
          {"재료계량일지", Action::OpenForm, "wcon"},
          {"동하중검사일지", Action::OpenForm, "dong"},
          {"정하중검사일지", Action::OpenForm, "jung"},
          {"운반차성능검사", Action::OpenForm, "mtruck"},
          {"믹서혼합성능", Action::OpenForm, "misung"},
          {"차량 단위용적", Action::OpenForm, "reconju"},
          {"잔골재 표면수", Action::OpenForm, "pyo"},
          {"골재/잔골재 표면수", Action::OpenForm, "gulpyo2"},
          {"5mm체 잔류율", Action::OpenForm, "jno4"},
          {"계량기신뢰도", Action::OpenForm, "dongsin"},
          {"제품생산배합검사", Action::OpenForm, "dongj"},
          {"자재사용량검사", Action::OpenForm, "jaje"}}},
        {"배합분석",
         {{"일동하중평균(1)", Action::PanelMessage, ""},
          {"일동하중평균(2)", Action::PanelMessage, ""},
          {"간편표면수측정", Action::OpenForm, "pyochk"},
          {"생산데이타분석", Action::PanelMessage, ""},
          {"슬럼프발현율분석", Action::Nothing, ""},
          {"데이타변환", Action::DataConversion, ""}}},
        {"제품검사",
         {{"공시체 관리대장", Action::OpenForm, "gcre"},
          {"몰탈압축강도시험", Action::OpenForm, "cpkt"},
          {"콘크리트제품검사", Action::OpenForm, "rchk"},
          {"X - Rs관리도작성", Action::OpenForm, "xrschart"}}},
        {"중간검사",
         {{"중간검사(단위용적)", Action::OpenForm, "cunit"},
          {"염화물 함유량", Action::OpenForm, "conjil"},
          {"공기량시험일지", Action::OpenForm, "air"},
          {"물 씻기시험", Action::OpenForm, "wash"},
          {"블리딩 시험", Action::OpenForm, "bltest"}}},
        {"대외서류",
         {{"배합보고서", Action::OpenForm, "baehapsu"},
          {"현장 배합표1", Action::OpenForm, "hjbhap"},
          {"현장 배합표2", Action::OpenForm, "nhjbhap"},
          {"압축강도성적", Action::OpenForm, "strep"},
          {"모래합성입도", Action::OpenForm, "hapsung"},
          {"골재합성입도", Action::OpenForm, "hapsun25"}},
         true},
        {"인수검사",
         {{"잔골재 입도및인수검사", Action::OpenGroupForm, "인수검사"},
          {"시멘트 인수 검사", Action::OpenGroupForm, "시멘트인수검사"},
          {"굵은골재 입도및인수검사", Action::OpenGroupForm, "인수검사1"},
          {"혼화재 인수 검사", Action::OpenGroupForm, "혼화재인수검사"},
          {"혼화제 인수 검사", Action::OpenGroupForm, "혼화제인수검사"},
          {"사용수 인수 검사", Action::OpenGroupForm, "사용수인수검사"}}},
    };
    return defs;
}

// A page whose enable and disable leave its buttons as they are.
class SteadyPage : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::EnabledChange && testAttribute(Qt::WA_Disabled))
            setEnabled(true);
    }
};

QWidget *createButtonPage(const PageDef &def, QWidget *parent)
{
    QWidget *page = def.keepsEnabled ? new SteadyPage(parent) : new QWidget(parent);
    page->setObjectName(QString::fromUtf8(def.className));
    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(4);
    int i = 0;
    for (const ButtonDef &b : def.buttons) {
        auto *button = new LaunchButton(QString::fromUtf8(b.caption), b.action, QString::fromUtf8(b.form), page);
        button->setObjectName(QStringLiteral("cmd%1").arg(++i));
        if (b.action == Action::Nothing)
            button->hide();
        row->addWidget(button);
    }
    row->addStretch(1);
    return page;
}

struct CementField {
    const char *field;
    const char *caption;
    const char *mask;
};

const CementField kCementFields[] = {
    {"c_jep", "제품명", ""}, {"c_jon", "종류", ""},       {"c_na", "제조국", ""}, {"c_ci", "도시", ""},
    {"c_mil", "밀도", "9.99"}, {"c_yum", "염화물량", ""}, {"c_bi", "비고", ""},
};

}  // namespace

LaunchButton::LaunchButton(const QString &caption, Action action, const QString &form, QWidget *parent)
    : QToolButton(parent), action_(action), form_(form)
{
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    setMinimumSize(84, 64);
    setPictureFile(kUnused);
    connect(this, &QToolButton::clicked, this, &LaunchButton::launch);
}

void LaunchButton::setPictureFile(const QString &file)
{
    setProperty("picture", file);
    setIcon(QIcon(ui::picture(file, 32, file == kUsed ? QStringLiteral("▶") : QStringLiteral("P"))));
}

void LaunchButton::launch()
{
    if (action_ == Action::Nothing)
        return;
    if (action_ == Action::OpenDirect) {
        openForm(form_);
        return;
    }
    const PubVar &g = pv();
    if (!g.finame.text().isEmpty() || !g.main_form_name.text().isEmpty())
        return;
    if (run())
        setPictureFile(kUsed);
}

bool LaunchButton::run()
{
    switch (action_) {
    case Action::OpenForm:
        // Directly, not through FormExec: with nothing open there is nothing to close.
        return openForm(form_) != nullptr;
    case Action::OpenGroupForm:
        return openGroupForm(form_) != nullptr;
    case Action::PanelMessage:
        ui::messageBox(this, {QStringLiteral("생산판넬과 연결 되야 됩니다!"), QStringLiteral("레미콘 품질관리"),
                              ui::Buttons::Ok, ui::Icon::None, ui::Answer::Ok});
        return true;
    case Action::DataConversion:
        if (ui::messageBox(this, {QStringLiteral("기존 데이타를 신규 버젼으로 읽어 들입니다.하시겠습니까?"),
                                  QStringLiteral("데이타변환"), ui::Buttons::YesNo, ui::Icon::Question,
                                  ui::Answer::No}) == ui::Answer::Yes)
            runDataConversion();
        return true;
    case Action::OpenDirect:
    case Action::Nothing:
        break;
    }
    return false;
}

Cement2Page::Cement2Page(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("배합2"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setSpacing(3);
    auto *label = new QLabel(QStringLiteral("시  멘  트"), this);
    label->setObjectName(QStringLiteral("label1"));
    grid->addWidget(label, 0, 0, 1, 4);
    int row = 1;
    for (const CementField &f : kCementFields) {
        grid->addWidget(new QLabel(QString::fromUtf8(f.caption), this), row, 0);
        for (int n = 1; n <= 3; ++n) {
            const QString field = QString::fromLatin1(f.field) + QString::number(n);
            const bool twoBoxes = QLatin1String(f.field) == QLatin1String("c_bi");
            for (int box = 0; box < (twoBoxes ? 2 : 1); ++box) {
                auto *edit = new QLineEdit(this);
                edit->setObjectName(box == 0 ? field : field + QStringLiteral("_2"));
                edit->setProperty("field", field);
                if (*f.mask)
                    edit->setInputMask(QString::fromLatin1(f.mask));
                connect(edit, &QLineEdit::editingFinished, this,
                        [this, edit, field] { write(field, edit->text()); });
                grid->addWidget(edit, row + box, n);
            }
        }
        row += QLatin1String(f.field) == QLatin1String("c_bi") ? 2 : 1;
    }
    // The slot is looked up at every use: a slot closed by its form leaves nothing dangling.
    bind(Source([]() -> store::Cursor * {
        store::Session &s = session();
        return s.isOpen(s.selected()) ? &s.current() : nullptr;
    }));
}

void Cement2Page::bind(store::Cursor *cursor)
{
    bind(Source([cursor] { return cursor; }));
}

void Cement2Page::bind(Source source)
{
    source_ = std::move(source);
    refresh();
}

void Cement2Page::refresh()
{
    store::Cursor *cursor = source_ ? source_() : nullptr;
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        const QString field = edit->property("field").toString();
        const bool bound = cursor && cursor->hasField(field);
        edit->setEnabled(bound);
        edit->setText(bound ? cursor->text(field) : QString());
    }
}

void Cement2Page::showEvent(QShowEvent *event)
{
    refresh();
    QWidget::showEvent(event);
}

void Cement2Page::write(const QString &field, const QString &text)
{
    store::Cursor *cursor = source_ ? source_() : nullptr;
    if (!cursor || !cursor->hasField(field) || !cursor->onRow() || cursor->text(field) == text)
        return;
    cursor->setValue(field, text);
    refresh();
}

void registerRibbonPages()
{
    for (const PageDef &def : pageDefs()) {
        const QString name = QString::fromUtf8(def.className);
        if (!ui::RibbonPageRegistry::has(name))
            ui::RibbonPageRegistry::registerClass(name, [&def](QWidget *parent) { return createButtonPage(def, parent); });
    }
    if (!ui::RibbonPageRegistry::has(QStringLiteral("배합2")))
        ui::RibbonPageRegistry::registerClass(QStringLiteral("배합2"),
                                              [](QWidget *parent) { return new Cement2Page(parent); });
}

}  // namespace vmz::shell
