// Every class of the older library on one host, as a form would place them: each is reached
// by its name, and a picture of the host is written where VMZ_SCREENSHOT names a file.
#include "library_host.h"
#include "widgets/DocumentList.h"
#include "widgets/IncomingHeader.h"
#include "widgets/RecordToolbar.h"
#include "widgets/library_pickers.h"
#include "widgets/search_strips.h"
#include "widgets/value_fields.h"

#include <QTableView>

using namespace vmz;
using namespace vmz::test;
using namespace vmz::widgets;

// Seeds master rows and two documents, builds the widgets against that one host and stacks them in
// two columns, a right-hand panel and the host's body. Once pending events have run, it looks
// widgets up by object name and reads one grid cell, so it proves that they coexist, not how each
// behaves.
TEST_F(LibraryTest, EveryClassStandsOnOneHost)
{
    masters("MAN", {{"0001", "홍길동"}, {"0002", "김철수"}});
    masters("GORAE", {{"0001", "가나건설"}});
    masters("JONG", {{"0001", "25-24-150"}});
    // Only the second document carries USE_CHK 1; the grid check at the end relies on it being row
    // 1.
    openHost({{{QStringLiteral("docuno"), QStringLiteral("2026122701")}, {QStringLiteral("nap"), QStringLiteral("가나건설")}},
              {{QStringLiteral("docuno"), QStringLiteral("2026122801")}, {QStringLiteral("m_code"), QStringLiteral("0001")},
               {QStringLiteral("man"), QStringLiteral("홍길동")}, {QStringLiteral("USE_CHK"), 1}}});
    host->resize(1440, 880);
    host->grid()->setGeometry(8, 8, 560, 200);
    QWidget *right = new QWidget(host->body());
    right->setGeometry(580, 0, 850, 860);
    right->show();
    int y = 4;
    // Reparenting hides a widget, hence the show(); adjustSize() comes first so that height() is
    // final when y advances. A widget 30 high at y 4 puts the next at 36.
    auto put = [&](QWidget *w, QWidget *parent) {
        w->setParent(parent);
        w->adjustSize();
        w->move(4, y);
        w->show();
        y += w->height() + 2;
        return w;
    };
    put(new TopTitle(*host), right);
    put(new DocumentSearch(*host), right);
    put(new NumberFinder(*host), right);
    put(new IncomingHeader(*host), right);
    for (LibraryPicker kind : {LibraryPicker::공정자, LibraryPicker::현장명1})
        put(placePicker(kind, *host), right);
    put(placeMix(LibraryMix::배합명, *host), right);
    new DocumentList(ListKind::Busy, *host);
    y = 380;  // below the form's own buttons
    for (ValueClass kind : {ValueClass::시험번호, ValueClass::공기량, ValueClass::슬럼프, ValueClass::배합비, ValueClass::강도28,
                            ValueClass::bp})
        put(new ValueField(kind, *host), host->body());
    put(new MoistureBasisField(*host), host->body());
    put(new OrganicImpurityField(*host), host->body());
    put(new RecordToolbar(RecordToolbar::Kind::Record, *host), host->body());
    QApplication::processEvents();

    // The lookup is recursive, so widgets moved under the panel or body still count. Names end in
    // an added 1: 현장명1 becomes 현장명11.
    for (const char *name : {"title1", "서류찾기1", "찾기입력1", "서류상단제목1", "공정자1", "현장명11", "배합명1", "시험번호1",
                             "공기량1", "표면수1", "유기불순물1", "작업버튼1", "data_show21"})
        EXPECT_NE(host->findChild<QObject *>(QString::fromUtf8(name)), nullptr) << name;
    EXPECT_EQ(host->grid()->model()->index(1, 0).data().toString(), QStringLiteral("작업중"));
    // Unset or empty skips the picture; a failed save fails the test.
    if (const QByteArray file = qgetenv("VMZ_SCREENSHOT"); !file.isEmpty())
        EXPECT_TRUE(host->grab().save(QString::fromLocal8Bit(file)));
}
