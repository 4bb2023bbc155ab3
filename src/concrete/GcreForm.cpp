#include "concrete/GcreForm.h"

#include "concrete/StrepForm.h"
#include "concrete/form_parts.h"
#include "concrete/strength_calc.h"
#include "documents/DateField.h"
#include "documents/MixSelector.h"
#include "documents/document_prompts.h"
#include "documents/list_data.h"
#include "documents/shipment_source.h"
#include "platform/store/store.h"
#include "platform/text/date_text.h"
#include "shell/photo_download.h"
#include "shell/pub_var.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>

namespace vmz::concrete {
namespace {

using documents::BoxBinding;
using shell::pv;

constexpr int kButtonRow = 640;
// The photo right of the three columns of boxes, inside the main window's work area.
constexpr int kPhotoLeft = kBodyLeft + 3 * 280 - 100;
constexpr int kPhotoWidth = 230;

documents::FormSpec gcreSpec()
{
    documents::FormSpec spec;
    spec.name = QStringLiteral("gcre");
    spec.caption = QStringLiteral("공시체대장");
    spec.title = QStringLiteral("공시체관리 대장");
    spec.database = QStringLiteral("Qorv출하");
    spec.검사종류 = 2;
    spec.prt_jong = 2;
    spec.oneRowPerNumber = true;  // a specimen number names one register row
    spec.mde_use = 1;
    spec.datesFromNumber = false;  // the register keeps its dates and its lot as written
    spec.lotFromNumber = false;
    spec.gridColumns = {{QStringLiteral("서류번호"), QStringLiteral("docuno"), 80},
                        {QStringLiteral("제조일자"), QStringLiteral("cdate"), 65},
                        {QStringLiteral("현장명"), QStringLiteral("saho"), 120},
                        {QStringLiteral("코  드"), QStringLiteral("sno"), 40},
                        {QStringLiteral("규  격"), QStringLiteral("type"), 80}};
    return spec;
}

const char *const kCertificateTitle = "압축강도성적서 데이터 선택입력";

}  // namespace

GcreForm::GcreForm(store::Session &session, QWidget *parent) : documents::TestForm(gcreSpec(), session, parent)
{
    buildBoxes();
    placeBaseControls(*this, kButtonRow);
    resize(kPhotoLeft + kPhotoWidth + 10, height());
    // A new register row is shown as a visited one (its test dates) and becomes the quick
    // print's range, which would otherwise still name the row shown before, or none.
    if (auto *add = findChild<QPushButton *>(QStringLiteral("입력")))
        connect(add, &QPushButton::clicked, this, [this] {
            if (table().onRow())
                화면계산표시();
        });
}

void GcreForm::buildBoxes()
{
    QWidget *b = body();
    const auto x = [](int col) { return kBodyLeft + col * 280; };
    const auto y = [](int line) { return 8 + line * kLine; };
    // A caption and its box in column `col` of line `line`.
    const auto place = [&](int col, int line, const char *label, QWidget *box, int width = 180) {
        caption(QString::fromUtf8(label), QRect(x(col), y(line), 84, 24), b);
        box->setGeometry(x(col) + 88, y(line), width, 24);
        return box;
    };
    const auto input = [this](const char *field, const char *name) {
        return bind(BoxBinding::input(QString::fromUtf8(field)).named(QString::fromUtf8(name)).withoutSign());
    };
    const auto plain = [this](const char *field, const char *name) {
        return bind(BoxBinding::plain(QString::fromUtf8(field)).named(QString::fromUtf8(name)).withoutSign());
    };
    // The number, the dates and the lot select from the caret to the end with the focus.
    const auto fromCaret = [this](const char *field, const char *name) {
        return bind(BoxBinding::input(QString::fromUtf8(field)).named(QString::fromUtf8(name)).withoutSign().selectingToEnd());
    };
    // A new number keeps the form on its row: the recompute takes ddocuno from the row.
    place(0, 0, "공시체번호", fromCaret("docuno", "공시체번호"), 120);
    place(1, 0, "제  작  일", fromCaret("cdate", "채취일"), 110);
    place(0, 1, "시험일자", new documents::DateField(documents::DateClass::시험일자, *this), 110);
    place(1, 1, "출하일자", new documents::DateField(documents::DateClass::출하일자, *this), 110);
    place(0, 2, "7일강도일", fromCaret("cdate7", "day7"), 110);
    place(1, 2, "28일강도일", fromCaret("cdate28", "day28"), 110);
    caption(QStringLiteral("규  격  명"), QRect(x(0), y(3), 84, 24), b);
    (new documents::MixSelector(*this))->setGeometry(x(0) + 88, y(3), 560, 26);
    place(0, 4, "거 래 처", plain("saho", "거래처"));
    place(1, 4, "현 장 명", plain("hyun", "납품처"));
    place(0, 5, "로 트 크 기", fromCaret("lot", "Embossedfield1"), 100);
    place(1, 5, "출하량", plain("clube", "출하량"), 80);
    place(2, 5, "루베(㎥)", plain("lube", "적재루베"), 80);
    place(0, 6, "차  번  호", plain("cno", "차번호"), 100);
    place(1, 6, "기  사  명", plain("name", "기사명"), 120);
    place(2, 6, "송 장 시 간", bind(BoxBinding::plain(QStringLiteral("time")).named(QStringLiteral("송장시간")).asTime()), 80);
    place(0, 7, "슬 럼 프", plain("slump", "슬럼프"), 80);
    caption(QStringLiteral("㎜"), QRect(x(0) + 172, y(7), 24, 24), b);
    place(1, 7, "공 기 량", bind(BoxBinding::plain(QStringLiteral("cair")).named(QStringLiteral("공기량"))
                                    .withMask(QStringLiteral("99.9")).withoutSign()),
          80);
    place(2, 7, "염 화 물", plain("yum", "염화물"), 80);
    place(0, 8, "공시체온도", plain("condo", "온도"), 80);
    place(1, 8, "대 기 온 도", plain("aondo", "대기온도"), 80);
    place(2, 8, "시료개수", plain("sinum", "시료개수"), 80);
    place(0, 9, "시 험 자", plain("cman", "시험자"), 120);
    place(1, 9, "채 취 위 치", plain("posi1", "채취위치"));
    caption(QStringLiteral("W / B"), QRect(x(2), y(9), 84, 24), b);
    caption(QStringLiteral("7 일 강 도"), QRect(x(0), y(10), 84, 24), b);
    caption(QStringLiteral("28일 강 도"), QRect(x(0), y(11), 84, 24), b);
    const char *strengths[2][3][2] = {{{"str71", "Text1"}, {"str72", "Text5"}, {"str73", "Text6"}},
                                      {{"str281", "Text2"}, {"str282", "Text3"}, {"str283", "Text4"}}};
    for (int age = 0; age < 2; ++age)
        for (int k = 0; k < 3; ++k)
            input(strengths[age][k][0], strengths[age][k][1])->setGeometry(x(0) + 88 + k * 84, y(10 + age), 80, 24);
    place(0, 12, "비    고", plain("remk", "비고"), 480);

    caption(QStringLiteral("조 회 일 자"), QRect(x(0), y(13) + 8, 84, 24), b);
    from_ = new documents::DateBox(b);
    from_->setObjectName(QStringLiteral("시작일자"));
    from_->setGeometry(x(0) + 88, y(13) + 8, 110, 24);
    caption(QStringLiteral("~"), QRect(x(0) + 202, y(13) + 8, 16, 24), b);
    to_ = new documents::DateBox(b);
    to_->setObjectName(QStringLiteral("종료일자"));
    to_->setGeometry(x(0) + 220, y(13) + 8, 110, 24);
    from_->setDateValue(QDate::currentDate());
    to_->setDateValue(QDate::currentDate());
    for (documents::DateBox *box : {from_, to_})
        connect(box, &QDateTimeEdit::editingFinished, this, [this] { 화면계산표시(); });
    caption(QStringLiteral("설정된 기간의 서류만 조회/출력됩니다"), QRect(x(0) + 340, y(13) + 8, 300, 24), b);

    auto *volume = new QCheckBox(QStringLiteral("출하량입력"), b);
    volume->setObjectName(QStringLiteral("출하량입력"));
    volume->setGeometry(x(0), y(14) + 16, 120, 24);
    connect(volume, &QCheckBox::clicked, this, [this] { shippedVolumeInput(); });
    auto *certificate = new QCheckBox(QStringLiteral("압축강도성적서 불러오기 (제작일 = 출하일자)"), b);
    certificate->setObjectName(QStringLiteral("압축강도성적서불러오기"));
    certificate->setGeometry(x(0) + 130, y(14) + 16, 330, 24);
    connect(certificate, &QCheckBox::clicked, this, [this] { certificateImport(); });

    caption(QStringLiteral("저장된사진"), QRect(kPhotoLeft, y(0), 200, 24), b);
    photo_ = new QLabel(b);
    photo_->setObjectName(QStringLiteral("image2"));  // the name the photo fetch shows into
    photo_->setFrameShape(QFrame::Box);
    photo_->setScaledContents(true);  // stretched to fill its frame
    photo_->setGeometry(kPhotoLeft, y(1), kPhotoWidth, 180);
    msg_ = new QLineEdit(b);
    msg_->setObjectName(QStringLiteral("msg"));
    msg_->setReadOnly(true);
    msg_->setGeometry(kPhotoLeft, y(1) + 186, kPhotoWidth, 24);
}

void GcreForm::visitRow()
{
    store::Cursor &c = table();
    const QDate made = c.date(u"cdate");
    setField(u"cdate7", made.isValid() ? QVariant(made.addDays(7)) : QVariant(QDate()));
    setField(u"cdate28", made.isValid() ? QVariant(made.addDays(28)) : QVariant(QDate()));
    const QString number = c.text(u"docuno").trimmed();
    pv().v_date = QDate(number.left(4).toInt(), number.mid(4, 2).toInt(), number.mid(6, 2).toInt());
}

void GcreForm::compute()
{
    store::Cursor &c = table();
    shell::PubVar &g = pv();
    // Another row than at the last recompute: the user moved there in the grid.
    if (c.recno() != visited_) {
        if (visited_ != 0)
            visitRow();
        visited_ = c.recno();
    }
    g.start_date = text::dateText(from_->dateValue());
    g.end_date = text::dateText(to_->dateValue());
    // The current row carries ddocuno (the base took it from the row), so the recompute
    // stays on it even when another row shares its number.
    g.ssno = c.number(u"sno");
    g.mmsx = c.text(u"msx");
    showPhoto();
}

void GcreForm::showPhoto()
{
    photo_->clear();
    // An empty name, or one that reaches outside img (a path, "..", a drive), shows nothing.
    const QString file = shownPhoto();
    if (file.isEmpty())
        return;
    const QString local = QDir::current().filePath(QStringLiteral("img/") + file);
    if (QFile::exists(local)) {
        photo_->setPixmap(QPixmap(local));
        return;
    }
    // Fetched beside the work (once a run); it shows when it arrives, if the row shown
    // still names it.
    shell::requestPhoto(file, this, [this](const shell::PhotoFetch &fetch) {
        if (shell::pv().form_name.object() == this && shownPhoto() == fetch.name)
            shell::showPhotoFetch(fetch, this);
    });
}

QString GcreForm::shownPhoto()
{
    if (!session().isOpen(documents::kWorkSlot) || !table().onRow())
        return {};
    const QString stem = table().text(u"remk").trimmed();
    return stem.isEmpty() ? QString() : shell::plainPhotoName(stem + QStringLiteral(".jpg"));
}

void GcreForm::clearResults()
{
    photo_->clear();
}

void GcreForm::certificateImport()
{
    store::Cursor &c = table();
    if (!c.onRow())
        return;
    const QDate day = c.date(u"cdate");
    store::QueryRows found;
    const store::Database *kdbf = session().database(QStringLiteral("ZNQC_KDBF"));
    // No certificate table yet (no certificate was ever written here): no certificate of that date.
    if (kdbf && kdbf->hasTable(strepTableDef().name))
        found = session().fetch(QStringLiteral("SELECT * FROM STREP WHERE tdate = ? ORDER BY _recno"), {day});
    session().select(documents::kWorkSlot);
    if (found.rows.isEmpty()) {
        documents::documentPrompter().inform(this, QString::fromUtf8(kCertificateTitle),
                                             QStringLiteral("출하일이 ") + text::dateText(day)
                                                 + QStringLiteral(" 인 서류가 압축강도성적서에 없습니다."));
        return;
    }
    const auto at = [&found](const QVariantList &row, const char *field) {
        for (int i = 0; i < found.columns.size(); ++i)
            if (found.columns[i].compare(QString::fromUtf8(field), Qt::CaseInsensitive) == 0)
                return row.value(i);
        return QVariant();
    };
    const auto set = [&](const QVariantList &row, const char *stem, int k) {
        std::array<double, 3> v{};
        for (int s = 0; s < 3; ++s)
            v[size_t(s)] = at(row, (QString::fromUtf8(stem) + QString::number(k) + QString::number(s + 1)).toUtf8().constData())
                               .toDouble();
        return registerSetMean(v);
    };
    documents::PastResultsRows list;
    list.columns = {"서류번호", "로트",   "ttdate", "s7p1",     "s7p2", "s7p3",  "s28p1", "s28p2", "s28p3", "출하량",   "슬럼프1",
                    "공기량1",  "염화물1", "채취장소", "nap",      "hjang", "mmsx", "ssno",  "ttype1", "mman",  "bbdate"};
    for (const QVariantList &row : found.rows) {
        list.rows << QVariantList{at(row, "docuno"), at(row, "lot"),   at(row, "tdate"),  set(row, "s7", 1),
                                  set(row, "s7", 2), set(row, "s7", 3), set(row, "s2", 1), set(row, "s2", 2),
                                  set(row, "s2", 3), at(row, "출하량"), at(row, "sl1"),    at(row, "air1"),
                                  at(row, "yum1"),   at(row, "sanji"), at(row, "nap"),    at(row, "hjang"),
                                  at(row, "msx"),    at(row, "sno"),   at(row, "type"),   at(row, "man"),
                                  at(row, "bdate")};
    }
    // Esc leaves the row as it is: a misclick on the tick box must not overwrite it.
    const std::optional<int> chosen =
        documents::pickListedRow(QString::fromUtf8(kCertificateTitle), list, this, documents::PickCancel::OnEscape);
    session().select(documents::kWorkSlot);
    if (!chosen || !c.onRow())
        return;
    const QVariantList &r = list.rows[*chosen];
    const auto v = [&](const char *column) { return r.value(int(list.columns.indexOf(QString::fromUtf8(column)))); };
    const QString series = v("mmsx").toString().trimmed();
    pv().mmsx = series.size() < 3 ? QStringLiteral("001") : series;
    const QString number = v("서류번호").toString().trimmed();
    setField(u"docuno", number);
    setField(u"saho", v("nap"));
    setField(u"hyun", v("hjang"));
    setField(u"msx", v("mmsx"));
    setField(u"sno", v("ssno"));
    setField(u"type", v("ttype1"));
    setField(u"tdate", v("bbdate"));
    setField(u"cman", v("mman"));
    for (int k = 1; k <= 3; ++k) {
        setField("str7" + QString::number(k), v(("s7p" + QString::number(k)).toUtf8().constData()));
        setField("str28" + QString::number(k), v(("s28p" + QString::number(k)).toUtf8().constData()));
    }
    const double volume = v("출하량").toDouble();
    setField(u"lot", registerLotText(volume));
    setField(u"clube", volume);
    setField(u"slump", v("슬럼프1"));
    setField(u"yum", v("염화물1"));
    setField(u"cair", v("공기량1"));
    setField(u"posi1", v("채취장소"));
    pv().ddocuno = number;
    // The recompute commits through s_save (its outcome shows) and stays on the row.
    화면계산표시();
    initGrid();
}

void GcreForm::shippedVolumeInput()
{
    const documents::ShipmentRow *order = documents::t1_chul().current();
    if (!order || !table().onRow())
        return;
    setField(u"lot", shipmentLotText(order->ch));
    s_save();
    refreshForm();
}

}  // namespace vmz::concrete
