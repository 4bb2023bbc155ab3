/*
 * Builds the small launcher windows of the shell from one constant table and looks after their
 * opening and closing. openGroupForm finds the table entry, raises a matching open window or
 * constructs a GroupForm, and a click on one of its buttons passes that button's form name to
 * FormExec. The constructor and closeEvent share the globals in pv(): the first writes the
 * window's name and object there, the second empties them again after closing the work form. The
 * data conversion is a separate path, through a handler that setDataConversion has to install
 * before the conversion can run.
 */
#include "shell/group_forms.h"

#include "platform/text/compare_text.h"
#include "platform/ui/message_box.h"
#include "platform/ui/pictures.h"
#include "platform/ui/styled_widgets.h"
#include "platform/ui/title_bar.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcGroups, "vmz.shell.groups")

namespace vmz::shell {

namespace {

// Turns the UTF-8 literals of one table row into QStrings. The buttons are appended in the order
// given, and that order later decides their object names and grid places.
GroupFormInfo group(const char *name, const char *caption, const char *title,
                    std::initializer_list<std::pair<const char *, const char *>> buttons)
{
    GroupFormInfo g{QString::fromUtf8(name), QString::fromUtf8(caption), QString::fromUtf8(title), {}};
    for (const auto &[c, f] : buttons)
        g.buttons.push_back({QString::fromUtf8(c), QString::fromUtf8(f)});
    return g;
}

// The static inside the function is built on first use, so a caller in another file's start-up
// code does not depend on initialisation order. It is returned by reference so that
// setDataConversion can replace it, and it tests false until then.
std::function<void()> &conversion()
{
    static std::function<void()> c;
    return c;
}

}  // namespace

// The table is built on the first call and never changes afterwards, so pointers to its entries
// stay valid for the rest of the run. A pair with an empty form name marks the button that starts
// the data conversion. Inserting or moving a pair renumbers the buttons after it, because their
// object names come from their position.
const std::vector<GroupFormInfo> &groupForms()
{
    static const std::vector<GroupFormInfo> list = {
        group("배합설계1", "배합분석", "분 석 자 료",
              {{"배합원가계산", "MWONGA"},
               {"굵은골재 합성입도", "hapsun25"},
               {"잔골재 합성입도", "hapsung"},
               {"표준편차/할증계수", "pyun"},
               {"W/B추정산출식", "nasatest"},
               {"데이타 변환", ""}}),
        group("대외서류1", "대외서류작성", "대 외 서 류",
              {{"배합 보고서", "baehapsu"},
               {"압축강도성적서", "strep"},
               {"현장 배합표2", "nhjbhap"},
               {"현장 배합표1", "hjbhap"}}),
        group("인수검사", "잔골재인수검사", "잔골재 입도 및 인수검사",
              {{"잔골재 인수", "GRADE5"},
               {"점토함유량", "jumto"},
               {"밀도/흡수율", "sand"},
               {"조립율 시험", "newgr5"},
               {"0.08mm체", "no200"},
               {"유기불순물", "yugi"},
               {"염화물 시험", "yum"},
               {"안정성 시험", "ANJUNG2"},
               {"입자모양판정", "busunip"},
               {"석탄갈탄", "suktan"}}),
        group("인수검사1", "굵은골재인수검사", "굵은 골재 입도 및 인수검사",
              {{"마모", "los"},
               {"인수검사", "GRADE25"},
               {"조립율", "newgr25"},
               {"경량편", "gyong"},
               {"안정성", "anjung"},
               {"밀도/흡수율", "agg40"},
               {"단위용적질량", "gunit"},
               {"연석량", "yunsuk"},
               {"실적율", "iptest"},
               {"수정계수", "gulgae"}}),
        group("시멘트인수검사", "시멘트인수검사", "시멘트 인수검사 성적서",
              {{"인수검사성적서", "cereport"},
               {"고로슬래그 성적서", "gorocmnt"},
               {"압축강도 시험", "cmpt"},
               {"응결시험 성적서", "cemetime"},
               {"분말도 시험", "bunmal"}}),
        group("혼화재인수검사", "혼화재 인수검사", "혼화재 인수검사 성적서",
              {{"플라이애시 인수검사", "flyas"}, {"고로슬래그 미분말", "slag"}, {"강열감량 시험", "gang"}}),
        group("혼화제인수검사", "혼화제 인수검사", "혼화제인수검사 성적서",
              {{"인수검사성적서", "adrep"}, {"압축강도성적서", "hept"}}),
        group("사용수인수검사", "사용수 인수검사", "사용수 인수검사 성적서",
              {{"사용수 비교시험", "wpt"},
               {"회수수 시험성적서", "회수수"},
               {"사용수 시험성적서", "uwat"},
               {"슬러지 농도 및 고형분율 시험성적서", "susu"}}),
        group("표면수관리", "표면수관리", "표 면 수 관 리",
              {{"잔골재/골재표면수", "pyo1"},
               {"굵은골재표면수", "gulpyo"},
               {"골재함수율", "gulpyo2"},
               {"잔골재표면수", "pyo"},
               {"5mm잔유량/통과량", "jno4"}}),
        group("공정관리1", "재료계량 공정관리", "재료 계량 공정관리",
              {{"계량 신뢰도", "dongsin"},
               {"정하중 검사", "jung"},
               {"동하중 검사", "dong"},
               {"자재사용량 검사", "JAJE"},
               {"제품생산 배합검사", "DONGJ"},
               {"재료계량 일지", "wcon"}}),
        group("혼합운반", "혼합운반관리", "혼합 운반 관리",
              {{"믹서혼합성능 검사", "misung"},
               {"공정관리 일지", "gongjung"},
               {"혼합량 공정관리", "cunit"},
               {"운반차성능 시험일지", "mtruck"}}),
        group("제품검사", "제품검사", "제 품 검 사",
              {{"공시체 관리대장", "GCRE"},
               {"제품검사 성적서", "RCHK"},
               {"관리도 작성", "XRSCHART"},
               {"몰탈 압축강도", "CPKT"}}),
        group("중간검사", "중간검사", "중 간 검 사",
              {{"콘크리트염화물함유량", "conjil"},
               {"물씻기 시험", "wash"},
               {"공기량 시험", "air"},
               {"콘크리트단위용적시험", "reconju"},
               {"블리딩 시험", "BLTEST"}}),
    };
    return list;
}

// Returns a pointer into the static table, which the caller must not delete, or nullptr when no
// entry matches.
const GroupFormInfo *findGroupForm(const QString &name)
{
    for (const GroupFormInfo &g : groupForms()) {
        if (text::sameName(g.name, name))
            return &g;
    }
    return nullptr;
}

// The globals are written during construction, before the window is shown, so the group form
// constructed last is the one they name.
GroupForm::GroupForm(const GroupFormInfo &info, QWidget *parent) : ui::RibbonWindow(parent)
{
    // Load.
    setObjectName(info.name);
    setWindowTitle(info.caption);
    setTitleText(info.title);
    // Set before the first show, because changing window flags on a visible widget hides it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // An accepted close also deletes the object, so nobody else deletes it and a pointer kept to
    // the form must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    pv().main_form_name = info.name;
    // Stored as an object, not a name, so that closeEvent can tell this very window from another
    // of the same name.
    pv().use_form_name = static_cast<QObject *>(this);

    auto *grid = new QGridLayout(body());
    grid->setContentsMargins(14, 12, 14, 14);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    const QPixmap icon = ui::picture(QStringLiteral("bmpico/app.bmp"), 20, QStringLiteral("▶"));
    int i = 0;
    for (const GroupButton &b : info.buttons) {
        auto *button = new ui::StyledButton(b.caption, body());
        button->setObjectName(QStringLiteral("cmd%1").arg(i + 1));
        button->setProperty("formName", b.form);
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(20, 20));
        button->setMinimumSize(200, 40);
        // Two buttons to a row, filled from left to right: the fifth button has i = 4 and lands in
        // row 2, column 0; the sixth has i = 5 and lands in row 2, column 1.
        grid->addWidget(button, i / 2, i % 2);
        // The lambda captures its own copy of the name, since the loop reference is gone by the
        // time of the click.
        const QString form = b.form;
        if (form.isEmpty())
            connect(button, &QPushButton::clicked, this, &GroupForm::dataConversion);
        else
            connect(button, &QPushButton::clicked, this, [form] { FormExec(form); });
        buttons_ << button;
        ++i;
    }

    // Init.
    move(pv().vleft.integer(), pv().vtop.integer());
    // The title's height and font change here, so adjustSize has to come afterwards to measure the
    // final layout.
    SubMenuFormInit(this);
    adjustSize();
}

// Reads back the property the constructor set. A null button, or one without the property, gives
// an empty string, just as the conversion button does.
QString GroupForm::buttonForm(const QPushButton *button)
{
    return button ? button->property("formName").toString() : QString();
}

void GroupForm::closeEvent(QCloseEvent *event)
{
    // The work form is closed first, while the globals still name it. The cast gives nullptr for a
    // missing object or one that is not a widget, and then nothing is closed.
    PubVar &g = pv();
    if (!g.finame.text().isEmpty()) {
        if (auto *work = qobject_cast<QWidget *>(g.form_name.object()))
            work->close();
    }
    // Another group form may have recorded itself since this one opened. Each global is therefore
    // emptied only if it still refers to this form, the first compared by name and the second by
    // identity.
    if (text::sameName(g.main_form_name.text(), objectName()))
        g.main_form_name = "";
    if (g.use_form_name.object() == this)
        g.use_form_name = "";
    event->accept();
}

void GroupForm::dataConversion()
{
    const ui::Answer a = ui::messageBox(
        this, {QStringLiteral("기존 데이타를 신규 버젼으로 읽어 들입니다.하시겠습니까?"), QStringLiteral("데이타 변환"),
               ui::Buttons::YesNoCancel, ui::Icon::Question, ui::Answer::No});
    // No, Cancel and every other answer but Yes leave the data untouched.
    if (a != ui::Answer::Yes)
        return;
    if (conversion())
        conversion()();
    else
        qCWarning(lcGroups) << "the legacy data conversion is not available";
}

GroupForm *openGroupForm(const QString &name)
{
    const GroupFormInfo *info = findGroupForm(name);
    if (!info) {
        qCWarning(lcGroups) << "no group form named" << name;
        return nullptr;
    }
    // Searches by the table's spelling of the name. The cast also yields nullptr for an open
    // window of that name that is not a GroupForm, and a new form is then built.
    if (auto *open = qobject_cast<GroupForm *>(openFormNamed(info->name))) {
        open->raise();
        open->activateWindow();
        return open;
    }
    // Created without a parent, so it is a top-level window whose lifetime ends with its close.
    auto *form = new GroupForm(*info);
    noteFormOpened(form);
    form->show();
    return form;
}

void SubMenuFormInit(ui::RibbonWindow *form)
{
    ui::TitleBar *bar = form->titleBar();
    bar->setFixedHeight(42);
    // Works on a copy of the label's font and changes only the size, so family and weight stay as
    // they were.
    QFont f = bar->titleLabel()->font();
    f.setPointSize(16);
    bar->titleLabel()->setFont(f);
    bar->setLogo(ui::picture(QStringLiteral("bmpico/crdfle03.ico"), 32, QStringLiteral("Q")));
}

// Replaces any handler set earlier; an empty function brings back the state in which only a log
// line is written.
void setDataConversion(std::function<void()> c)
{
    conversion() = std::move(c);
}

// Starts the handler straight away, without the question that GroupForm::dataConversion asks
// first.
void runDataConversion()
{
    if (conversion())
        conversion()();
    else
        qCWarning(lcGroups) << "the legacy data conversion is not available";
}

}  // namespace vmz::shell
