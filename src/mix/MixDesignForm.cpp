#include "mix/MixDesignForm.h"
#include "mix/RuleTablesEditor.h"
#include "mix/CivilFormulaList.h"
#include "mix/MixReferenceForms.h"

#include "mix/ConmixForm.h"
#include "mix/LabStudyForms.h"
#include "mix/MwongaForm.h"
#include "mix/NasatestForm.h"
#include "mix/NasaDataForm.h"
#include "mix/NasaPrintForms.h"

#include "documents/DocumentGridModel.h"
#include "documents/document_prompts.h"
#include "documents/form_factory.h"
#include "mix/BasicDataPage.h"
#include "mix/HjbhapForm.h"
#include "mix/MixReportForm.h"
#include "mix/NhjbhapForm.h"
#include "mix/MixDataPage.h"
#include "mix/MixImports.h"
#include "mix/PanShowForm.h"
#include "mix/RuleTableBlock.h"
#include "mix/SpecifiedMixForm.h"
#include "mix/StrengthFormulaPage.h"
#include "mix/TrialBatchPage.h"
#include "mix/mix_data.h"
#include "platform/report/layout.h"
#include "platform/report/renderer.h"
#include "platform/report/sinks.h"
#include "platform/store/store.h"
#include "platform/text/cp949.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "platform/ui/ribbon_bar.h"
#include "printing/SpecialPrintDialog.h"
#include "printing/print_output.h"
#include "shell/app_error.h"
#include "shell/calc_log_page.h"
#include "shell/error_trap.h"
#include "shell/form_init.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"
#include "shell/status_notice.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vmz::mix {

using shell::pv;

namespace {

constexpr int kMixSlot = 50;
constexpr int kMdataSlot = 54;
const QString kLogPageClass = QStringLiteral("시방계산에러확인");

// Names the workspace makes on opening and removes on closing.
const QStringList kOwnNames{"규격순", "코드순", "start", "start_code", "last_code", "ssdate", "ggun", "ttom"};

// The first five rows of the series in a rule table into the print lists: an all-zero row
// stands for each missing entry; a series without rows leaves the lists unset.
void fillLists(report::MapScope &values, const QString &table, const QString &msx,
               const QList<std::pair<QString, QString>> &lists)
{
    store::Cursor &c = *shell::session().find(table);
    setSeriesFilter(c, msx);
    if (!c.first())
        return;
    for (int entry = 1; entry <= 5; ++entry) {
        const bool row = c.onRow();
        for (const auto &[list, field] : lists) {
            double v = 0;
            if (field == u"G4")
                v = row ? 100 - (c.number(u"aa") + c.number(u"bb") + c.number(u"cc")) : 100;
            else
                v = row ? c.number(field) : 0;
            values.set(list + QString::number(entry), round15(v, 3));
        }
        if (row)
            c.next();
    }
}

}  // namespace

MixDesignForm::MixDesignForm(QWidget *parent) : ui::RibbonWindow(parent)
{
    setObjectName(QStringLiteral("건축배합설계"));
    setWindowTitle(QStringLiteral("배합설계"));
    setTitleText(QStringLiteral("레미콘 배합설계"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(1100, 680);

    auto *row = new QHBoxLayout(body());
    auto *left = new QVBoxLayout;
    row->addLayout(left, 0);

    list_ = new QTableView(body());
    list_->setObjectName(QStringLiteral("mdesign"));
    model_ = new QStandardItemModel(0, 2, list_);
    model_->setHorizontalHeaderLabels({QStringLiteral("배합번호"), QStringLiteral("배합명")});
    list_->setModel(model_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->hide();
    const double ratio = pv().v_gridratio.number() > 0 ? pv().v_gridratio.number() : 1.0;
    list_->setColumnWidth(0, int(80 * ratio));
    list_->setColumnWidth(1, int(250 * ratio));
    list_->setMinimumWidth(int(340 * ratio));
    // The shared grid look: font, size and row height of the run.
    QFont font = list_->font();
    if (!pv().v_font.text().isEmpty())
        font.setFamily(pv().v_font.text());
    if (pv().v_fontsize.number() > 0)
        font.setPointSizeF(pv().v_fontsize.number());
    list_->setFont(font);
    if (pv().v_rowheight.integer() > 0)
        list_->verticalHeader()->setDefaultSectionSize(pv().v_rowheight.integer());
    left->addWidget(list_, 1);
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) { seriesChanged(now.row()); });

    auto button = [&](const QString &caption, auto slot) {
        auto *b = new QPushButton(caption, body());
        b->setObjectName(caption);
        connect(b, &QPushButton::clicked, this, slot);
        left->addWidget(b);
        return b;
    };
    button(QStringLiteral("배합계산"), &MixDesignForm::배합계산);
    startLabel_ = new QLabel(QStringLiteral("시방배합 시작코드"), body());
    startLabel_->setObjectName(QStringLiteral("시방배합시작코드"));
    start_ = new QLineEdit(body());
    start_->setObjectName(QStringLiteral("start"));
    connect(start_, &QLineEdit::returnPressed, this, &MixDesignForm::runFromStart);
    left->addWidget(startLabel_);
    left->addWidget(start_);
    startLabel_->hide();
    start_->hide();
    button(QStringLiteral("재료량조회"), &MixDesignForm::재료량조회);
    button(QStringLiteral("조건 인쇄"), &MixDesignForm::조건인쇄);
    button(QStringLiteral("자료인쇄"), &MixDesignForm::자료인쇄);

    formula_ = new QGroupBox(body());
    formula_->setObjectName(QStringLiteral("공식"));
    auto *fl = new QHBoxLayout(formula_);
    building_ = new QRadioButton(QStringLiteral("건축공식"), formula_);
    building_->setObjectName(QStringLiteral("건축공식"));
    civil_ = new QRadioButton(QStringLiteral("토목공식"), formula_);
    civil_->setObjectName(QStringLiteral("토목공식"));
    fl->addWidget(building_);
    fl->addWidget(civil_);
    civil_->setChecked(true);
    connect(building_, &QRadioButton::clicked, this, [this] { chooseFormula(true); });
    connect(civil_, &QRadioButton::clicked, this, [this] { chooseFormula(false); });
    left->addWidget(formula_);

    progress_ = new QProgressBar(body());
    progress_->setObjectName(QStringLiteral("_progressbar1"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    left->addWidget(progress_);
    waiting_ = new QLabel(QStringLiteral("저장 대기"), body());
    waiting_->setObjectName(QStringLiteral("저장대기"));
    waiting_->hide();
    left->addWidget(waiting_);
    for (auto [name, caption] : {std::pair{"Qprint", "Q/프린트"}, {"Qmenu", "Q/메 뉴"}}) {
        auto *hidden = new QPushButton(QString::fromUtf8(caption), body());
        hidden->setObjectName(QString::fromLatin1(name));
        hidden->hide();
    }

    shell::registerCalcLogPage();
    ribbon_ = new ui::RibbonBar(body());
    ribbon_->setObjectName(QStringLiteral("배합설계탭"));
    ribbon_->setApplicationLabel(QStringLiteral("배합설계"));
    // The tabs hold whole editors, not a ribbon's strip of buttons.
    ribbon_->setPageHeight(0);
    ribbon_->addTab({QStringLiteral("N"), QStringLiteral("N:기본DATA"), {}, QStringLiteral("page1")});
    ribbon_->addTab({QStringLiteral("Q"), QStringLiteral("Q:S/a,W"), {}, QStringLiteral("page2")});
    ribbon_->addTab({QStringLiteral("R"), QStringLiteral("R:W/C,편차"), {}, QStringLiteral("page3")});
    ribbon_->addTab({QStringLiteral("U"), QStringLiteral("U:골재사용"), {}, QStringLiteral("page4")});
    ribbon_->addTab({QStringLiteral("E"), QStringLiteral("E:에러내용"), {}, kLogPageClass});
    row->addWidget(ribbon_, 1);
    ribbon_->activateTab(QStringLiteral("N"));

    ui::setFormMethod(this, QStringLiteral("화면계산표시"), [this] { refreshPages(); });
    ui::setFormMethod(this, QStringLiteral("refresh"), [this] { refreshPages(); });
}

MixDesignForm::~MixDesignForm() = default;

void MixDesignForm::open()
{
    shell::PubVar &g = pv();
    g.finame = "MDESIGN";
    g.form_name = static_cast<QObject *>(this);
    g.declare(QStringLiteral("but_chk")) = 1;
    g.declare(QStringLiteral("cchwc")) = 0;
    g.인쇄양식 = 1;
    g.일반프린트 = 0;
    for (const QString &name : kOwnNames)
        g.declare(name);

    store::Session &s = shell::session();
    setSeriesFilter(s.slot(kMdataSlot), QStringLiteral("1"));
    {
        store::Cursor &mixes = s.slot(kMixSlot);
        start_->setText(mixes.first() ? text::plainNumber(mixes.number(QStringLiteral("code"))) : QString());
    }
    rebuildSeriesList(-1);
    shell::ButnMenuCreate(this);
    move(g.vleft.integer(), g.vtop.integer());
    g.finame = "mdesign";
    shell::FormInit(this);  // hides the quick print and the menu, gives the series list the focus
}

void MixDesignForm::rebuildSeriesList(double series)
{
    filling_ = true;
    model_->removeRows(0, model_->rowCount());
    const store::QueryRows rows =
        shell::session().fetch(QStringLiteral("SELECT msx, mname FROM MDATA ORDER BY msx"));
    int target = series < 0 && !rows.rows.isEmpty() ? 0 : -1;
    for (const QVariantList &r : rows.rows) {
        const int at = model_->rowCount();
        model_->appendRow({new QStandardItem(r.value(0).toString()), new QStandardItem(r.value(1).toString())});
        if (series >= 0 && target < 0 && seriesNumber(r.value(0).toString()) == series)
            target = at;
    }
    filling_ = false;
    if (target >= 0) {
        list_->setCurrentIndex(model_->index(target, 0));
        seriesChanged(target);
    } else {
        list_->selectionModel()->clearCurrentIndex();
        seriesChanged(-1);
    }
    list_->setFocus();
}

void MixDesignForm::seriesChanged(int row)
{
    if (filling_)
        return;
    for (int r = 0; r < model_->rowCount(); ++r)
        for (int c = 0; c < 2; ++c)
            model_->item(r, c)->setBackground(r == row ? QColor(Qt::cyan) : QColor(Qt::white));
    pv().mmsx = row >= 0 ? model_->item(row, 0)->text() : QString();
    pv().현레코드위치 = row + 1;
    refreshPages();
}

void MixDesignForm::refreshPages()
{
    for (const QString &tab : ribbon_->tabNames()) {
        QWidget *page = ribbon_->page(tab);
        if (!page)
            continue;
        if (auto *basic = qobject_cast<BasicDataPage *>(page); basic && !basic->seriesListChanged)
            basic->seriesListChanged = [this](double series) { rebuildSeriesList(series); };
        ui::callFormMethod(page, QStringLiteral("refresh"));
    }
}

void MixDesignForm::배합계산()
{
    startLabel_->show();
    start_->show();
    documents::documentPrompter().inform(this, QString(), QStringLiteral("시방배합 시작코드를 입력 하고 엔터를 치세요!"));
    start_->setFocus();
}

void MixDesignForm::runFromStart()
{
    const QString msx = pv().mmsx.text();
    if (documents::documentPrompter().ask(this, QStringLiteral("배합 계산"), msx + QStringLiteral("번 시방배합 계산을 합니까?"),
                                          documents::Answer::No)
        != documents::Answer::Yes)
        return;
    try {
        QFile::remove(seriesLogPath());
        db_mix(msx);
        gaesan(this, [this](int value, int maximum) {
            progress_->setMaximum(maximum);
            progress_->setValue(value);
        }, msx, start_->text());
        startLabel_->hide();
        start_->hide();
    } catch (...) {
        writeRunError(std::current_exception());
    }
    if (QWidget *log = ribbon_->page(QStringLiteral("E")))
        ui::callFormMethod(log, QStringLiteral("refresh"));
}

// A run-time error of a run: the error file edbf/MyERR_<yyyyMMddhhmmss>.err, no message.
void MixDesignForm::writeRunError(std::exception_ptr error)
{
    // The pieces each behind a carriage return, then one more before the asterisks.
    QStringList lines = shell::errorReportLines(shell::factsOf(error, objectName()));
    const QString source = lines.takeLast();
    const QString stars = lines.takeLast();
    const QString text = lines.join(QLatin1Char('\r')) + QStringLiteral("\r\r") + stars + QLatin1Char('\r') + source;
    QDir().mkpath(QStringLiteral("edbf"));
    QFile file(QStringLiteral("edbf/MyERR_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
               + QStringLiteral(".err"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text::toCp949(text));
}

void MixDesignForm::재료량조회()
{
    QPointer<QWidget> lookup = shell::openFormOver(QStringLiteral("원재료조회"), this);
    if (!lookup) {
        shell::statusNotice(QStringLiteral("원재료조회: 아직 만들어지지 않은 화면입니다"));
        return;
    }
    QEventLoop wait;
    connect(lookup, &QObject::destroyed, &wait, &QEventLoop::quit);
    if (lookup)
        wait.exec();
    const QModelIndex current = list_->currentIndex();
    rebuildSeriesList(current.isValid() ? seriesNumber(model_->item(current.row(), 0)->text()) : -1);
}

void MixDesignForm::자료인쇄()
{
    const QModelIndex current = list_->currentIndex();
    pv().mmsx = current.isValid() ? model_->item(current.row(), 0)->text() : QString();
    pv().finame = "mdesign";
    db_mix(pv().mmsx.text());
    printing::open인쇄_시방(this);
}

void MixDesignForm::chooseFormula(bool building)
{
    setFormula(pv().mmsx.text(), building ? Formula::Building : Formula::Civil, this);
    refreshPages();
}

void MixDesignForm::fillConditionValues(const QString &msx, report::MapScope &values)
{
    db_mix(msx);
    store::Session &s = shell::session();
    store::Cursor &mdata = s.slot(kMdataSlot);
    setSeriesFilter(mdata, msx);
    mdata.first();
    values.set(QStringLiteral("SSDATE"), mdata.date(QStringLiteral("sdate")));
    values.set(QStringLiteral("ssman"), mdata.text(QStringLiteral("s_man")));
    values.set(QStringLiteral("MNAME"), mdata.text(QStringLiteral("mname")));
    values.set(QStringLiteral("MSXNAME"), msx);
    values.set(QStringLiteral("YJNAME"), mdata.number(QStringLiteral("yj")) == 2 ? QStringLiteral("중량비율")
                                                                                  : QStringLiteral("체적비율"));
    fillLists(values, QStringLiteral("MIXDATA"), msx,
              {{"IIHGD", "ihgd"}, {"MMHGD", "mhgd"}, {"SSIZE", "size"}, {"PPWC", "pwc"}, {"PPFM", "pfm"},
               {"PPSL", "psl"}, {"PPSA", "psa"}, {"PPWA", "pwa"}, {"SSSJ", "ssj"}, {"SSS", "ss"}, {"MMFM", "mfm"},
               {"AAIR1", "air1"}, {"AAIR", "air"}, {"MMUL", "mul"}, {"JJAN", "jan"}, {"NNC1", "nc1"},
               {"NNC", "nc"}, {"SSC1", "sc1"}, {"SSC", "sc"}, {"KKC1", "kc1"}, {"KKC", "kc"}});
    fillLists(values, QStringLiteral("FLY"), msx, {{"FLY1", "flyc2"}, {"FLY2", "flyc3"}, {"FLY3", "flyc4"}});
    fillLists(values, QStringLiteral("DEWCIP"), msx, {{"GUNWCK", "cc"}, {"GUNWCBMO", "aa"}, {"GUNWCBJA", "bb"}});
    fillLists(values, QStringLiteral("TEWCIP"), msx, {{"TOMWCBMO", "aa"}, {"TOMWCBJA", "bb"}});
    fillLists(values, QStringLiteral("DESLW2"), msx, {{"SLUMP", "aa"}});
    fillLists(values, QStringLiteral("DEAIRON"), msx, {{"AIR", "aa"}, {"VOL", "bb"}});
    fillLists(values, QStringLiteral("TEAIRON"), msx, {{"ONDO", "aa"}});
    fillLists(values, QStringLiteral("TESLW2"), msx,
              {{"G1PRO", "aa"}, {"G2PRO", "bb"}, {"G3PRO", "cc"}, {"G4PRO", "G4"}});
    const FormulaFlags flags = formulaFlags(msx);
    values.set(QStringLiteral("GGUN"), flags.gun);
    values.set(QStringLiteral("TTOM"), flags.tom);
    values.set(QStringLiteral("공식명"), flags.tom == 1   ? QStringLiteral("토목공식")
                                         : flags.gun == 1 ? QStringLiteral("건축공식")
                                                          : QString());
    s.select(kMdataSlot);
}

void MixDesignForm::조건인쇄()
{
    const QModelIndex current = list_->currentIndex();
    const QString msx = current.isValid() ? model_->item(current.row(), 0)->text() : QString();
    report::MapScope values;
    fillConditionValues(msx, values);
    const QString path = printing::programPath(QStringLiteral("print/설계조건.json"));
    QString error;
    const std::optional<report::Layout> layout = report::Layout::load(path, &error);
    if (!layout)
        throw shell::AppError(shell::error_number::kFileAccess, QStringLiteral("인쇄 양식이 없습니다: ") + path,
                              error);
    report::ReportData data;
    data.variables = &values;
    data.globals = &printing::globalScope();
    const report::RenderedDocument document = report::renderReport(*layout, data);
    const printing::PreviewPdfName name(report::plainPdfName(QStringLiteral("설계조건"), msx));
    printing::reportOutput().show(document, {printing::kPreview, false});
}

void MixDesignForm::closeEvent(QCloseEvent *event)
{
    if (!closed_ && !settleUnsavedRules(this)) {
        event->ignore();
        return;
    }
    if (!closed_) {
        closed_ = true;
        releaseMixNames();
        for (const QString &name : kOwnNames)
            pv().release(name);
        pv().declare(QStringLiteral("work")) = 0;
        pv().finame = QString();
        pv().form_name = QString();
        // The window is deleted later; its page grids must not read cursors that may be gone
        // by then (the session closed, the style applied anew).
        for (documents::DocumentGridModel *grid : findChildren<documents::DocumentGridModel *>())
            grid->bind(nullptr, {});
    }
    ui::RibbonWindow::closeEvent(event);
}


void installMixForms()
{
    registerBasicDataPage();
    registerRuleTablePages();
    registerMixDataPages();
    registerTrialBatchPage();
    registerStrengthFormulaPage();
    registerSpecifiedMixForms();
    registerRuleTablesEditor();
    registerCivilFormulaList();
    registerMixReferenceForms();
    installPanShowForm();
    installMixImports();
    documents::registerForm<MixDesignForm>(QStringLiteral("건축배합설계"));
    registerHjbhapForm();
    registerNhjbhapForm();
    registerMixReportForms();
    registerNasatestForm();
    registerNasaPrintForms();
    registerNasaDataForm();
    registerConmixForm();
    registerLabStudyForms();
    registerMwongaForm();
}

}  // namespace vmz::mix
