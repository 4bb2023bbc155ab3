#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// Pure steps of the central-server mix form: the columns it reads of the central mdesign,
// the row "품질읽기" inserts for a local specified mix, and its questions.
namespace vmz::mix {

// The columns of the central mdesign the form reads, in this order: the key (법인코드,
// 공장코드, msx, code), the designation (gmax, hcgd, slmp, wc, sa, type, mname) and the
// quantities the grid shows and a panel receives (g25, g40, g19, g13, sand..sand3,
// cement..cement5, water..water3, adm..adm6).
const QStringList &centralColumns();

// The columns of the grid after its tick column: msx, code, gmax, hcgd, slmp, wc, sa, g25,
// g40, g19, sand..sand3, cement..cement5, water..water3, adm..adm6 (28), and their captions
// ("msx", "CODE", "골재", "강도", "슬럼", "WC", "S/a", "G1".."G3", "S1".."S3", "C1".."C5",
// "W1".."W3", "A1".."A7").
const QStringList &centralGridFields();
const QStringList &centralGridCaptions();

// The columns of the central row "품질읽기" inserts, in the order of centralUploadValues.
const QStringList &centralUploadColumns();

// Whether the local row's mname or type is empty, so that both take the built text.
bool needsBuiltText(const QVariantMap &local);

// The values of the central row for the local MDESIGN row `local` (field name -> value):
// `corporation` and `plant` as 법인코드 and 공장코드, `mmsx` as text in msx, code, hcgd,
// slmp, wc, sa, the gravels g25, g40, g19, g13, the sands but sand4, cement..cement5,
// water..water3, adm..adm6 and gol1..gol4 as stored (null 0), gmax's last two characters
// without blanks, ks_gu's last character without blanks, mname and type trimmed or, when
// either is empty, `builtText` for both, and 0 in every other column.
QVariantList centralUploadValues(const QVariantMap &local, const QString &corporation, const QString &plant,
                                 const QString &mmsx, const QString &builtText);

// "판넬전송"'s question: the line digit, "번 판넬서버로 ", the row count right-aligned in 4
// characters, "개 배합을 전송합니다." (line 2, 3 rows: "2번 판넬서버로    3개 배합을 전송합니다.").
QString centralPanelQuestion(int line, int rows);
// "배합삭제"'s question: "판넬서버 ", the code right-aligned in 4 characters, "배합 삭제?".
QString centralDeleteQuestion(double code);

}  // namespace vmz::mix
