#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The document list of the print dialog (disp_mde): which rule fits the document type and
// the fields of its table, with the columns and the source table of that rule.
namespace vmz::printing {

struct ListColumn {
    QString header;
    QString field;
    bool operator==(const ListColumn &) const = default;
};

struct ListRule {
    int rule = 0;            // 1 to 11; 0 when none fits
    QList<ListColumn> columns;
    QString source;          // the table read: "" = the type's own table (table slot 1)
    bool mdeUseOff = false;  // the rule sets mde_use to 0
};

// The first rule that applies to `type` (compared in capitals) with the table's `fields`
// (letter case ignored; "has agg" is a field whose name begins with agg, and so on):
//   1 MDESIGN…  코드, 규격, W/B%, S/a% (a list of the mixes, which stays idle here)
//   2 NEWGR5…, NEWGR25…  서류번호, 로트크기
//   3 …JAJE…  서류번호, 시험일자, 규격명, 납품처 of the table jaje
//   4 agg, tdate and nap  as rule 3 of the type's table
//   5 JUNG…  서류번호, 시험일자, 시험자
//   6 type, tdate and nap  서류번호, 시험일자, 규격명 (type), 납품처
//   7 STTEST, STIP, MWONGA, SATEST, CONMIX, CEMETIME, SUKTAN…  서류번호, 시험일자 (tdate, or
//     jdate without tdate)
//   8 GCRE…  서류번호, 시험일자 (CDATE)
//   9 회수수…  서류번호, 시험일자 (접수일자), 발급일자, 시험기관
//  10 PYUN…  서류번호, 시험일자, 시험자
//  11 BLTEST…  서류번호, 시험일자, 채취장소 (sanji), 시험자;  WPT…  서류번호, 시험일자, 시험자,
//     사용수구분;  UWAT…  서류번호, 시험일자, 채취장소, 사용수구분;  SUSU…  서류번호, 시험일자,
//     채취장소, 시험자;  ADREP…  서류번호, 시험일자, 제조회사 (com), 제품명 (pm) (the columns of
//     their grids)
// A type no rule fits lists 서류번호 and 시험일자 where the table has docuno and tdate.
ListRule listRuleFor(QStringView type, const QStringList &fields);

}  // namespace vmz::printing
