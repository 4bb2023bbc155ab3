#pragma once

#include "documents/form_fields.h"

#include <QFrame>

class QLineEdit;

namespace vmz::documents {
class FieldListBox;
class TestForm;
}

// The older library's value fields: containers with a label and boxes bound to columns of the
// host's current document (table slot 1). Unless said otherwise a box only writes its column
// (the next recompute saves it); the boxes take the light cyan with the focus and refuse what
// their picture does not take (a sign in a reading, a wider number, a text of another form).
namespace vmz::widgets {

#ifndef Q_MOC_RUN
enum class ValueClass {
    공정관리자,  // goman
    검사원,      // man, ten characters and two
    결과중량,    // unbound, ten characters
    기준중량,    // unbound, ten characters
    공기량,      // air "99.9" %
    관리빈도,    // BINDO, eight characters
    배합비,      // type "99-999-99"
    비중,        // s
    슬럼프,      // sl "999" mm
    측정슬럼프,  // sl "999"
    혼합량,      // h
    시료번호,    // GONGNO in the box 번호
    bp,          // BP "9" 호기; an edit recomputes
    로트번호,    // tno; an edit recomputes
    공시체규격,  // a disabled box beside "50mm X 50mm X 50mm"
    강도28,      // S21 to S23 "999.9" MPa
    강도7,       // S71 to S73 "999.9" MPa
    // docuno, ten characters, tinted (202, 218, 148) with the focus; its start makes the last
    // document current (ddocuno, not 현레코드위치), a click shows the current document's
    // number; a typed number renumbers only when it is valid and no other document's.
    시험번호,
};
#endif

// One container per class, named class name + "1" (공기량1).
class ValueField : public QFrame, public documents::FormField {
    Q_OBJECT
public:
    ValueField(ValueClass kind, documents::TestForm &form, QWidget *parent = nullptr);
    void refresh() override {}
};

// 표면수1: the basis of the surface-moisture correction. The list 표면수보정 holds the rows of
// 보정방법 ("1", "2") on the number column hon; the unbound box 표면수 shows "표건" for 1 and
// "습윤" otherwise (also 0 and empty). A row chosen is written into hon and the host
// recomputes (and saves).
class MoistureBasisField : public QFrame, public documents::FormField {
    Q_OBJECT
public:
    MoistureBasisField(documents::TestForm &form, QWidget *parent = nullptr);
    QLineEdit *wordBox() const { return word_; }
    documents::FieldListBox *list() const { return list_; }
    void refresh() override;

private:
    void showWord(double basis);

    documents::TestForm &form_;
    QLineEdit *word_ = nullptr;
    documents::FieldListBox *list_ = nullptr;
};

// 유기불순물1: the organic-impurity colour, a list on YUPAN of six words of ten CP949 bytes.
// A row chosen writes its word into YUPAN and its number into yu_code, sets the host's
// verdict pan_yugi ("불합격" for the two darker colours, with ptot_pan 1; "합  격"
// otherwise, ptot_pan left) where the host declared them, and the host recomputes.
class OrganicImpurityField : public QFrame, public documents::FormField {
    Q_OBJECT
public:
    OrganicImpurityField(documents::TestForm &form, QWidget *parent = nullptr);
    documents::FieldListBox *list() const { return list_; }
    void refresh() override {}

    // The six words as the list holds them.
    static QStringList words();

private:
    documents::TestForm &form_;
    documents::FieldListBox *list_ = nullptr;
};

}  // namespace vmz::widgets
