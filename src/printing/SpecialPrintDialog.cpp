#include "printing/SpecialPrintDialog.h"

#include "documents/document_prompts.h"
#include "platform/report/layout.h"
#include "platform/report/renderer.h"
#include "platform/report/sinks.h"
#include "platform/store/session.h"
#include "platform/text/compare_text.h"
#include "platform/text/number_text.h"
#include "platform/ui/classic_style.h"
#include "platform/ui/styled_widgets.h"
#include "printing/PageSettingsPanel.h"
#include "printing/print_dispatch.h"
#include "printing/print_globals.h"
#include "printing/print_output.h"
#include "printing/print_settings.h"
#include "printing/report_driver.h"
#include "printing/special_drivers.h"
#include "shell/error_trap.h"
#include "shell/form_registry.h"
#include "shell/form_switch.h"
#include "shell/pub_var.h"
#include "shell/run_session.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vmz::printing {
namespace {

using shell::pv;

const QString kPrintFolder = QStringLiteral("print");

QString keyOf(const store::Cursor &seo, qint64 recno)
{
    return text::trimBoth(seo.valueOf(recno, u"seo").toString());
}

std::vector<qint64> inRecordOrder(const store::Cursor &seo)
{
    std::vector<qint64> rows = allRows(seo);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Where the mix-table layout's default positions are kept.
QString defaultsPath(const QString &name)
{
    return programPath(kPrintFolder + QStringLiteral("/default/") + QFileInfo(name).fileName() + QStringLiteral(".json"));
}

}  // namespace

bool locateSettingsRowWay(store::Cursor &seo, const QString &type, bool exact)
{
    const QString key = text::trimBoth(type);
    for (qint64 recno : inRecordOrder(seo)) {
        const QString stored = keyOf(seo, recno);
        if (exact ? stored == key : stored.startsWith(key))
            return seo.go(recno);
    }
    return false;
}

bool ensureSettingsRowFor(store::Cursor &seo, const QString &type)
{
    if (locateSettingsRowWay(seo, type, true))
        return false;
    for (qint64 recno : inRecordOrder(seo)) {
        if (keyOf(seo, recno).isEmpty() && seo.go(recno))
            seo.remove();
    }
    const std::vector<qint64> rows = inRecordOrder(seo);
    QVariant prtType = 0, t1 = 0, t2 = 0;
    if (!rows.empty()) {
        prtType = seo.valueOf(rows.back(), u"prt_type");
        t1 = seo.valueOf(rows.back(), u"t1_margin");
        t2 = seo.valueOf(rows.back(), u"t2_margin");
    }
    seo.append();
    seo.setValue(u"seo", text::trimBoth(type));
    seo.setValue(u"prt_type", prtType);
    seo.setValue(u"t1_margin", t1);
    seo.setValue(u"t2_margin", t2);
    seo.setValue(u"no1", 0);
    return true;
}

void prt_mdes1(int prt_view)
{
    auto &g = pv();
    const QString type = g.finame.text();
    const report::Layout layout = prepareDriverLayout(kPrintFolder, type, jobPatch(type, false));
    store::Session &s = shell::session();
    const auto done = qScopeGuard([] { report::releaseCachedResources(); });
    if (text::sameName(type, u"MDESIG1")) {
        const QVariantList series{text::leadingNumber(g.mmsx.text())};
        store::Cursor &mixes = s.query(s.freeSlot(), QStringLiteral("p_mdesig1"),
                                       QStringLiteral("SELECT * FROM MDESIGN WHERE vmz_val(msx) = ? ORDER BY code, _recno"),
                                       series);
        const int slot = mixes.slotNumber();
        const auto closeSlot = qScopeGuard([slot] { shell::session().close(slot); });
        CursorRows rows(mixes, allRows(mixes));
        runReport(layout, &rows, RunRequest{prt_view, prt_view == kPreview});
        return;
    }
    constexpr int kMixTableSlot = 64;
    std::vector<qint64> first;
    if (s.isOpen(kMixTableSlot) && s.slot(kMixTableSlot).count() > 0)
        first.push_back(s.slot(kMixTableSlot).recnoAt(0));
    if (first.empty()) {
        runReport(layout, nullptr, RunRequest{prt_view, prt_view == kPreview});
        return;
    }
    CursorRows rows(s.slot(kMixTableSlot), first);
    runReport(layout, &rows, RunRequest{prt_view, prt_view == kPreview});
}

SpecialPrintDialog::SpecialPrintDialog(SpecialPrint variant, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), variant_(variant)
{
    setAttribute(Qt::WA_DeleteOnClose);
    build();
}

SpecialPrintDialog::~SpecialPrintDialog() = default;

void SpecialPrintDialog::build()
{
    const bool mix = variant_ == SpecialPrint::MixTable;
    const bool dong = variant_ == SpecialPrint::DongLoad;
    const bool xgra = variant_ == SpecialPrint::ChartXgra || dong;
    const bool numbers = variant_ == SpecialPrint::ChartData || variant_ == SpecialPrint::ChartGraph;
    switch (variant_) {
    case SpecialPrint::MixTable: setObjectName(QStringLiteral("인쇄_시방")); setWindowTitle(QStringLiteral("인쇄")); break;
    case SpecialPrint::ChartData: setObjectName(QStringLiteral("인쇄_gxrs")); setWindowTitle(QStringLiteral("인쇄")); break;
    case SpecialPrint::ChartGraph: setObjectName(QStringLiteral("인쇄_gxgr")); setWindowTitle(QStringLiteral("Form1")); break;
    case SpecialPrint::ChartXgra: setObjectName(QStringLiteral("인쇄_XGRA")); setWindowTitle(QStringLiteral("관리도인쇄")); break;
    case SpecialPrint::DongLoad: setObjectName(QStringLiteral("동하중인쇄")); setWindowTitle(QStringLiteral("관리도인쇄")); break;
    }
    auto *column = new QVBoxLayout(this);

    auto *top = new QGridLayout;
    int line = 0;
    top->addWidget(new ui::StyledLabel(QStringLiteral("빈 양식 인쇄 매수"), this), line, 0);
    blanks_ = new ui::StyledTextBox(this);
    blanks_->setObjectName(QStringLiteral("빈양식매수"));
    blanks_->setMaxLength(2);
    blanks_->setValidator(new QIntValidator(0, 99, blanks_));
    blanks_->setFixedWidth(40);
    blanks_->installEventFilter(this);
    if (dong)
        blanks_->setToolTip(QStringLiteral("빈 양식 인쇄 매수가 1장 이상일 때만 빈양식이 인쇄 됩니다!!"));
    top->addWidget(blanks_, line, 1);
    auto *hint = new ui::StyledLabel(QStringLiteral("빈 양식 인쇄 매수가 1장 이상일 때만 빈양식이 인쇄 됩니다!!"), this);
    hint->setStyleSheet(QStringLiteral("font-size: 8pt;"));
    top->addWidget(hint, line++, 2, 1, 3);

    if (mix || xgra) {
        approval_ = new QRadioButton(QStringLiteral("결재용 양식"), this);
        approval_->setObjectName(QStringLiteral("결재용"));
        sending_ = new QRadioButton(QStringLiteral("발송용 양식"), this);
        sending_->setObjectName(QStringLiteral("발송용"));
        connect(approval_, &QRadioButton::clicked, this, [this] { setApproval(true); });
        connect(sending_, &QRadioButton::clicked, this, [this] { setApproval(false); });
        top->addWidget(approval_, line, 0);
        top->addWidget(sending_, line++, 1, 1, 2);
    }
    if (mix) {
        fromCode_ = new ui::StyledTextBox(this);
        fromCode_->setObjectName(QStringLiteral("시작코드"));
        fromCode_->setToolTip(QStringLiteral("시작 코드 번호"));
        toCode_ = new ui::StyledTextBox(this);
        toCode_->setObjectName(QStringLiteral("종료코드"));
        toCode_->setToolTip(QStringLiteral("종료 코드 번호"));
        for (QLineEdit *e : {fromCode_, toCode_}) {
            e->setMaxLength(5);
            e->setValidator(new QIntValidator(0, 99999, e));
            e->setFixedWidth(60);
            connect(e, &QLineEdit::textEdited, this, [this] { codeChanged(); });
        }
        auto *tilde = new ui::StyledLabel(QStringLiteral("~"), this);
        tilde->setObjectName(QStringLiteral("물결"));
        tilde->installEventFilter(this);
        auto *range = new QHBoxLayout;
        range->addWidget(fromCode_);
        range->addWidget(tilde);
        range->addWidget(toCode_);
        range->addStretch();
        top->addLayout(range, line++, 0, 1, 4);
    }
    if (numbers) {
        top->addWidget(new ui::StyledLabel(QStringLiteral("인쇄할 서류번호"), this), line++, 0, 1, 2);
        from_ = new ui::StyledComboBox(this);
        from_->setObjectName(QStringLiteral("몇번부터"));
        to_ = new ui::StyledComboBox(this);
        to_->setObjectName(QStringLiteral("몇번까지"));
        copies_ = new ui::StyledComboBox(this);
        copies_->setObjectName(QStringLiteral("몇장씩"));
        for (QComboBox *c : {from_, to_})
            c->setEditable(true);
        connect(from_, &QComboBox::currentTextChanged, this, [this](const QString &t) { to_->setCurrentText(t); });
        top->addWidget(from_, line, 0);
        top->addWidget(to_, line, 1);
        top->addWidget(copies_, line++, 2);
        setTabOrder(from_, to_);
        setTabOrder(to_, copies_);
    }
    column->addLayout(top);

    settings_ = new PageSettingsPanel(this);
    settings_->useSmallDialogCaptions(xgra ? QStringLiteral("2000씩 증가 하면 10 미리씩 윗여백이 줄어듭니다!!!") : QString());
    settings_->hideStyleChoice();
    settings_->hideSpinners();
    if (dong)
        if (auto *footer = settings_->findChild<QLineEdit *>(QStringLiteral("아래여백")))
            footer->setToolTip(QStringLiteral("2000씩 증가 하면 10 미리씩 윗여백이 줄어듭니다!!!"));
    settings_->showPrinterList(variant_ == SpecialPrint::MixTable || variant_ == SpecialPrint::ChartGraph || dong
                                   ? QStringLiteral("프린터선택")
                                   : QString());
    settings_->setRowLocator([](bool exact) {
        store::Cursor &seo = shell::session().slot(kSettingsSlot);
        locateSettingsRowWay(seo, pv().finame.text(), exact);
    });
    settings_->printerChanged = [this] {
        // The mix table's printer choice stores what the dialog left pending.
        if (variant_ == SpecialPrint::MixTable)
            settings_->commitSettings(true);
    };
    column->addWidget(settings_);
    if (!mix) {
        auto *adjust = new QHBoxLayout;
        adjust->addWidget(new ui::StyledLabel(QStringLiteral("조  정"), this));
        adjust->addWidget(new ui::StyledLabel(QStringLiteral("조    정"), this));
        adjust->addStretch();
        column->addLayout(adjust);
    }
    // Saving and restoring the default positions: hidden, as the "~" label saves them too.
    const struct {
        const char *caption, *name;
    } defaults[] = {{"인쇄위치 기본값 저장", "기본값저장"}, {"인쇄위치 기본값 복원", "기본값복원"}};
    for (const auto &d : defaults) {
        auto *label = new ui::StyledLabel(QString::fromUtf8(d.caption), this);
        label->setObjectName(QString::fromUtf8(d.name));
        label->installEventFilter(this);
        label->hide();
        column->addWidget(label);
    }

    setup_ = new QPlainTextEdit(this);
    setup_->setObjectName(QStringLiteral("프린터설정문"));
    setup_->setFixedHeight(60);
    setup_->installEventFilter(this);
    column->addWidget(setup_);

    auto *buttons = new QHBoxLayout;
    const auto button = [&](const QString &caption, const QString &name, auto slot) {
        auto *b = new ui::StyledButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    if (mix) {
        button(QStringLiteral("B:미리보기"), QStringLiteral("미리보기"), [this] { print(kPreview); });
        button(QStringLiteral("P:인 쇄"), QStringLiteral("인쇄"), [this] { print(kPrinter); });
        button(QStringLiteral("X:종 료"), QStringLiteral("종료"), [this] { close(); });
    } else {
        button(QStringLiteral("인 쇄"), QStringLiteral("인쇄"), [this] { print(kPrinter); });
        button(QStringLiteral("미리보기"), QStringLiteral("미리보기"), [this] { print(kPreview); });
        button(QStringLiteral("취  소"), QStringLiteral("취소"), [this] { close(); });
        button(QStringLiteral("프린터설정"), QStringLiteral("프린터설정"), [this] { settings_->changePrinter(); });
    }
    column->addLayout(buttons);
}

QString SpecialPrintDialog::layoutFile() const
{
    const QString folder = programPath(kPrintFolder);
    const QString found = report::findLayoutFile(folder, pv().finame.text());
    return found.isEmpty() ? folder + QLatin1Char('/') + QFileInfo(pv().finame.text()).fileName() + QStringLiteral(".json")
                           : found;
}

void SpecialPrintDialog::open()
{
    auto &g = pv();
    store::Session &s = shell::session();
    if (s.isOpen(kSettingsSlot))
        ensureSettingsRowFor(s.slot(kSettingsSlot), g.finame.text());
    const bool startsAtZero = variant_ == SpecialPrint::MixTable || variant_ == SpecialPrint::ChartXgra
                              || variant_ == SpecialPrint::DongLoad;
    if (startsAtZero)
        g.빈양식인쇄매수 = 0;
    blanks_->setText(QString::number(g.빈양식인쇄매수.integer()));
    if (fromCode_) {
        g.st_mde = 0;
        g.ed_mde = 0;
        fromCode_->setText(QStringLiteral("0"));
        toCode_->setText(QStringLiteral("0"));
    }
    if (from_) {
        if (!g.gae_su.isArray() || g.gae_su.size() < 20)
            g.gae_su.dimension(20);
        for (int i = 1; i <= 10; ++i) {
            g.gae_su.setAt(i, QString::number(i));
            copies_->addItem(QString::number(i));
        }
        QStringList numbers;
        if (s.isOpen(kWorkSlot)) {
            store::Cursor &work = s.slot(kWorkSlot);
            if (work.hasField(u"docuno"))
                for (qint64 recno : allRows(work))
                    numbers << text::trimBoth(work.valueOf(recno, u"docuno").toString());
        }
        from_->addItems(numbers);
        to_->addItems(numbers);
        from_->setCurrentText(text::trimBoth(g.ddocuno.text()));
        copies_->setCurrentIndex(0);
    }
    // These dialogs print from the folder print whatever the style.
    settings_->openOnFolder(kPrintFolder);
    settings_->showSettingsRow();
    if (const auto layout = report::Layout::load(layoutFile()))
        setup_->setPlainText(layout->printerSetup());
    setup_->document()->setModified(false);
    if (variant_ == SpecialPrint::DongLoad) {
        sending_->setChecked(true);
        setApproval(false);
    } else if (approval_) {
        approval_->setChecked(true);
        setApproval(true);
    }
    // The chart print dialog is a plain window with the classic look.
    if (variant_ == SpecialPrint::DongLoad || variant_ == SpecialPrint::ChartXgra)
        ui::text_backcol(this);
}

void SpecialPrintDialog::setApproval(bool approval)
{
    auto &g = pv();
    g.결재용 = approval ? 1 : 0;
    g.발송용 = approval ? 0 : 1;
    if (!approval)
        g.결재칸수 = 0;
    if (shell::session().isOpen(kSettingsSlot))
        gul();
}

void SpecialPrintDialog::blankLeft()
{
    pv().빈양식인쇄매수 = int(std::lround(text::leadingNumber(blanks_->text())));
}

void SpecialPrintDialog::codeChanged()
{
    pv().st_mde = text::leadingNumber(fromCode_->text());
    pv().ed_mde = text::leadingNumber(toCode_->text());
}

void SpecialPrintDialog::printerSetupEdited()
{
    if (!setup_->document()->isModified())
        return;
    setup_->document()->setModified(false);
    const QString path = layoutFile();
    QString error;
    std::optional<report::Layout> layout = report::Layout::load(path, &error);
    if (layout) {
        layout->settings().expr = setup_->toPlainText();
        if (layout->save(path, &error))
            return;
    }
    documents::documentPrompter().inform(this, windowTitle(),
                                         QStringLiteral("양식의 프린터 설정을 저장하지 못했습니다.\n") + error);
}

void SpecialPrintDialog::saveDefaults(bool restore)
{
    const QString title = restore ? QStringLiteral("복원") : QStringLiteral("저장");
    const QString question =
        restore ? QStringLiteral("원래값을 복원 하시겠습니까?") : QStringLiteral("현재값을 저장 하시겠습니까?");
    if (documents::documentPrompter().ask(this, title, question, documents::Answer::No) != documents::Answer::Yes)
        return;
    const QString layout = layoutFile();
    const QString saved = defaultsPath(QFileInfo(layout).completeBaseName());
    QDir().mkpath(QFileInfo(saved).absolutePath());
    const QString from = restore ? saved : layout;
    const QString to = restore ? layout : saved;
    // A layout is one file: positions and texts go together.
    if (!QFileInfo::exists(from) || (QFile::exists(to) && !QFile::remove(to)) || !QFile::copy(from, to))
        documents::documentPrompter().inform(this, title, QStringLiteral("양식 파일을 복사하지 못했습니다: ") + from);
}

void SpecialPrintDialog::runDriver(int prtView)
{
    const QString type = pv().finame.text();
    switch (variant_) {
    case SpecialPrint::MixTable:
        if (type.toUpper().startsWith(QLatin1String("MDESIGN")))
            prt_mdes(prtView);
        else if (type.toUpper().startsWith(QLatin1String("XRSCHART")))
            prt_xrsd(prtView);
        else
            prt_mdes1(prtView);
        return;
    case SpecialPrint::ChartData: prt_gxrsd(prtView); return;
    case SpecialPrint::ChartGraph: prt_gxgr(prtView); return;
    case SpecialPrint::ChartXgra: prt_xgra(prtView); return;
    case SpecialPrint::DongLoad:
        pv().dong_prin = type.startsWith(QLatin1String("dong1_graph"), Qt::CaseInsensitive) ? 1 : 0;
        prt_dong1(prtView);
        return;
    }
}

QString SpecialPrintDialog::pdfName() const
{
    auto &g = pv();
    const QString type = g.finame.text();
    const auto period = [&g] {
        const QDate from = g.start_date.date(), to = g.end_date.date();
        if (!from.isValid() || !to.isValid())
            return QString();
        return from.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') + to.toString(QStringLiteral("yyyyMMdd"));
    };
    const QString number = text::trimBoth(g.ddocuno.text());
    switch (variant_) {
    case SpecialPrint::MixTable: {
        if (type.toUpper().startsWith(QLatin1String("XRSCHART")))
            return report::plainPdfName(QStringLiteral("xrschart"), period());
        QString series = text::trimBoth(g.mmsx.text());
        if (!type.toUpper().startsWith(QLatin1String("MDESIGN")))
            return report::plainPdfName(type, series);
        if (const std::optional<MixRange> range = mixRange(g.st_mde.number(), g.ed_mde.number()))
            series += QStringLiteral("_%1-%2").arg(range->from).arg(range->to);
        return report::plainPdfName(QStringLiteral("mdesign"), series);
    }
    case SpecialPrint::ChartData: return report::plainPdfName(QStringLiteral("ga_xrs"), period());
    case SpecialPrint::ChartGraph: return report::plainPdfName(QStringLiteral("XRS_GRAPH"), number);
    case SpecialPrint::ChartXgra:
        return report::plainPdfName(global(QStringLiteral("his_gra")).number() == 0 ? QStringLiteral("XRS_GRAPH")
                                                                                    : QStringLiteral("XRS_HISTO"),
                                    number);
    case SpecialPrint::DongLoad:
        return report::plainPdfName(type.startsWith(QLatin1String("dong1_graph"), Qt::CaseInsensitive)
                                        ? QStringLiteral("dong1_graph")
                                        : QStringLiteral("sl_graph"),
                                    period());
    }
    return report::plainPdfName(type);
}

void SpecialPrintDialog::print(int prtView)
{
    blankLeft();
    printerSetupEdited();
    shell::guardAction(objectName(), [this, prtView] {
        gul();
        const int blanks = pv().빈양식인쇄매수.integer();
        global(QStringLiteral("p_copy")) = blanks > 0 ? blanks : 1;
        setJobFooterHeight(settings_->jobFooter());
        const auto endOfJob = qScopeGuard([] { setJobFooterHeight(std::nullopt); });
        // Named before the driver runs: the chart drivers change finame.
        const QString name = pdfName();
        const PreviewPdfName previewName(name);
        std::unique_ptr<PdfPrinter> pdf;
        if (prtView != kPreview && settings_->printsToPdf()) {
            const QString file = reportOutput().choosePdfFile(this, proposedPdfPath(name));
            if (file.isEmpty())
                return;
            pdf = std::make_unique<PdfPrinter>(file);
        }
        runDriver(prtView);
        if (pdf)
            pdf->finish();
    });
    if (variant_ == SpecialPrint::ChartData || variant_ == SpecialPrint::ChartXgra || variant_ == SpecialPrint::DongLoad)
        close();
}

void SpecialPrintDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SpecialPrintDialog::closeEvent(QCloseEvent *event)
{
    if (!closing_) {
        closing_ = true;
        blankLeft();
        printerSetupEdited();
        settings_->commitSettings(true);
        shell::session().select(kWorkSlot);
    }
    QWidget::closeEvent(event);
}

void SpecialPrintDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && variant_ != SpecialPrint::MixTable) {
        QString name = pv().finame.text();
        if (variant_ == SpecialPrint::ChartXgra)
            name = global(QStringLiteral("his_gra")).number() == 0 ? QStringLiteral("xrs_graph")
                                                                     : QStringLiteral("xrs_HISTO");
        const QString found = report::findLayoutFile(programPath(kPrintFolder), name);
        layoutDesignerOpener()(found.isEmpty() ? programPath(kPrintFolder + QLatin1Char('/') + name + QStringLiteral(".json"))
                                               : found,
                               this);
        return;
    }
    QWidget::mousePressEvent(event);
}

bool SpecialPrintDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == blanks_)
            blankLeft();
        else if (watched == setup_)
            printerSetupEdited();
    } else if (event->type() == QEvent::MouseButtonPress) {
        const QString name = watched->objectName();
        if (name == u"물결" || name == u"기본값저장" || name == u"기본값복원") {
            saveDefaults(name == u"기본값복원");
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

struct DialogName {
    const char *name;
    SpecialPrint variant;
};
constexpr DialogName kDialogs[] = {{"인쇄_시방", SpecialPrint::MixTable},
                                   {"인쇄_gxrs", SpecialPrint::ChartData},
                                   {"인쇄_gxgr", SpecialPrint::ChartGraph},
                                   {"인쇄_XGRA", SpecialPrint::ChartXgra},
                                   {"동하중인쇄", SpecialPrint::DongLoad}};

}  // namespace

SpecialPrintDialog *openSpecialPrintDialog(SpecialPrint variant, QWidget *owner)
{
    for (const DialogName &d : kDialogs)
        if (d.variant == variant) {
            const QString name = QString::fromUtf8(d.name);
            return qobject_cast<SpecialPrintDialog *>(owner ? shell::openFormOver(name, owner) : shell::openForm(name));
        }
    return nullptr;
}

SpecialPrintDialog *open인쇄_시방(QWidget *owner)
{
    return openSpecialPrintDialog(SpecialPrint::MixTable, owner);
}

void registerSpecialPrintDialogs()
{
    for (const DialogName &d : kDialogs) {
        const SpecialPrint variant = d.variant;
        shell::setFormFactory(QString::fromUtf8(d.name), [variant](QWidget *parent) -> QWidget * {
            auto *dialog = new SpecialPrintDialog(variant, parent);
            dialog->open();
            return dialog;
        });
    }
}

}  // namespace vmz::printing
