// Not a test: shows the fine-aggregate acceptance sheet ipdo2 on the test host, graded from
// typed passing percentages, its items judged as a host would show them and a limit
// committed, and writes ipdo2.png into the folder named by VMZ_SNAPSHOT_DIR (the current
// folder without it):
//   xvfb-run -s '-screen 0 1920x1080x24' widgets_snapshot
// It prints the stored masses and limits it ends with and checks nothing else.
#include "library_host.h"
#include "platform/text/number_text.h"
#include "platform/ui/form_methods.h"
#include "widgets/acceptance_panels.h"
#include "widgets/panels.h"
#include "widgets/sieve_panels.h"
#include "widgets/value_fields.h"
#include "documents/FieldChoice.h"

#include <QLabel>
#include <QTableView>

#include <iostream>

using namespace vmz;
using namespace vmz::test;
using namespace vmz::widgets;

class Snapshot : public LibraryTest {};

TEST_F(Snapshot, Ipdo2)
{
    QList<store::FieldDef> fields;
    for (const PanelMember &m : acceptanceItems(QStringLiteral("ipdo2"))->members)
        fields << N(m.field.toUtf8().constData(), 6, 3);
    for (int k = 1; k <= 8; ++k)
        fields << N(QStringLiteral("JR%1").arg(k).toUtf8().constData(), 7, 1);
    // A sand specification: 10 mm to 0.15 mm, upper and lower passing limits.
    const int limits[7][2] = {{100, 100}, {100, 95}, {100, 80}, {85, 50}, {60, 25}, {30, 10}, {10, 2}};
    QVariantMap spec{{QStringLiteral("code"), QStringLiteral("S1")}, {QStringLiteral("name"), QStringLiteral("세척사")}};
    for (int k = 1; k <= 7; ++k) {
        spec.insert(QStringLiteral("SA%1").arg(k), limits[k - 1][0]);
        spec.insert(QStringLiteral("HA%1").arg(k), limits[k - 1][1]);
    }
    rows(QStringLiteral("ZNQC_SDBF"), QStringLiteral("JONG"), {spec});
    const QVariantMap document{{QStringLiteral("docuno"), QStringLiteral("2026122801")},
                               {QStringLiteral("j_code"), QStringLiteral("S1")},
                               {QStringLiteral("G_JGUN"), 2.5},  {QStringLiteral("JULGUN1"), 2.581}, {QStringLiteral("JULGUN2"), 2.585},
                               {QStringLiteral("G_PGUN"), 2.5},  {QStringLiteral("PYOGUN1"), 2.612}, {QStringLiteral("PYOGUN2"), 2.618},
                               {QStringLiteral("G_HUB"), 3.0},   {QStringLiteral("HUBSU1"), 1.21},   {QStringLiteral("HUBSU2"), 1.25},
                               {QStringLiteral("G_TONG"), 5.0},  {QStringLiteral("TONG1"), 2.1},     {QStringLiteral("TONG2"), 2.3},
                               {QStringLiteral("G_yUM"), 0.04},  {QStringLiteral("yum1"), 0.002},    {QStringLiteral("yum2"), 0.003}};
    LibraryHost &h = openHost({document}, QStringLiteral("GRADE5"), true, fields);
    session->slot(4).first();
    auto *sheet = static_cast<AcceptanceSheetPanel *>(h.place(createPanel(QStringLiteral("ipdo2"), h)));
    // Below the host's document grid.
    // Below the host's document grid, over its buttons.
    sheet->move(4, h.grid()->geometry().bottom() + 8);
    sheet->resize(sheet->sizeHint());
    sheet->setAutoFillBackground(true);
    sheet->raise();
    SieveTablePanel *g = sheet->grading();
    // The host's grading: sample mass, passing percentages and the fineness modulus.
    ui::setFormMethod(&h, QStringLiteral("골재그래프표시"), [&] {
        double total = 0;
        for (int k = 1; k <= 8; ++k)
            total += h.table().number(QStringLiteral("JR%1").arg(k));
        h.showOnPage(g->sample(), QString::number(total));
        double retained = 0, fm = 0;
        for (int k = 1; k <= 8; ++k) {
            retained += h.table().number(QStringLiteral("JR%1").arg(k));
            const double passing = total > 0 ? text::roundHalfAway((total - retained) / total * 100, 1) : 0;
            h.showOnPage(g->passing(k), QString::number(passing, 'f', 1));
            if (k >= 2 && k <= 7)
                fm += 100 - passing;
        }
        g->fmLabel()->setText(QString::number(fm / 100, 'f', 2));
    });
    h.refreshForm();
    h.resize(sheet->width() + 40, sheet->y() + sheet->height() + 60);
    typeAndEnter(*sheet, QStringLiteral("시료량"), QStringLiteral("500"));
    const char *passing[] = {"100", "97", "86", "68", "42", "18", "5"};
    // From the finest sieve up, each over the percentages the last grading shows.
    QApplication::processEvents();
    // A user's pace: each box's own focus handling is done before the next box.
    for (int k = 7; k >= 1; --k) {
        typeAndEnter(*sheet, QStringLiteral("통과율%1").arg(k), QString::fromUtf8(passing[k - 1]));
        QApplication::processEvents();
    }
    typeAndEnter(*sheet, QStringLiteral("상한4"), QStringLiteral("90"));
    focusFromTo(h.grid());
    // The judgement a host's recompute writes.
    const char *shown[][3] = {{"절건평", "절판", "2.583"}, {"표건평", "표판", "2.615"}, {"흡평", "흡판", "1.23"},
                              {"통과평", "체판", "2.2"},   {"염분평", "염분판", "0.003"}};
    for (const auto &r : shown) {
        sheet->findChild<QLabel *>(QString::fromUtf8(r[0]))->setText(QString::fromUtf8(r[2]));
        sheet->findChild<QLabel *>(QString::fromUtf8(r[1]))->setText(QStringLiteral("합 격"));
    }
    sheet->organic()->list()->choose(3);
    std::cout << "organic shown: " << sheet->organic()->list()->currentText().toStdString() << "\n";
    sheet->findChild<QLabel *>(QStringLiteral("유기판"))->setText(QStringLiteral("합 격"));
    QApplication::processEvents();
    sheet->adjustSize();
    h.resize(sheet->x() + sheet->width() + 8, sheet->y() + sheet->height() + 40);
    QApplication::processEvents();
    const QString dir = qEnvironmentVariable("VMZ_SNAPSHOT_DIR", QStringLiteral("."));
    EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/ipdo2.png")));
    for (int k = 1; k <= 8; ++k)
        std::cout << "JR" << k << " " << h.table().number(QStringLiteral("JR%1").arg(k)) << "\n";
    for (const QString &row : stored(QStringLiteral("SELECT SA4, HA4 FROM JONG")))
        std::cout << "JONG SA4|HA4 " << row.toStdString() << "\n";
    for (const QString &m : prompter.messages)
        std::cout << "message: " << m.toStdString() << "\n";
}
